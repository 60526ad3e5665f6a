#include "MetricNames.h"

namespace Orvane::Presentation::Graphs::Internal {

using Qv::SwissEphemeris::AspectMetric;
using Qv::SwissEphemeris::EphemerisMetric;

QString MetricName(EphemerisMetric metric)
{
    switch (metric) {
    case EphemerisMetric::Longitude:
        return QStringLiteral("Longitude");
    case EphemerisMetric::SignPosition:
        return QStringLiteral("SignPosition");
    case EphemerisMetric::Latitude:
        return QStringLiteral("Latitude");
    case EphemerisMetric::Distance:
        return QStringLiteral("Distance");
    case EphemerisMetric::Speed:
        return QStringLiteral("Speed");
    }
    return QString::number(static_cast<std::int32_t>(metric));
}

QString MetricName(AspectMetric metric)
{
    switch (metric) {
    case AspectMetric::CycleAngle:
        return QStringLiteral("CycleAngle");
    case AspectMetric::Phase:
        return QStringLiteral("Phase");
    case AspectMetric::Separation:
        return QStringLiteral("Separation");
    }
    return QString::number(static_cast<std::int32_t>(metric));
}

} // namespace Orvane::Presentation::Graphs::Internal
