#include "EphemeridesStudyView.h"

namespace Orvane::Views {

EphemeridesStudyView::EphemeridesStudyView(QWidget *parent, Qv::Controls::Core::ViewBuild build)
    : RecordStudyViewBase(QStringLiteral("EphemeridesDataGridLayout"), parent)
{
    InitializeComponent(QStringLiteral("EphemeridesStudyViewControl"),
                        QStringLiteral("EphemeridesRecordStats"), [this] {
                            m_Selection = Internal::BuildSingleSelection();
                            Internal::BindSingleSelection(Bindings(), m_Selection);
                            return m_Selection.Area;
                        });
    if (build == Qv::Controls::Core::ViewBuild::Whole)
        BuildAllParts();
}

} // namespace Orvane::Views
