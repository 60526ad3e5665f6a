#include "AspectEphemeridesStudyViewModel.h"

#include <Qv.Controls.SwissEph/ViewModels/MetricPlaneGate.h>

#include <algorithm>

namespace Orvane::ViewModels {

using Qv::Controls::SwissEph::ViewModels::MetricPlaneGate;
using Qv::Controls::SwissEph::ViewModels::SelectableEphemerisMetric;
using Qv::Controls::SwissEph::ViewModels::ViewModelServices;
using Qv::RecordGenerators::Records::RecordMetricType;
using Qv::SwissEphemeris::AspectMetric;
using Qv::SwissEphemeris::EphemerisMetric;
using Qv::SwissEphemeris::ReferencePlane;

namespace {

AspectMetricOffer TableOffer()
{
    return {[] {
                return AspectMetricOffer::Items(
                    {AspectMetric::CycleAngle, AspectMetric::Phase, AspectMetric::Separation});
            },
            {AspectMetric::Phase, AspectMetric::Separation}};
}

} // namespace

AspectEphemeridesStudyViewModel::AspectEphemeridesStudyViewModel(
    std::shared_ptr<Models::AspectEphemeridesStudy> model, QObject *parent)
    : AspectEphemeridesStudyViewModel(std::move(model), ViewModelServices::Resolve(), parent)
{ }

AspectEphemeridesStudyViewModel::AspectEphemeridesStudyViewModel(
    std::shared_ptr<Models::AspectEphemeridesStudy> model,
    std::shared_ptr<ViewModelServices> services, QObject *parent)
    : AspectPairStudyViewModelBase(std::move(model), std::move(services), TableOffer(), parent)
{
    const auto &study = AspectStudy();
    m_BodyMetrics = new BodyMetricFacet(
        study->BodyMetrics(), [](const SelectableEphemerisMetric &item) { return item.Metric(); },
        [this] { OnMetricSelectionsChanged(); }, this);
    const bool equatorial = study->ReferencePlane() == ReferencePlane::Equatorial;
    std::vector<BodyMetricFacet::ItemPtr> items;
    for (const EphemerisMetric metric :
         {EphemerisMetric::Longitude, EphemerisMetric::SignPosition, EphemerisMetric::Latitude,
          EphemerisMetric::Distance, EphemerisMetric::Speed})
        items.push_back(std::make_shared<SelectableEphemerisMetric>(
            metric, SelectableEphemerisMetric::GetDisplayName(metric, equatorial)));
    m_BodyMetrics->Populate(std::move(items));
    m_BodyMetrics->AssignSelectionsFromModel();
    if (study->BodyMetrics().empty()) {
        for (const auto &item : *m_BodyMetrics->Items())
            item->SetIsSelected(item->Metric() == EphemerisMetric::SignPosition);
        m_BodyMetrics->UpdateModelFromSelections();
    }
    ApplyBodyMetricPlaneGate();

    m_LockWatch = connect(this, &EphemerisGeneratorStudyViewModel::IsLockedChanged, this,
                          [this] { m_BodyMetrics->NotifySelectionCommandsCanExecuteChanged(); });
    m_BodyMetrics->Activate();
    m_PlaneWatch
        = connect(this, &EphemerisGeneratorStudyViewModel::ReferencePlaneChanged, this, [this] {
              const bool isEquatorial
                  = AspectStudy()->ReferencePlane() == ReferencePlane::Equatorial;
              for (const auto &item : *m_BodyMetrics->Items())
                  item->SetName(
                      SelectableEphemerisMetric::GetDisplayName(item->Metric(), isEquatorial));
              ApplyBodyMetricPlaneGate();
          });
    InitializeCoordinateOrigins();
}

AspectEphemeridesStudyViewModel::~AspectEphemeridesStudyViewModel() = default;

void AspectEphemeridesStudyViewModel::ApplyBodyMetricPlaneGate()
{
    RunMetricPlaneGate(m_BodyMetrics->Items()->Items(), AspectStudy()->ReferencePlane());
}

bool AspectEphemeridesStudyViewModel::AnyBodyMetric(EphemerisMetric metric, bool chosen) const
{
    const auto &items = m_BodyMetrics->Items()->Items();
    return std::any_of(items.begin(), items.end(), [metric, chosen](const auto &item) {
        return item->Metric() == metric
               && (chosen ? MetricPlaneGate::ChosenSelection(*item) : item->IsSelected());
    });
}

bool AspectEphemeridesStudyViewModel::IsMetricTypeSelected(RecordMetricType type) const
{
    if (IsAspectMetricType(type))
        return AspectPairStudyViewModelBase::IsMetricTypeSelected(type);
    return AnyBodyMetric(ToEphemerisMetric(type), false);
}

bool AspectEphemeridesStudyViewModel::IsMetricTypeChosen(RecordMetricType type) const
{
    if (IsAspectMetricType(type))
        return AspectPairStudyViewModelBase::IsMetricTypeSelected(type);
    return AnyBodyMetric(ToEphemerisMetric(type), true);
}

void AspectEphemeridesStudyViewModel::OnDispose()
{
    disconnect(m_LockWatch);
    disconnect(m_PlaneWatch);
    m_BodyMetrics->Dispose();
    AspectPairStudyViewModelBase::OnDispose();
}

} // namespace Orvane::ViewModels
