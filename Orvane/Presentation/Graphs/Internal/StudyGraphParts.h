#pragma once

#include <Qv.Controls.Graphs/TimeAxisDefinition.h>
#include <Qv.RecordGenerators/Studies/RecordGeneratorStudy.h>
#include <Qv.SwissEphemeris/Body.h>

#include <QHash>

#include <algorithm>
#include <array>
#include <span>
#include <vector>

// What the two study graph factories build alike.
namespace Orvane::Presentation::Graphs::Internal {

using BodyNames = QHash<std::int32_t, QString>;

// The metrics of the list that the plot order holds, in plot order.
template<typename Metric, std::size_t N>
std::vector<Metric> InPlotOrder(const std::array<Metric, N> &plotOrder,
                                const std::vector<Metric> &metrics)
{
    std::vector<Metric> selected;
    for (Metric metric : plotOrder) {
        if (std::find(metrics.begin(), metrics.end(), metric) != metrics.end())
            selected.push_back(metric);
    }
    return selected;
}

// A later body with the same number replaces an earlier one.
void AddBodyNames(BodyNames &names, const std::vector<Qv::SwissEphemeris::Body> &bodies);
// The name, or "Body " and the number.
QString BodyLabel(std::int32_t bodyNbr, const BodyNames &names);

// The time axis of a study over its samples (none before a run).
Qv::Controls::Graphs::TimeAxisDefinition
StudyTimeAxis(const Qv::RecordGenerators::Studies::RecordGeneratorStudy &study,
              std::span<const double> julianDays);

} // namespace Orvane::Presentation::Graphs::Internal
