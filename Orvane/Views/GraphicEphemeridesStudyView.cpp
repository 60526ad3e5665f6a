#include "GraphicEphemeridesStudyView.h"

namespace Orvane::Views {

GraphicEphemeridesStudyView::GraphicEphemeridesStudyView(QWidget *parent,
                                                         Qv::Controls::Core::ViewBuild build)
    : GraphicStudyViewBase(parent)
{
    InitializeComponent(QStringLiteral("GraphicEphemeridesStudyViewControl"),
                        QStringLiteral("GraphicEphemerisGraphControl"),
                        QStringLiteral("GraphicEphemeridesRecordStats"), [this] {
                            m_Selection = Internal::BuildSingleSelection();
                            Internal::BindSingleSelection(Bindings(), m_Selection);
                            return m_Selection.Area;
                        });
    if (build == Qv::Controls::Core::ViewBuild::Whole)
        BuildAllParts();
}

} // namespace Orvane::Views
