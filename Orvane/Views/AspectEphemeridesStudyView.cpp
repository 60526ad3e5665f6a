#include "AspectEphemeridesStudyView.h"

namespace Orvane::Views {

AspectEphemeridesStudyView::AspectEphemeridesStudyView(QWidget *parent)
    : RecordStudyViewBase(QStringLiteral("AspectEphemeridesDataGridLayout"), parent)
    , m_Selection(Internal::BuildPairSelection(true))
{
    InitializeComponent(QStringLiteral("AspectEphemeridesStudyViewControl"),
                        QStringLiteral("AspectEphemeridesRecordStats"), m_Selection.Area);
    Internal::BindPairSelection(Bindings(), m_Selection);
}

} // namespace Orvane::Views
