#include "GraphicEphemeridesStudyView.h"

#include <Qv.Controls.SwissEph/ViewModels/EphemeridesStudyViewModelBase.h>

namespace Orvane::Views {

using Qv::Controls::SwissEph::ViewModels::EphemeridesStudyViewModelBase;

GraphicEphemeridesStudyView::GraphicEphemeridesStudyView(QWidget *parent)
    : GraphicStudyViewBase(parent)
    , m_Selection(Internal::BuildSingleSelection())
{
    InitializeComponent(QStringLiteral("GraphicEphemeridesStudyViewControl"),
                        QStringLiteral("GraphicEphemerisGraphControl"),
                        QStringLiteral("GraphicEphemeridesRecordStats"), m_Selection.Area);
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
