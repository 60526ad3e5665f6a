/*
 * Builds the graph data of a body study from its selected metrics: first a value axis for each,
 * then, if there are sample times, a series per metric and body, and last the time axis. The
 * metric's name ties the parts together as axis id, series AxisId and StyleKey, while the body
 * number is the ColorKey. Samples stay in the study's series set, which the series keep alive
 * through shared pointers.
 */
#include "EphemerisGraphDataFactory.h"

#include "EphemerisGraphAxisCalculator.h"
#include "EphemerisTableValueFormatter.h"
#include "Internal/MetricNames.h"
#include "Internal/SharedSamples.h"
#include "Internal/StudyGraphParts.h"

#include <Qv.Platform/Exceptions.h>

namespace Orvane::Presentation::Graphs {

using Qv::Controls::Graphs::GraphAxisSet;
using Qv::Controls::Graphs::GraphData;
using Qv::Controls::Graphs::GraphSeries;
using Qv::Controls::Graphs::SampleArrayPtr;
using Qv::Controls::Graphs::ValueAxisDefinition;
using Qv::Controls::Graphs::WrapRange;
using Qv::RecordGenerators::EphemerisBodySeries;
using Qv::SwissEphemeris::EphemerisMetric;
using Qv::SwissEphemeris::ReferencePlane;

namespace {

constexpr double LongitudeStep = 30;
constexpr double LongitudeEmphasisStep = 90;
constexpr WrapRange LongitudeWrap{0, 360};

// Expects a metric from PlotOrder: DefaultRange and the formatter's constructor both throw for
// SignPosition.
ValueAxisDefinition ValueAxis(EphemerisMetric metric, const Models::GraphicEphemeridesStudy &study)
{
    const ReferencePlane plane = study.ReferencePlane();
    const auto range = EphemerisGraphAxisCalculator::DefaultRange(
        metric, study.Bodies(), study.EphemerisBodies().get(), plane);
    ValueAxisDefinition axis;
    axis.AxisId = EphemerisGraphDataFactory::AxisIdFor(metric);
    axis.Title = EphemerisGraphDataFactory::AxisTitleFor(metric, plane);
    axis.Min = range.Min;
    axis.Max = range.Max;
    // Only longitude fixes its steps, at twelfths and quarters of the circle; the other metrics
    // leave these fields at the definition's defaults.
    if (metric == EphemerisMetric::Longitude) {
        axis.PreferredStep = LongitudeStep;
        axis.EmphasisStep = LongitudeEmphasisStep;
    }
    // These two take both signs, and zero has a meaning: the body crosses the reference plane, or
    // stands still before it reverses direction.
    axis.EmphasizeZero = metric == EphemerisMetric::Latitude || metric == EphemerisMetric::Speed;
    axis.ValueSuffix = EphemerisGraphDataFactory::ValueSuffixFor(metric);
    axis.ValueFormatter = std::make_shared<const EphemerisTableValueFormatter>(metric);
    return axis;
}

// The result refers into the series and is valid only while that lives, so CreateSeries passes it
// on together with the owning pointer.
const std::vector<double> &ValuesOf(EphemerisMetric metric, const EphemerisBodySeries &series)
{
    switch (metric) {
    case EphemerisMetric::Longitude:
        return series.Longitudes();
    case EphemerisMetric::Latitude:
        return series.Latitudes();
    case EphemerisMetric::Distance:
        return series.Distances();
    case EphemerisMetric::Speed:
        return series.Speeds();
    default:
        break;
    }
    throw Qv::Platform::ArgumentOutOfRangeError(
        QStringLiteral("The metric is not a plottable series metric."), QStringLiteral("metric"));
}

} // namespace

GraphData EphemerisGraphDataFactory::Create(const Models::GraphicEphemeridesStudy &study)
{
    const auto metrics = SelectedMetricsInPlotOrder(study.Metrics());
    const ReferencePlane plane = study.ReferencePlane();

    auto valueAxes = std::make_shared<std::vector<ValueAxisDefinition>>();
    // Axes are built even when the study holds no samples, so an empty graph still has its scales.
    for (EphemerisMetric metric : metrics)
        valueAxes->push_back(ValueAxis(metric, study));

    auto series = std::make_shared<std::vector<GraphSeries>>();
    const auto &set = study.Series();
    if (set && !set->JulianDays().empty()) {
        const BodyNames names = BodyNamesByNumber(study.Bodies());
        // One time array serves all the series; its owner is the whole set, not a single body's
        // series.
        const SampleArrayPtr julianDays = Internal::SharedSamples(set, set->JulianDays());
        for (EphemerisMetric metric : metrics) {
            // The loop variable must stay a reference: the aliasing shared_ptr below stores its
            // address while owning the set, and the address of a copy would dangle after the
            // iteration.
            for (const auto &bodySeries : set->BodySeries())
                series->push_back(CreateSeries(
                    metric, std::shared_ptr<const EphemerisBodySeries>(set, &bodySeries),
                    julianDays, names, plane));
        }
    }

    GraphData data;
    data.Series = std::move(series);
    // Without a set the span is empty, the case in which GraphTimeAxisFactory takes the ends from
    // the start and end dates.
    data.Axes = GraphAxisSet{
        Internal::StudyTimeAxis(study, set ? std::span<const double>(set->JulianDays())
                                           : std::span<const double>()),
        std::move(valueAxes)};
    return data;
}

std::vector<EphemerisMetric>
EphemerisGraphDataFactory::SelectedMetricsInPlotOrder(const std::vector<EphemerisMetric> &metrics)
{
    return Internal::InPlotOrder(PlotOrder, metrics);
}

EphemerisGraphDataFactory::BodyNames
EphemerisGraphDataFactory::BodyNamesByNumber(const std::vector<Qv::SwissEphemeris::Body> &bodies)
{
    BodyNames names;
    Internal::AddBodyNames(names, bodies);
    return names;
}

// The equatorial plane renames the two angles only; distance and speed read the same in both
// planes.
QString EphemerisGraphDataFactory::AxisTitleFor(EphemerisMetric metric, ReferencePlane plane)
{
    const bool equatorial = plane == ReferencePlane::Equatorial;
    switch (metric) {
    case EphemerisMetric::Longitude:
        return equatorial ? QStringLiteral("Right Ascension (°)") : QStringLiteral("Longitude (°)");
    case EphemerisMetric::Latitude:
        return equatorial ? QStringLiteral("Declination (°)") : QStringLiteral("Latitude (°)");
    case EphemerisMetric::Distance:
        return QStringLiteral("Distance (AU)");
    case EphemerisMetric::Speed:
        return QStringLiteral("Speed (°/day)");
    default:
        return Internal::MetricName(metric);
    }
}

// The plane plays no part here, as both names of an angle share the degree sign; a metric outside
// the plotted four gets an empty suffix.
QString EphemerisGraphDataFactory::ValueSuffixFor(EphemerisMetric metric)
{
    switch (metric) {
    case EphemerisMetric::Longitude:
    case EphemerisMetric::Latitude:
        return QStringLiteral("°");
    case EphemerisMetric::Distance:
        return QStringLiteral("AU");
    case EphemerisMetric::Speed:
        return QStringLiteral("°/day");
    default:
        return QString();
    }
}

// Distance and Speed fall to the default branch and show their member name, without the unit that
// the axis title carries.
QString EphemerisGraphDataFactory::MetricLabelFor(EphemerisMetric metric, ReferencePlane plane)
{
    const bool equatorial = plane == ReferencePlane::Equatorial;
    switch (metric) {
    case EphemerisMetric::Longitude:
        return equatorial ? QStringLiteral("Right Ascension") : QStringLiteral("Longitude");
    case EphemerisMetric::Latitude:
        return equatorial ? QStringLiteral("Declination") : QStringLiteral("Latitude");
    default:
        return Internal::MetricName(metric);
    }
}

GraphSeries EphemerisGraphDataFactory::CreateSeries(
    EphemerisMetric metric, const std::shared_ptr<const EphemerisBodySeries> &bodySeries,
    const SampleArrayPtr &julianDays, const BodyNames &names, ReferencePlane plane)
{
    // Fetched first, so that a metric without values throws before any field is filled.
    const std::vector<double> &values = ValuesOf(metric, *bodySeries);
    const std::int32_t bodyNbr = bodySeries->BodyNbr();
    const QString metricName = AxisIdFor(metric);
    GraphSeries series;
    // Body 4 with Longitude gives the id "4:Longitude", the colour key "4", and "Longitude" as
    // both style key and axis id. The id is unique as long as a body occurs once in the set.
    series.SeriesId = QString::number(bodyNbr) + QLatin1Char(':') + metricName;
    series.ColorKey = QString::number(bodyNbr);
    series.ColorLabel = Internal::BodyLabel(bodyNbr, names);
    series.StyleKey = metricName;
    series.StyleLabel = MetricLabelFor(metric, plane);
    series.AxisId = metricName;
    series.X = julianDays;
    series.Y = Internal::SharedSamples(bodySeries, values);
    // Only longitude runs round the circle: going from 359 to 1 is a move of 2 degrees across the
    // seam, not a fall of 358.
    if (metric == EphemerisMetric::Longitude)
        series.WrapRange = LongitudeWrap;
    return series;
}

bool EphemerisGraphDataFactory::TryParseAxisId(const QString &text, EphemerisMetric &metric)
{
    // The text is compared with the generated ids of the plotted metrics, so "longitude" and
    // "SignPosition" are both refused.
    for (EphemerisMetric plotted : PlotOrder) {
        if (text == AxisIdFor(plotted)) {
            metric = plotted;
            return true;
        }
    }
    // Callers must test the result, since Longitude is also what a successful parse can give.
    metric = EphemerisMetric::Longitude;
    return false;
}

QString EphemerisGraphDataFactory::AxisIdFor(EphemerisMetric metric)
{
    return Internal::MetricName(metric);
}

} // namespace Orvane::Presentation::Graphs
