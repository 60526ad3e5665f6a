#pragma once

#include <Orvane.Core/GraphicEphemeridesStudy.h>
#include <Qv.Controls.Graphs/GraphData.h>
#include <Qv.RecordGenerators/EphemerisBodySeries.h>
#include <Qv.SwissEphemeris/Body.h>
#include <Qv.SwissEphemeris/EphemerisMetric.h>
#include <Qv.SwissEphemeris/ReferencePlane.h>

#include <QHash>

#include <array>
#include <memory>
#include <vector>

namespace Orvane::Presentation::Graphs {

// Turns a graphic ephemeris study into graph data: a value axis per selected metric, a series per
// body and metric, and a time axis on the wall clock of the study's place.
class EphemerisGraphDataFactory final
{
public:
    using BodyNames = QHash<std::int32_t, QString>;

    EphemerisGraphDataFactory() = delete;

    // The metrics that can be plotted, in the order of their axes and series groups.
    static constexpr std::array<Qv::SwissEphemeris::EphemerisMetric, 4> PlotOrder{
        Qv::SwissEphemeris::EphemerisMetric::Longitude,
        Qv::SwissEphemeris::EphemerisMetric::Latitude,
        Qv::SwissEphemeris::EphemerisMetric::Distance,
        Qv::SwissEphemeris::EphemerisMetric::Speed,
    };

    // Axes for the selected metrics; series only when the study holds samples, all series of the
    // first metric first. The series share the study's arrays.
    static Qv::Controls::Graphs::GraphData Create(const Models::GraphicEphemeridesStudy &study);

    static std::vector<Qv::SwissEphemeris::EphemerisMetric>
    SelectedMetricsInPlotOrder(const std::vector<Qv::SwissEphemeris::EphemerisMetric> &metrics);
    // A later body with the same number replaces an earlier one.
    static BodyNames BodyNamesByNumber(const std::vector<Qv::SwissEphemeris::Body> &bodies);

    static QString AxisTitleFor(Qv::SwissEphemeris::EphemerisMetric metric,
                                Qv::SwissEphemeris::ReferencePlane plane);
    static QString ValueSuffixFor(Qv::SwissEphemeris::EphemerisMetric metric);
    static QString MetricLabelFor(Qv::SwissEphemeris::EphemerisMetric metric,
                                  Qv::SwissEphemeris::ReferencePlane plane);

    // One body's series of one metric over the shared sample times; the body series must be
    // kept alive by its pointer (an alias of its series set), as the series shares its values.
    // ArgumentOutOfRangeError for a metric that is not plotted.
    static Qv::Controls::Graphs::GraphSeries
    CreateSeries(Qv::SwissEphemeris::EphemerisMetric metric,
                 const std::shared_ptr<const Qv::RecordGenerators::EphemerisBodySeries> &bodySeries,
                 const Qv::Controls::Graphs::SampleArrayPtr &julianDays, const BodyNames &names,
                 Qv::SwissEphemeris::ReferencePlane plane);

    // Reads an axis id back: exactly the member name of a plotted metric (case counts); else
    // false with Longitude.
    static bool TryParseAxisId(const QString &text, Qv::SwissEphemeris::EphemerisMetric &metric);
    // The axis id, style key and override key of a metric: its member name.
    static QString AxisIdFor(Qv::SwissEphemeris::EphemerisMetric metric);
};

} // namespace Orvane::Presentation::Graphs
