#include "EphemeridesStudyView.h"

#include <Qv.Controls.SwissEph/ViewModels/EphemeridesStudyViewModelBase.h>

namespace Orvane::Views {

using Qv::Controls::SwissEph::ViewModels::EphemeridesStudyViewModelBase;

EphemeridesStudyView::EphemeridesStudyView(QWidget *parent)
    : RecordStudyViewBase(QStringLiteral("EphemeridesDataGridLayout"), parent)
    , m_Selection(Internal::BuildSingleSelection())
{
    InitializeComponent(QStringLiteral("EphemeridesStudyViewControl"),
                        QStringLiteral("EphemeridesRecordStats"), m_Selection.Area);
    Internal::BindBodyList(Bindings(), m_Selection.Bodies, [](QObject *context) {
        auto *study = qobject_cast<EphemeridesStudyViewModelBase *>(context);
        return study ? study->Bodies() : nullptr;
    });
    Internal::BindMetricList(
        Bindings(), m_Selection.Metrics,
        [](QObject *context) -> Qv::Controls::SwissEph::ViewModels::MetricSelectionFacetBase * {
            auto *study = qobject_cast<EphemeridesStudyViewModelBase *>(context);
            return study ? study->Metrics() : nullptr;
        });
}

} // namespace Orvane::Views
