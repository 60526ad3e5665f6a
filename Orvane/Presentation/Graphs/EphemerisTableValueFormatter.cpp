/*
 * Holds one metric, checked on construction, which then steers the text of each value and the
 * equality of two formatters.
 */
#include "EphemerisTableValueFormatter.h"

#include "Internal/TableValueText.h"

#include <Qv.Platform/Exceptions.h>

namespace Orvane::Presentation::Graphs {

using Qv::SwissEphemeris::EphemerisMetric;

EphemerisTableValueFormatter::EphemerisTableValueFormatter(EphemerisMetric metric)
    : m_Metric(metric)
{
    switch (metric) {
    case EphemerisMetric::Longitude:
    case EphemerisMetric::Latitude:
    case EphemerisMetric::Distance:
    case EphemerisMetric::Speed:
        return;
    // With no default label, a new enumerator can draw a compiler warning here; until it is listed
    // it ends in the throw.
    case EphemerisMetric::SignPosition:
        break;
    }
    throw Qv::Platform::ArgumentOutOfRangeError(
        QStringLiteral("The metric is not a plottable series metric."), QStringLiteral("Metric"));
}

std::optional<QString> EphemerisTableValueFormatter::FormatValue(double value) const
{
    // A distance or speed may pass 360 without completing a turn, so the flag is off for them.
    return Internal::TableValueText(value, m_Metric == EphemerisMetric::Longitude);
}

bool EphemerisTableValueFormatter::Equals(
    const Qv::Controls::Graphs::IGraphValueFormatter &other) const
{
    const auto *same = dynamic_cast<const EphemerisTableValueFormatter *>(&other);
    return same && *same == *this;
}

} // namespace Orvane::Presentation::Graphs
