#include "GraphicAspectEphemeridesStudyView.h"

#include <Orvane/ViewModels/AspectPairStudyViewModelBase.h>

namespace Orvane::Views {

using Orvane::ViewModels::AspectPairStudyViewModelBase;

GraphicAspectEphemeridesStudyView::GraphicAspectEphemeridesStudyView(
    QWidget *parent, Qv::Controls::Core::ViewBuild build)
    : GraphicStudyViewBase(parent)
{
    InitializeComponent(QStringLiteral("GraphicAspectEphemeridesStudyViewControl"),
                        QStringLiteral("GraphicAspectEphemerisGraphControl"),
                        QStringLiteral("GraphicAspectEphemeridesRecordStats"), [this] {
                            m_Selection = Internal::BuildPairSelection(false);
                            Internal::BindPairSelection(Bindings(), m_Selection);
                            return m_Selection.Area;
                        });
    if (build == Qv::Controls::Core::ViewBuild::Whole)
        BuildAllParts();
}

} // namespace Orvane::Views
