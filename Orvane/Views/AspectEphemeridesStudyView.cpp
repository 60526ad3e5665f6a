#include "AspectEphemeridesStudyView.h"

namespace Orvane::Views {

AspectEphemeridesStudyView::AspectEphemeridesStudyView(QWidget *parent,
                                                       Qv::Controls::Core::ViewBuild build)
    : RecordStudyViewBase(QStringLiteral("AspectEphemeridesDataGridLayout"), parent)
{
    InitializeComponent(QStringLiteral("AspectEphemeridesStudyViewControl"),
                        QStringLiteral("AspectEphemeridesRecordStats"), [this] {
                            m_Selection = Internal::BuildPairSelection(true);
                            Internal::BindPairSelection(Bindings(), m_Selection);
                            return m_Selection.Area;
                        });
    if (build == Qv::Controls::Core::ViewBuild::Whole)
        BuildAllParts();
}

} // namespace Orvane::Views
