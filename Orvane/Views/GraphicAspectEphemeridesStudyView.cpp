#include "GraphicAspectEphemeridesStudyView.h"

#include <Orvane/ViewModels/AspectPairStudyViewModelBase.h>

namespace Orvane::Views {

using Orvane::ViewModels::AspectPairStudyViewModelBase;

GraphicAspectEphemeridesStudyView::GraphicAspectEphemeridesStudyView(QWidget *parent)
    : GraphicStudyViewBase(parent)
    , m_Selection(Internal::BuildPairSelection(false))
{
    InitializeComponent(QStringLiteral("GraphicAspectEphemeridesStudyViewControl"),
                        QStringLiteral("GraphicAspectEphemerisGraphControl"),
                        QStringLiteral("GraphicAspectEphemeridesRecordStats"), m_Selection.Area);
    Internal::BindPairSelection(Bindings(), m_Selection);
}

} // namespace Orvane::Views
