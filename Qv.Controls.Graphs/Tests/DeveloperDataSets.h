#pragma once

#include "TestData.h"

#include <Qv.Controls.Graphs/Layout/GraphAppearance.h>

#include <cmath>
#include <functional>
#include <vector>

// The developer graph window's appearance and its five synthetic data sets, for tests,
// benchmarks and the gallery.
namespace Qv::Controls::Graphs::Tests {

// The series colours of the developer data sets, by colour key "0" to "9".
inline QColor SeriesColour(const QString &colorKey)
{
    static const QRgb s_Colours[] = {0xFFE05252, 0xFF3B82D9, 0xFF2FA36B, 0xFFB8860B, 0xFF8A5CD6,
                                     0xFFD9713B, 0xFF2AA5A0, 0xFFC24B8A, 0xFF6B8E23, 0xFF5B6ECC};
    bool ok = false;
    const int key = colorKey.toInt(&ok);
    return ok && key >= 0 && key < 10 ? QColor::fromRgba(s_Colours[key]) : QColor(0x80, 0x80, 0x80);
}

// The developer window's appearance over a theme (the built-in light frame without one).
inline Layout::GraphAppearancePtr DevAppearance(const Layout::IThemeResourceSource *theme = nullptr)
{
    const Layout::GraphThemePalette palette = Layout::GraphThemePalette::Resolve(theme);
    QHash<QString, QBrush> brushes;
    for (int i = 0; i < 10; ++i)
        brushes.insert(QString::number(i), QBrush(SeriesColour(QString::number(i))));
    const QHash<QString, Layout::SeriesDashStyle> dashes{
        {"Longitude", std::nullopt},
        {"Latitude", Layout::GraphDashStyle{{1, 2}, 0}},
        {"Speed", Layout::GraphDashStyle{{4, 2}, 0}},
        {"Distance", Layout::GraphDashStyle{{4, 2, 1, 2}, 0}},
    };
    return Layout::GraphAppearance::Create(palette, QStringLiteral("Inter"), brushes,
                                           QBrush(SeriesColour({})), dashes);
}

constexpr double DevStart = 2451544.5;

inline GraphSeries DevSeries(const QString &id, const QString &key, const QString &label,
                             const QString &style, const QString &axis, std::size_t count,
                             double step, const std::function<double(std::size_t)> &f,
                             std::optional<WrapRange> wrap = std::nullopt)
{
    GraphSeries s
        = MakeSeries(id, key, axis, Ramp(count, DevStart, step), Generate(count, f), style);
    s.ColorLabel = label;
    s.StyleLabel = style;
    s.WrapRange = wrap;
    return s;
}

inline ValueAxisDefinition DevAxis(const QString &id, const QString &title, double min, double max,
                                   const QString &suffix, bool zero,
                                   std::optional<double> preferred = std::nullopt,
                                   std::optional<double> emphasis = std::nullopt)
{
    ValueAxisDefinition a = MakeAxis(id, min, max, title);
    a.ValueSuffix = suffix;
    a.EmphasizeZero = zero;
    a.PreferredStep = preferred;
    a.EmphasisStep = emphasis;
    return a;
}

struct DataSet
{
    QString Name;
    std::shared_ptr<const GraphData> Data;
};

// The developer window's five synthetic data sets.
inline std::vector<DataSet> DevDataSets()
{
    using std::sin, std::cos, std::fmod;
    std::vector<DataSet> sets;
    const auto lonAxis = DevAxis("lon", QString::fromUtf8("Longitude (°)"), 0, 360,
                                 QString::fromUtf8("°"), false, 30, 90);
    {
        std::vector<GraphSeries> series;
        for (int b = 0; b < 3; ++b) {
            const double s = 0.3 + 0.45 * b, p = 1.7 * b;
            const QString key = QString::number(b), label = QStringLiteral("Body %1").arg(b + 1);
            series.push_back(DevSeries(
                key + ":lon", key, label, "Longitude", "lon", 3653, 1,
                [=](std::size_t i) { return fmod(i * s + 40 * p, 360.0); }, WrapRange{0, 360}));
            series.push_back(
                DevSeries(key + ":lat", key, label, "Latitude", "lat", 3653, 1,
                          [=](std::size_t i) { return sin(i * s * 0.0175 + p) * (1.5 * b + 2); }));
            series.push_back(
                DevSeries(key + ":spd", key, label, "Speed", "spd", 3653, 1,
                          [=](std::size_t i) { return sin(i * 0.05 + p) * s * 1.4 + s; }));
            series.push_back(
                DevSeries(key + ":dst", key, label, "Distance", "dst", 3653, 1,
                          [=](std::size_t i) { return 9 * b + 8 + cos(i * 0.01 + p) * 3; }));
        }
        TimeAxisDefinition t = MakeTimeAxis(DevStart, 2455196.5);
        t.DefaultVisibleSpanDays = 1826.25;
        sets.push_back(
            {"ephemeris-shape", MakeData(series,
                                         {lonAxis,
                                          DevAxis("lat", QString::fromUtf8("Latitude (°)"), -6, 6,
                                                  QString::fromUtf8("°"), true),
                                          DevAxis("spd", QString::fromUtf8("Speed (°/day)"), -2, 2,
                                                  QString::fromUtf8("°/day"), true),
                                          DevAxis("dst", "Distance (AU)", 0, 30, "AU", false)},
                                         t)});
    }
    {
        std::vector<GraphSeries> series;
        for (int b = 0; b < 3; ++b) {
            const QString key = QString::number(b);
            series.push_back(DevSeries(
                key + ":sine", key, QStringLiteral("Sine %1").arg(b + 1), "Latitude", "value", 731,
                1, [=](std::size_t i) { return sin(i * 0.03 + 2.1 * b) * (6 * b + 10); }));
        }
        sets.push_back(
            {"sine-sweep", MakeData(series, {DevAxis("value", "Value", -25, 25, "", false)},
                                    MakeTimeAxis(DevStart, 2452274.5))});
    }
    {
        std::vector<GraphSeries> series;
        for (int k = 0; k < 4; ++k) {
            const QString key = QString::number(k);
            const double r = 0.25 * (k + 1);
            series.push_back(DevSeries(
                key + ":lon", key, QStringLiteral("Ramp %1").arg(k + 1), "Longitude", "lon", 1827,
                1, [=](std::size_t i) { return fmod(i * r, 360.0); }, WrapRange{0, 360}));
        }
        sets.push_back(
            {"wrap-ramps", MakeData(series, {lonAxis}, MakeTimeAxis(DevStart, 2453370.5))});
    }
    {
        std::vector<GraphSeries> series{
            DevSeries("0:spd", "0", "Dense A", "Speed", "value", 100000, 1.0 / 24,
                      [](std::size_t i) { return sin(i * 0.011) * cos(i * 0.00037) * 12; }),
            DevSeries("1:spd", "1", "Dense B", "Speed", "value", 100000, 1.0 / 24,
                      [](std::size_t i) { return sin(i * 0.0007) * 9 + sin(i * 0.09) * 1.5; })};
        TimeAxisDefinition t = MakeTimeAxis(DevStart, 2455711.125, TimeLabelMode::DateAndTime);
        t.DefaultVisibleSpanDays = 1826.25;
        sets.push_back(
            {"dense-hourly", MakeData(series,
                                      {DevAxis("value", QString::fromUtf8("Speed (°/day)"), -15, 15,
                                               QString::fromUtf8("°/day"), true)},
                                      t)});
    }
    {
        std::vector<GraphSeries> series{
            DevSeries("0:flat", "0", "Flat", "Latitude", "flat", 366, 1,
                      [](std::size_t) { return 3.0; }),
            DevSeries("1:dst", "1", "Tiny range", "Distance", "tiny", 366, 1,
                      [](std::size_t i) { return sin(i * 0.23) * 0.0002 + 0.0025; })};
        sets.push_back(
            {"degenerate", MakeData(series,
                                    {DevAxis("flat", "Flat", 0, 10, "", false),
                                     DevAxis("tiny", "Distance (AU)", 0.002, 0.003, "AU", false)},
                                    MakeTimeAxis(DevStart, 2451909.5))});
    }
    return sets;
}

} // namespace Qv::Controls::Graphs::Tests
