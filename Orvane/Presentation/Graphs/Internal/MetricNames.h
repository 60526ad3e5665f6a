#pragma once

#include <Qv.SwissEphemeris/AspectMetric.h>
#include <Qv.SwissEphemeris/EphemerisMetric.h>

#include <QString>

namespace Orvane::Presentation::Graphs::Internal {

// The member name of a metric: the id of its value axis, the style key of its series and the key
// of its range override. A value that names no member gives its number.
QString MetricName(Qv::SwissEphemeris::EphemerisMetric metric);
QString MetricName(Qv::SwissEphemeris::AspectMetric metric);

} // namespace Orvane::Presentation::Graphs::Internal
