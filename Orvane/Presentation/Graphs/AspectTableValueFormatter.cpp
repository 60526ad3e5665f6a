/*
 * Formats the values of one aspect metric through the shared table text routine; the metric is
 * checked on construction and afterwards only counts for equality.
 */
#include "AspectTableValueFormatter.h"

#include "Internal/TableValueText.h"

#include <Qv.Platform/Exceptions.h>

namespace Orvane::Presentation::Graphs {

using Qv::SwissEphemeris::AspectMetric;

AspectTableValueFormatter::AspectTableValueFormatter(AspectMetric metric)
    : m_Metric(metric)
{
    if (metric != AspectMetric::CycleAngle && metric != AspectMetric::Separation)
        throw Qv::Platform::ArgumentOutOfRangeError(
            QStringLiteral("The metric is not a plottable aspect metric."),
            QStringLiteral("Metric"));
}

std::optional<QString> AspectTableValueFormatter::FormatValue(double value) const
{
    // Both metrics pass true, the flag that EphemerisTableValueFormatter sets for longitudes only.
    return Internal::TableValueText(value, true);
}

bool AspectTableValueFormatter::Equals(
    const Qv::Controls::Graphs::IGraphValueFormatter &other) const
{
    // A formatter of another type gives a null cast and so compares unequal.
    const auto *same = dynamic_cast<const AspectTableValueFormatter *>(&other);
    return same && *same == *this;
}

} // namespace Orvane::Presentation::Graphs
