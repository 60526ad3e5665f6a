#include "GraphDevHarnessViewModel.h"

#include <Qv.Controls.Graphs/Layout/ObservableThemeResourceSource.h>
#include <Qv.PresentationServices/AmbientServices.h>

#include <QFont>
#include <QGuiApplication>

#include <algorithm>
#include <cmath>
#include <iterator>
#include <vector>

namespace Orvane::ViewModels {

namespace {

using Qv::Controls::Graphs::GraphData;
using Qv::Controls::Graphs::GraphSeries;
using Qv::Controls::Graphs::SampleArray;
using Qv::Controls::Graphs::TimeAxisDefinition;
using Qv::Controls::Graphs::TimeLabelMode;
using Qv::Controls::Graphs::ValueAxisDefinition;
using Qv::Controls::Graphs::WrapRange;
using Qv::Controls::Graphs::Layout::GraphDashStyle;
using Qv::Controls::Graphs::Layout::SeriesDashStyle;

// 2000-01-01 00:00 UT, where every data set starts.
constexpr double FirstSampleJulianDay = 2451544.5;
constexpr double OneDay = 1.0;
constexpr double OneHour = 1.0 / 24.0;
constexpr WrapRange FullCircle{0.0, 360.0};
// Five years, so the long data sets open on their recent part.
constexpr double FiveYearWindowDays = 1826.25;

ValueAxisDefinition Axis(const QString &id, const QString &title, double min, double max,
                         const QString &suffix, bool emphasizeZero,
                         std::optional<double> preferredStep = std::nullopt,
                         std::optional<double> emphasisStep = std::nullopt)
{
    ValueAxisDefinition axis;
    axis.AxisId = id;
    axis.Title = title;
    axis.Min = min;
    axis.Max = max;
    axis.ValueSuffix = suffix;
    axis.EmphasizeZero = emphasizeZero;
    axis.PreferredStep = preferredStep;
    axis.EmphasisStep = emphasisStep;
    return axis;
}

ValueAxisDefinition LongitudeAxis()
{
    return Axis(QStringLiteral("lon"), QString::fromUtf8("Longitude (°)"), 0, 360,
                QString::fromUtf8("°"), false, 30, 90);
}

// The axis from the first sample to the last of the first series.
TimeAxisDefinition TimeAxisOf(const std::vector<GraphSeries> &series, TimeLabelMode mode,
                              std::optional<double> defaultSpan)
{
    TimeAxisDefinition axis;
    axis.MinX = FirstSampleJulianDay;
    axis.MaxX = series.front().X->Values().back();
    axis.LabelMode = mode;
    axis.DefaultVisibleSpanDays = defaultSpan;
    return axis;
}

std::shared_ptr<const GraphData> Assemble(std::vector<GraphSeries> series,
                                          std::vector<ValueAxisDefinition> axes,
                                          TimeLabelMode mode = TimeLabelMode::DateOnly,
                                          std::optional<double> defaultSpan = std::nullopt)
{
    auto data = std::make_shared<GraphData>();
    data->Axes.TimeAxis = TimeAxisOf(series, mode, defaultSpan);
    data->Axes.ValueAxes
        = std::make_shared<const std::vector<ValueAxisDefinition>>(std::move(axes));
    data->Series = std::make_shared<const std::vector<GraphSeries>>(std::move(series));
    return data;
}

} // namespace

GraphDevHarnessViewModel::GraphDevHarnessViewModel(QObject *parent)
    : ObservableObject(parent)
{
    m_Scenarios = {
        {QStringLiteral("Multi-axis ephemeris shape"), BuildEphemerisShape()},
        {QString::fromUtf8("Sine sweep \u2014 three bodies"), BuildSineSweep()},
        {QStringLiteral("Longitude wrap ramps"), BuildWrapRamps()},
        {QString::fromUtf8("Dense hourly \u2014 200k points"), BuildDenseHourly()},
        {QStringLiteral("Degenerate flat and tiny ranges"), BuildDegenerate()},
    };
    m_Appearance = BuildAppearance();
    // The appearance holds the theme's colours as they were when it was built; a new theme
    // builds it again.
    using Qv::Controls::Graphs::Layout::ObservableThemeResourceSource;
    using Qv::PresentationServices::AmbientServices;
    if (const auto theme = AmbientServices::Provider()
                               ? AmbientServices::GetService<ObservableThemeResourceSource>()
                               : nullptr)
        connect(theme.get(), &ObservableThemeResourceSource::Changed, this, [this] {
            m_Appearance = BuildAppearance();
            OnPropertyChanged(AppearanceProperty, &GraphDevHarnessViewModel::AppearanceChanged);
        });
}

GraphDevHarnessViewModel::~GraphDevHarnessViewModel() = default;

void GraphDevHarnessViewModel::SetSelectedScenarioIndex(int index)
{
    if (!SetProperty(m_SelectedScenarioIndex, index, SelectedScenarioIndexProperty,
                     &GraphDevHarnessViewModel::SelectedScenarioIndexChanged))
        return;
    if (m_Viewport) {
        OnPropertyChanging(ViewportProperty);
        m_Viewport.reset();
        OnPropertyChanged(ViewportProperty, &GraphDevHarnessViewModel::ViewportChanged);
    }
    OnPropertyChanged(DataProperty, &GraphDevHarnessViewModel::DataChanged);
}

const std::shared_ptr<const GraphData> &GraphDevHarnessViewModel::Data() const
{
    const auto last = static_cast<int>(m_Scenarios.size()) - 1;
    return m_Scenarios.at(std::clamp(m_SelectedScenarioIndex, 0, last)).Data;
}

void GraphDevHarnessViewModel::SetViewport(
    std::optional<Qv::Controls::Graphs::GraphViewport> viewport)
{
    SetProperty(m_Viewport, std::move(viewport), ViewportProperty,
                &GraphDevHarnessViewModel::ViewportChanged);
}

Qv::Controls::Graphs::Layout::GraphAppearancePtr GraphDevHarnessViewModel::BuildAppearance()
{
    using Qv::Controls::Graphs::Layout::GraphAppearance;
    using Qv::Controls::Graphs::Layout::GraphThemePalette;
    using Qv::Controls::Graphs::Layout::ObservableThemeResourceSource;
    using Qv::PresentationServices::AmbientServices;

    const auto theme = AmbientServices::Provider()
                           ? AmbientServices::GetService<ObservableThemeResourceSource>()
                           : nullptr;
    const GraphThemePalette palette = GraphThemePalette::Resolve(theme.get());

    static const QRgb s_SeriesColours[] = {0xE05252, 0x3B82D9, 0x2FA36B, 0xB8860B, 0x8A5CD6,
                                           0xD9713B, 0x2AA5A0, 0xC24B8A, 0x6B8E23, 0x5B6ECC};
    QHash<QString, QBrush> brushes;
    for (int key = 0; key < int(std::size(s_SeriesColours)); ++key)
        brushes.insert(QString::number(key), QBrush(QColor::fromRgb(s_SeriesColours[key])));
    const QHash<QString, SeriesDashStyle> dashes{
        {QStringLiteral("Longitude"), std::nullopt},
        {QStringLiteral("Latitude"), GraphDashStyle{{1, 2}, 0}},
        {QStringLiteral("Speed"), GraphDashStyle{{4, 2}, 0}},
        {QStringLiteral("Distance"), GraphDashStyle{{4, 2, 1, 2}, 0}},
    };
    return GraphAppearance::Create(palette, QGuiApplication::font().family(), brushes,
                                   QBrush(QColor(0x80, 0x80, 0x80)), dashes);
}

GraphSeries GraphDevHarnessViewModel::MakeSeries(const QString &seriesId, const QString &colorKey,
                                                 const QString &colorLabel, const QString &styleKey,
                                                 const QString &axisId, int count, double stepDays,
                                                 const ValueFunction &value,
                                                 std::optional<WrapRange> wrapRange)
{
    std::vector<double> x(static_cast<std::size_t>(std::max(count, 0)));
    std::vector<double> y(x.size());
    for (int i = 0; i < count; ++i) {
        x[std::size_t(i)] = FirstSampleJulianDay + i * stepDays;
        y[std::size_t(i)] = value(i);
    }
    GraphSeries series;
    series.SeriesId = seriesId;
    series.ColorKey = colorKey;
    series.ColorLabel = colorLabel;
    series.StyleKey = styleKey;
    series.StyleLabel = styleKey;
    series.AxisId = axisId;
    series.X = SampleArray::Create(std::move(x));
    series.Y = SampleArray::Create(std::move(y));
    series.WrapRange = wrapRange;
    return series;
}

std::shared_ptr<const GraphData> GraphDevHarnessViewModel::BuildEphemerisShape()
{
    constexpr int Bodies = 3;
    constexpr int Samples = 3653; // 2000-01-01 to 2009-12-31
    std::vector<GraphSeries> series;
    for (int b = 0; b < Bodies; ++b) {
        const double speed = 0.3 + 0.45 * b;
        const double phase = 1.7 * b;
        const QString key = QString::number(b);
        const QString label = QStringLiteral("Body %1").arg(b + 1);
        series.push_back(MakeSeries(
            key + QStringLiteral(":lon"), key, label, QStringLiteral("Longitude"),
            QStringLiteral("lon"), Samples, OneDay,
            [=](int i) { return std::fmod(i * speed + 40 * phase, 360.0); }, FullCircle));
        series.push_back(MakeSeries(
            key + QStringLiteral(":lat"), key, label, QStringLiteral("Latitude"),
            QStringLiteral("lat"), Samples, OneDay,
            [=](int i) { return std::sin(i * speed * 0.0175 + phase) * (1.5 * b + 2); }));
        series.push_back(
            MakeSeries(key + QStringLiteral(":spd"), key, label, QStringLiteral("Speed"),
                       QStringLiteral("spd"), Samples, OneDay,
                       [=](int i) { return std::sin(i * 0.05 + phase) * speed * 1.4 + speed; }));
        series.push_back(
            MakeSeries(key + QStringLiteral(":dst"), key, label, QStringLiteral("Distance"),
                       QStringLiteral("dst"), Samples, OneDay,
                       [=](int i) { return 9 * b + 8 + std::cos(i * 0.01 + phase) * 3; }));
    }
    return Assemble(std::move(series),
                    {LongitudeAxis(),
                     Axis(QStringLiteral("lat"), QString::fromUtf8("Latitude (°)"), -6, 6,
                          QString::fromUtf8("°"), true),
                     Axis(QStringLiteral("spd"), QString::fromUtf8("Speed (°/day)"), -2, 2,
                          QString::fromUtf8("°/day"), true),
                     Axis(QStringLiteral("dst"), QStringLiteral("Distance (AU)"), 0, 30,
                          QStringLiteral("AU"), false)},
                    TimeLabelMode::DateOnly, FiveYearWindowDays);
}

std::shared_ptr<const GraphData> GraphDevHarnessViewModel::BuildSineSweep()
{
    constexpr int Samples = 731; // 2000-01-01 to 2001-12-31
    std::vector<GraphSeries> series;
    for (int b = 0; b < 3; ++b) {
        const QString key = QString::number(b);
        series.push_back(
            MakeSeries(key + QStringLiteral(":sine"), key, QStringLiteral("Sine %1").arg(b + 1),
                       QStringLiteral("Latitude"), QStringLiteral("value"), Samples, OneDay,
                       [=](int i) { return std::sin(i * 0.03 + 2.1 * b) * (6 * b + 10); }));
    }
    return Assemble(std::move(series), {Axis(QStringLiteral("value"), QStringLiteral("Value"), -25,
                                             25, QStringLiteral(""), false)});
}

std::shared_ptr<const GraphData> GraphDevHarnessViewModel::BuildWrapRamps()
{
    constexpr int Samples = 1827; // 2000-01-01 to 2004-12-31
    std::vector<GraphSeries> series;
    for (int k = 0; k < 4; ++k) {
        const double degreesPerDay = 0.25 * (k + 1);
        const QString key = QString::number(k);
        series.push_back(MakeSeries(
            key + QStringLiteral(":lon"), key, QStringLiteral("Ramp %1").arg(k + 1),
            QStringLiteral("Longitude"), QStringLiteral("lon"), Samples, OneDay,
            [=](int i) { return std::fmod(i * degreesPerDay, 360.0); }, FullCircle));
    }
    return Assemble(std::move(series), {LongitudeAxis()});
}

std::shared_ptr<const GraphData> GraphDevHarnessViewModel::BuildDenseHourly()
{
    constexpr int Samples = 100000;
    std::vector<GraphSeries> series{
        MakeSeries(QStringLiteral("0:spd"), QStringLiteral("0"), QStringLiteral("Dense A"),
                   QStringLiteral("Speed"), QStringLiteral("value"), Samples, OneHour,
                   [](int i) { return std::sin(i * 0.011) * std::cos(i * 0.00037) * 12; }),
        MakeSeries(QStringLiteral("1:spd"), QStringLiteral("1"), QStringLiteral("Dense B"),
                   QStringLiteral("Speed"), QStringLiteral("value"), Samples, OneHour,
                   [](int i) { return std::sin(i * 0.0007) * 9 + std::sin(i * 0.09) * 1.5; }),
    };
    return Assemble(std::move(series),
                    {Axis(QStringLiteral("value"), QString::fromUtf8("Speed (°/day)"), -15, 15,
                          QString::fromUtf8("°/day"), true)},
                    TimeLabelMode::DateAndTime, FiveYearWindowDays);
}

std::shared_ptr<const GraphData> GraphDevHarnessViewModel::BuildDegenerate()
{
    constexpr int Samples = 366; // the leap year 2000
    std::vector<GraphSeries> series{
        MakeSeries(QStringLiteral("0:flat"), QStringLiteral("0"), QStringLiteral("Flat"),
                   QStringLiteral("Latitude"), QStringLiteral("flat"), Samples, OneDay,
                   [](int) { return 3.0; }),
        MakeSeries(QStringLiteral("1:dst"), QStringLiteral("1"), QStringLiteral("Tiny range"),
                   QStringLiteral("Distance"), QStringLiteral("tiny"), Samples, OneDay,
                   [](int i) { return std::sin(i * 0.23) * 0.0002 + 0.0025; }),
    };
    return Assemble(
        std::move(series),
        {Axis(QStringLiteral("flat"), QStringLiteral("Flat"), 0, 10, QStringLiteral(""), false),
         Axis(QStringLiteral("tiny"), QStringLiteral("Distance (AU)"), 0.002, 0.003,
              QStringLiteral("AU"), false)});
}

} // namespace Orvane::ViewModels
