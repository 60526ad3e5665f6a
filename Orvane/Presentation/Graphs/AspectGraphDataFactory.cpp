#include "AspectGraphDataFactory.h"

#include "AspectTableValueFormatter.h"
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
using Qv::RecordGenerators::AspectPairSeries;
using Qv::SwissEphemeris::AspectMetric;

namespace {

constexpr double FullCircle = 360;
constexpr double HalfCircle = 180;
constexpr double AngleStep = 30;
constexpr double AngleEmphasisStep = 90;
constexpr WrapRange CycleWrap{0, 360};

ValueAxisDefinition ValueAxis(AspectMetric metric)
{
    ValueAxisDefinition axis;
    axis.AxisId = AspectGraphDataFactory::AxisIdFor(metric);
    axis.Title = AspectGraphDataFactory::MetricLabelFor(metric) + QStringLiteral(" (°)");
    axis.Min = 0;
    axis.Max = metric == AspectMetric::CycleAngle ? FullCircle : HalfCircle;
    axis.PreferredStep = AngleStep;
    axis.EmphasisStep = AngleEmphasisStep;
    axis.EmphasizeZero = false;
    axis.ValueSuffix = QStringLiteral("°");
    axis.ValueFormatter = std::make_shared<const AspectTableValueFormatter>(metric);
    return axis;
}

const std::vector<double> &ValuesOf(AspectMetric metric, const AspectPairSeries &series)
{
    switch (metric) {
    case AspectMetric::CycleAngle:
        return series.CycleAngles();
    case AspectMetric::Separation:
        return series.Separations();
    default:
        break;
    }
    throw Qv::Platform::ArgumentOutOfRangeError(
        QStringLiteral("The metric is not a plottable aspect metric."), QStringLiteral("metric"));
}

} // namespace

GraphData AspectGraphDataFactory::Create(const Models::GraphicAspectEphemeridesStudy &study)
{
    const auto metrics = SelectedMetricsInPlotOrder(study.AspectMetrics());

    auto valueAxes = std::make_shared<std::vector<ValueAxisDefinition>>();
    for (AspectMetric metric : metrics)
        valueAxes->push_back(ValueAxis(metric));

    auto series = std::make_shared<std::vector<GraphSeries>>();
    const auto &set = study.Series();
    if (set && !set->JulianDays().empty()) {
        const BodyNames names = BodyNamesByNumber(study.InnerBodies(), study.OuterBodies());
        const SampleArrayPtr julianDays = Internal::SharedSamples(set, set->JulianDays());
        for (AspectMetric metric : metrics) {
            for (const auto &pairSeries : set->PairSeries())
                series->push_back(
                    CreateSeries(metric, std::shared_ptr<const AspectPairSeries>(set, &pairSeries),
                                 julianDays, names));
        }
    }

    GraphData data;
    data.Series = std::move(series);
    data.Axes = GraphAxisSet{
        Internal::StudyTimeAxis(study, set ? std::span<const double>(set->JulianDays())
                                           : std::span<const double>()),
        std::move(valueAxes)};
    return data;
}

std::vector<AspectMetric>
AspectGraphDataFactory::SelectedMetricsInPlotOrder(const std::vector<AspectMetric> &metrics)
{
    return Internal::InPlotOrder(PlotOrder, metrics);
}

AspectGraphDataFactory::BodyNames
AspectGraphDataFactory::BodyNamesByNumber(const std::vector<Qv::SwissEphemeris::Body> &innerBodies,
                                          const std::vector<Qv::SwissEphemeris::Body> &outerBodies)
{
    BodyNames names;
    Internal::AddBodyNames(names, innerBodies);
    Internal::AddBodyNames(names, outerBodies);
    return names;
}

QString AspectGraphDataFactory::NameOf(std::int32_t bodyNbr, const BodyNames &names)
{
    return Internal::BodyLabel(bodyNbr, names);
}

QString AspectGraphDataFactory::MetricLabelFor(AspectMetric metric)
{
    switch (metric) {
    case AspectMetric::CycleAngle:
        return QStringLiteral("Cycle Angle");
    case AspectMetric::Separation:
        return QStringLiteral("Separation");
    default:
        return Internal::MetricName(metric);
    }
}

GraphSeries
AspectGraphDataFactory::CreateSeries(AspectMetric metric,
                                     const std::shared_ptr<const AspectPairSeries> &pairSeries,
                                     const SampleArrayPtr &julianDays, const BodyNames &names)
{
    const std::vector<double> &values = ValuesOf(metric, *pairSeries);
    const std::int32_t inner = pairSeries->InnerBodyNbr();
    const std::int32_t outer = pairSeries->OuterBodyNbr();
    const QString metricName = AxisIdFor(metric);
    const QString innerName = NameOf(inner, names);
    GraphSeries series;
    series.SeriesId = QString::number(inner) + QLatin1Char(':') + QString::number(outer)
                      + QLatin1Char(':') + metricName;
    series.ColorKey = QString::number(inner);
    series.ColorLabel = innerName;
    series.StyleKey = metricName;
    series.StyleLabel = MetricLabelFor(metric);
    series.AxisId = metricName;
    series.X = julianDays;
    series.Y = Internal::SharedSamples(pairSeries, values);
    if (metric == AspectMetric::CycleAngle)
        series.WrapRange = CycleWrap;
    series.SeriesLabel = innerName + QLatin1Char('/') + NameOf(outer, names) + QLatin1Char(' ')
                         + MetricLabelFor(metric);
    return series;
}

bool AspectGraphDataFactory::TryParseAxisId(const QString &text, AspectMetric &metric)
{
    for (AspectMetric plotted : PlotOrder) {
        if (text == AxisIdFor(plotted)) {
            metric = plotted;
            return true;
        }
    }
    metric = AspectMetric::CycleAngle;
    return false;
}

QString AspectGraphDataFactory::AxisIdFor(AspectMetric metric)
{
    return Internal::MetricName(metric);
}

} // namespace Orvane::Presentation::Graphs
