/*
 * Builds, on the first call, one shared table from metric name to dash style; the entry holding
 * std::nullopt is the unbroken line, which differs from a key that is missing.
 */
#include "AspectMetricLineStyles.h"

#include "GraphLinePatterns.h"
#include "Internal/MetricNames.h"

namespace Orvane::Presentation::Graphs {

using Qv::Controls::Graphs::Layout::SeriesDashStyle;
using Qv::SwissEphemeris::AspectMetric;

const QHash<QString, SeriesDashStyle> &AspectMetricLineStyles::Styles()
{
    static const QHash<QString, SeriesDashStyle> s_Styles{
        {Internal::MetricName(AspectMetric::CycleAngle), std::nullopt},
        {Internal::MetricName(AspectMetric::Separation), GraphLinePatterns::Dotted()},
    };
    return s_Styles;
}

} // namespace Orvane::Presentation::Graphs
