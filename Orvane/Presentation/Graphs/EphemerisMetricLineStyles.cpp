/*
 * Builds the dash table of the body metrics once and shares it. The keys are the texts that
 * EphemerisGraphDataFactory writes as StyleKey, so a metric added to its PlotOrder needs a row
 * here to get a style of its own.
 */
#include "EphemerisMetricLineStyles.h"

#include "GraphLinePatterns.h"
#include "Internal/MetricNames.h"

namespace Orvane::Presentation::Graphs {

using Qv::Controls::Graphs::Layout::SeriesDashStyle;
using Qv::SwissEphemeris::EphemerisMetric;

const QHash<QString, SeriesDashStyle> &EphemerisMetricLineStyles::Styles()
{
    static const QHash<QString, SeriesDashStyle> s_Styles{
        {Internal::MetricName(EphemerisMetric::Longitude), std::nullopt},
        {Internal::MetricName(EphemerisMetric::Latitude), GraphLinePatterns::Dotted()},
        {Internal::MetricName(EphemerisMetric::Speed), GraphLinePatterns::Dashed()},
        {Internal::MetricName(EphemerisMetric::Distance), GraphLinePatterns::DashDot()},
    };
    return s_Styles;
}

} // namespace Orvane::Presentation::Graphs
