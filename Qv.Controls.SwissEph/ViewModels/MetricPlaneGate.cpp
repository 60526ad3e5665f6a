#include "MetricPlaneGate.h"

namespace Qv::Controls::SwissEph::ViewModels {

using RecordGenerators::Records::RecordMetric;
using RecordGenerators::Records::RecordMetricType;
using SwissEphemeris::EphemerisMetric;
using SwissEphemeris::ReferencePlane;

namespace {

// The sign-mode value that makes a sign column available in the equatorial plane.
constexpr std::int32_t SignModeEquatorial = 1;

} // namespace

void MetricPlaneGate::Apply(const MetricList &metrics, const std::vector<RecordMetric> &columns,
                            ReferencePlane referencePlane)
{
    if (metrics.empty())
        return;
    int retained = 0;
    int dropped = 0;
    for (const RecordMetric &entry : columns) {
        if (entry.MetricType() != RecordMetricType::SignCoordinate)
            continue;
        if (referencePlane == ReferencePlane::Ecliptic || entry.SignMode() == SignModeEquatorial)
            ++retained;
        else
            ++dropped;
    }
    const bool signPositionOffered = dropped == 0 || retained > 0;
    const auto signPosition = Find(metrics, EphemerisMetric::SignPosition);
    const bool holdLongitude = dropped > 0 && signPosition && ChosenSelection(*signPosition);

    for (const auto &item : metrics) {
        if (item->Metric() == EphemerisMetric::Longitude && holdLongitude) {
            item->SetIsAvailable(true);
            item->Hold(true);
        } else if (item->Metric() == EphemerisMetric::SignPosition && !signPositionOffered) {
            item->SetIsAvailable(false);
            item->Hold(false);
        } else {
            item->SetIsAvailable(true);
            item->Release();
        }
    }
}

bool MetricPlaneGate::ChosenSelection(const ISelectableMetric &metric)
{
    return metric.OverriddenSelection().value_or(metric.IsSelected());
}

std::shared_ptr<SelectableEphemerisMetric> MetricPlaneGate::Find(const MetricList &metrics,
                                                                 EphemerisMetric metric)
{
    for (const auto &item : metrics) {
        if (item->Metric() == metric)
            return item;
    }
    return nullptr;
}

} // namespace Qv::Controls::SwissEph::ViewModels
