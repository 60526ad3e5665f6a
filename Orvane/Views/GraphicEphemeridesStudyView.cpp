#include "GraphicEphemeridesStudyView.h"

namespace Orvane::Views {

GraphicEphemeridesStudyView::GraphicEphemeridesStudyView(QWidget *parent)
    : GraphicStudyViewBase(parent)
    , m_Selection(Internal::BuildSingleSelection())
{
    InitializeComponent(QStringLiteral("GraphicEphemeridesStudyViewControl"),
                        QStringLiteral("GraphicEphemerisGraphControl"),
                        QStringLiteral("GraphicEphemeridesRecordStats"), m_Selection.Area);
    Internal::BindSingleSelection(Bindings(), m_Selection);
}

} // namespace Orvane::Views
