#pragma once

#include <Orvane.Core/GraphicAspectEphemeridesStudy.h>
#include <Qv.Controls.Graphs/GraphData.h>
#include <Qv.RecordGenerators/AspectPairSeries.h>
#include <Qv.SwissEphemeris/AspectMetric.h>
#include <Qv.SwissEphemeris/Body.h>

#include <QHash>

#include <array>
#include <memory>
#include <vector>

namespace Orvane::Presentation::Graphs {

// Turns a graphic aspect study into graph data: a value axis per selected metric, a series per
// body pair and metric in the inner body's colour, and a time axis on the wall clock of the
// study's place.
class AspectGraphDataFactory final
{
public:
    using BodyNames = QHash<std::int32_t, QString>;

    AspectGraphDataFactory() = delete;

    // The metrics that can be plotted, in the order of their axes and series groups.
    static constexpr std::array<Qv::SwissEphemeris::AspectMetric, 2> PlotOrder{
        Qv::SwissEphemeris::AspectMetric::CycleAngle,
        Qv::SwissEphemeris::AspectMetric::Separation,
    };

    static Qv::Controls::Graphs::GraphData
    Create(const Models::GraphicAspectEphemeridesStudy &study);

    static std::vector<Qv::SwissEphemeris::AspectMetric>
    SelectedMetricsInPlotOrder(const std::vector<Qv::SwissEphemeris::AspectMetric> &metrics);
    // The inner bodies, then the outer ones; a later duplicate number replaces an earlier one.
    static BodyNames BodyNamesByNumber(const std::vector<Qv::SwissEphemeris::Body> &innerBodies,
                                       const std::vector<Qv::SwissEphemeris::Body> &outerBodies);
    // The name, or "Body " and the number.
    static QString NameOf(std::int32_t bodyNbr, const BodyNames &names);
    static QString MetricLabelFor(Qv::SwissEphemeris::AspectMetric metric);

    // One pair's series of one metric; the pair series must be kept alive by its pointer (an
    // alias of its series set). ArgumentOutOfRangeError for a metric that is not plotted.
    static Qv::Controls::Graphs::GraphSeries
    CreateSeries(Qv::SwissEphemeris::AspectMetric metric,
                 const std::shared_ptr<const Qv::RecordGenerators::AspectPairSeries> &pairSeries,
                 const Qv::Controls::Graphs::SampleArrayPtr &julianDays, const BodyNames &names);

    // Exactly the member name of a plotted metric; else false with CycleAngle.
    static bool TryParseAxisId(const QString &text, Qv::SwissEphemeris::AspectMetric &metric);
    static QString AxisIdFor(Qv::SwissEphemeris::AspectMetric metric);
};

} // namespace Orvane::Presentation::Graphs
