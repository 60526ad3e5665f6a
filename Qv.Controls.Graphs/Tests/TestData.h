#pragma once

#include <Qv.Controls.Graphs/GraphData.h>
#include <Qv.Controls.Graphs/GraphViewport.h>

#include <functional>
#include <limits>
#include <vector>

namespace Qv::Controls::Graphs::Tests {

constexpr double NaN = std::numeric_limits<double>::quiet_NaN();
constexpr double J2000 = 2451544.5; // 2000-01-01 00:00 UT

inline SampleArrayPtr Samples(std::vector<double> values)
{
    return SampleArray::Create(std::move(values));
}

inline SampleArrayPtr Ramp(std::size_t count, double start, double step)
{
    std::vector<double> v(count);
    for (std::size_t i = 0; i < count; ++i)
        v[i] = start + static_cast<double>(i) * step;
    return SampleArray::Create(std::move(v));
}

inline SampleArrayPtr Generate(std::size_t count, const std::function<double(std::size_t)> &f)
{
    std::vector<double> v(count);
    for (std::size_t i = 0; i < count; ++i)
        v[i] = f(i);
    return SampleArray::Create(std::move(v));
}

inline GraphSeries MakeSeries(const QString &id, const QString &colorKey, const QString &axisId,
                              SampleArrayPtr x, SampleArrayPtr y,
                              const QString &styleKey = QStringLiteral("Solid"))
{
    GraphSeries s;
    s.SeriesId = id;
    s.ColorKey = colorKey;
    s.ColorLabel = QStringLiteral("Colour ") + colorKey;
    s.StyleKey = styleKey;
    s.StyleLabel = styleKey;
    s.AxisId = axisId;
    s.X = std::move(x);
    s.Y = std::move(y);
    return s;
}

inline ValueAxisDefinition MakeAxis(const QString &id, double min, double max,
                                    const QString &title = {})
{
    ValueAxisDefinition a;
    a.AxisId = id;
    a.Title = title;
    a.Min = min;
    a.Max = max;
    return a;
}

inline TimeAxisDefinition MakeTimeAxis(double minX, double maxX,
                                       TimeLabelMode mode = TimeLabelMode::DateOnly)
{
    TimeAxisDefinition t;
    t.MinX = minX;
    t.MaxX = maxX;
    t.LabelMode = mode;
    return t;
}

inline std::shared_ptr<const GraphData> MakeData(std::vector<GraphSeries> series,
                                                 std::vector<ValueAxisDefinition> axes,
                                                 TimeAxisDefinition timeAxis)
{
    auto data = std::make_shared<GraphData>();
    data->Series = std::make_shared<const std::vector<GraphSeries>>(std::move(series));
    data->Axes.TimeAxis = std::move(timeAxis);
    data->Axes.ValueAxes
        = std::make_shared<const std::vector<ValueAxisDefinition>>(std::move(axes));
    return data;
}

} // namespace Qv::Controls::Graphs::Tests
