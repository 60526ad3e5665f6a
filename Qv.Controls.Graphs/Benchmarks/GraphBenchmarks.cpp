#include "../Tests/RenderSupport.h"

#include <Qv.Controls.Graphs/ForkJoinPool.h>
#include <Qv.Controls.Graphs/GraphHitTester.h>
#include <Qv.Controls.Graphs/Layout/SeriesMinMaxPyramid.h>
#include <Qv.Controls.Graphs/Layout/SeriesWrapCrossings.h>
#include <Qv.Controls.Graphs/SeriesDecimator.h>

#include <benchmark/benchmark.h>

#include <cmath>
#include <map>

using namespace Qv::Controls::Graphs;
using namespace Qv::Controls::Graphs::Layout;
using namespace Qv::Controls::Graphs::Tests;

namespace {

const QSize ImageSize(1240, 820);
const QRectF Plot(60, 40, 1000, 600);

// Uniform samples one hour apart; values a slow wave with noise-like jitter.
SampleArrayPtr Times(std::size_t n)
{
    static std::map<std::size_t, SampleArrayPtr> s_Cache;
    auto &slot = s_Cache[n];
    if (!slot)
        slot = Ramp(n, 2451544.5, 1.0 / 24);
    return slot;
}

SampleArrayPtr Wave(std::size_t n, double phase)
{
    return Generate(n, [=](std::size_t i) {
        return std::sin(i * 2e-5 + phase) * 8 + std::sin(i * 0.7 + phase) * 1.5;
    });
}

// A smooth curve: about two samples per pixel column of the full window.
SampleArrayPtr Smooth(std::size_t n, double phase)
{
    return Generate(n, [=](std::size_t i) { return std::sin(i * 0.004 + phase) * 8; });
}

// Full-height oscillation, as the Moon's latitude over decades.
SampleArrayPtr FullHeight(std::size_t n, double phase)
{
    return Generate(n, [=](std::size_t i) { return std::sin(i * 0.23 + phase) * 5.1; });
}

void BM_Decimate(benchmark::State &state)
{
    const std::size_t n = static_cast<std::size_t>(state.range(0));
    const bool zoomed = state.range(1) != 0;
    const auto x = Times(n);
    const auto y = Wave(n, 0);
    SeriesMinMaxPyramid::For(y);
    const double t0 = (*x)[0], t1 = (*x)[n - 1];
    const double from = zoomed ? t0 + (t1 - t0) * 0.45 : t0;
    const double to = zoomed ? from + (t1 - t0) * 0.1 : t1;
    PolylineGeometry out;
    std::size_t points = 0;
    for (auto _ : state) {
        out.Clear();
        SeriesDecimator::DecimateInto(x, y, std::nullopt, from, to, Plot, -10, 10, out);
        points = out.Points().size();
        benchmark::DoNotOptimize(out.Points().data());
    }
    state.counters["points"] = static_cast<double>(points);
}
BENCHMARK(BM_Decimate)
    ->ArgsProduct({{100000, 1000000, 10000000}, {0, 1}})
    ->Unit(benchmark::kMicrosecond);

void BM_PyramidBuild(benchmark::State &state)
{
    const std::size_t n = static_cast<std::size_t>(state.range(0));
    const auto y = Wave(n, 0);
    std::size_t bytes = 0;
    for (auto _ : state) {
        SeriesMinMaxPyramid pyramid(y->Values());
        bytes = pyramid.ByteSize();
        benchmark::DoNotOptimize(bytes);
    }
    state.counters["ns_per_sample"]
        = benchmark::Counter(static_cast<double>(n), benchmark::Counter::kIsIterationInvariantRate
                                                         | benchmark::Counter::kInvert);
    state.counters["cache_bytes_per_sample"] = static_cast<double>(bytes) / static_cast<double>(n);
}
BENCHMARK(BM_PyramidBuild)->Arg(100000)->Arg(1000000)->Arg(10000000)->Unit(benchmark::kMillisecond);

void BM_WrapScan(benchmark::State &state)
{
    const std::size_t n = 1000000;
    const auto y = Generate(n, [](std::size_t i) { return std::fmod(i * 0.37, 360.0); });
    for (auto _ : state)
        benchmark::DoNotOptimize(SeriesWrapCrossings::Scan(y->Values(), 180).size());
    state.counters["ns_per_sample"]
        = benchmark::Counter(static_cast<double>(n), benchmark::Counter::kIsIterationInvariantRate
                                                         | benchmark::Counter::kInvert);
}
BENCHMARK(BM_WrapScan)->Unit(benchmark::kMillisecond);

enum class Shape { Jagged, Smooth, FullHeight };

std::shared_ptr<const GraphData> ManySeries(std::size_t series, std::size_t n, int axes,
                                            Shape shape)
{
    const auto x = Times(n);
    std::vector<GraphSeries> list;
    for (std::size_t s = 0; s < series; ++s) {
        const QString axis = QStringLiteral("a%1").arg(s % static_cast<std::size_t>(axes));
        list.push_back(MakeSeries(QStringLiteral("s%1").arg(s), QString::number(s % 10), axis, x,
                                  shape == Shape::FullHeight ? FullHeight(n, s * 0.7)
                                  : shape == Shape::Smooth   ? Smooth(n, s * 0.7)
                                                             : Wave(n, s * 0.7),
                                  s % 2 ? "Longitude" : "Latitude"));
    }
    std::vector<ValueAxisDefinition> axisList;
    for (int a = 0; a < axes; ++a)
        axisList.push_back(
            MakeAxis(QStringLiteral("a%1").arg(a), -10, 10, QStringLiteral("Axis %1").arg(a)));
    return MakeData(list, axisList, MakeTimeAxis((*x)[0], (*x)[n - 1]));
}

void BM_LayoutWarmPan(benchmark::State &state)
{
    const auto data = ManySeries(40, 1000000, 4, Shape::Jagged);
    const auto appearance = DevAppearance();
    GraphLayoutEngine engine;
    const TimeAxisDefinition &t = data->TimeAxis();
    const double span = (t.MaxX - t.MinX) * 0.5;
    const double pixel = span / 1000;
    engine.Layout(data, appearance, GraphViewport(t.MinX, t.MinX + span), ImageSize, 1,
                  GraphScrollBarVisibility::Always);
    int step = 0;
    for (auto _ : state) {
        const double start = t.MinX + (++step % 50) * pixel;
        auto scene = engine.Layout(data, appearance, GraphViewport(start, start + span), ImageSize,
                                   1, GraphScrollBarVisibility::Always);
        benchmark::DoNotOptimize(scene.get());
    }
}
BENCHMARK(BM_LayoutWarmPan)->Unit(benchmark::kMillisecond);

// A first layout: a fresh engine over data whose sample arrays already hold their caches, as
// when a study's graph is shown again.
void BM_LayoutCold(benchmark::State &state)
{
    const auto data = ManySeries(40, 1000000, 4, Shape::Jagged);
    const auto appearance = DevAppearance();
    const TimeAxisDefinition &t = data->TimeAxis();
    const GraphViewport viewport(t.MinX, t.MinX + (t.MaxX - t.MinX) * 0.5);
    GraphLayoutEngine().Layout(data, appearance, viewport, ImageSize, 1,
                               GraphScrollBarVisibility::Always);
    for (auto _ : state) {
        GraphLayoutEngine engine;
        auto scene = engine.Layout(data, appearance, viewport, ImageSize, 1,
                                   GraphScrollBarVisibility::Always);
        benchmark::DoNotOptimize(scene.get());
    }
}
BENCHMARK(BM_LayoutCold)->Unit(benchmark::kMillisecond);

void BM_LayoutDevDataSets(benchmark::State &state)
{
    const auto sets = DevDataSets();
    const DataSet &set = sets[static_cast<std::size_t>(state.range(0))];
    state.SetLabel(set.Name.toStdString());
    const auto appearance = DevAppearance();
    GraphLayoutEngine engine;
    const GraphViewport v = DefaultViewport(*set.Data);
    const double pixel = v.TimeSpanDays() / 1000;
    int step = 0;
    for (auto _ : state) {
        const double shift = (++step % 2) * pixel;
        auto scene = engine.Layout(set.Data, appearance,
                                   GraphViewport(v.TimeMin() - shift, v.TimeMax() - shift),
                                   QSize(975, 790), 1, GraphScrollBarVisibility::Always);
        benchmark::DoNotOptimize(scene.get());
    }
}
BENCHMARK(BM_LayoutDevDataSets)->DenseRange(0, 4)->Unit(benchmark::kMillisecond);

// How the series are stroked: all solid, every other one dotted (as a study mixes longitudes
// and latitudes), all dotted, or all dashed.
enum class Strokes { Solid, HalfDotted, Dotted, Dashed };

struct PaintFixture
{
    std::shared_ptr<const GraphData> Data;
    GraphAppearancePtr Appearance;
    GraphScenePtr Scene;
    LayerStack Layers;

    PaintFixture(std::size_t series, Shape shape, Strokes strokes, double dpr)
        : Appearance(DevAppearance())
    {
        const std::size_t n = shape == Shape::FullHeight ? 1000000
                              : shape == Shape::Smooth   ? 2000
                                                         : 20000;
        auto data = ManySeries(series, n, 1, shape);
        if (strokes != Strokes::HalfDotted) {
            const char *style = strokes == Strokes::Solid    ? "Longitude"
                                : strokes == Strokes::Dotted ? "Latitude"
                                                             : "Speed";
            auto copy = std::make_shared<GraphData>(*data);
            auto list = std::make_shared<std::vector<GraphSeries>>(*data->Series);
            for (GraphSeries &s : *list)
                s.StyleKey = style;
            copy->Series = list;
            data = copy;
        }
        Data = data;
        GraphLayoutEngine engine;
        Scene = engine.Layout(Data, Appearance,
                              GraphViewport(Data->TimeAxis().MinX, Data->TimeAxis().MaxX),
                              ImageSize, dpr, GraphScrollBarVisibility::Always);
        Layers.SetScene(Scene, Appearance, Data->Axes.TimeAxis);
    }
};

void BM_PaintAllLayers(benchmark::State &state)
{
    const std::size_t series = static_cast<std::size_t>(state.range(0));
    const auto shape = static_cast<Shape>(state.range(1));
    const auto strokes = static_cast<Strokes>(state.range(2));
    const double dpr = static_cast<double>(state.range(3));
    PaintFixture f(series, shape, strokes, dpr);
    QImage image = MakeImage(ImageSize, dpr);
    std::size_t points = 0;
    for (const auto &e : f.Scene->SeriesPolylines)
        points += e.Geometry->Points().size();
    for (auto _ : state) {
        QPainter painter(&image);
        f.Layers.RenderBase(painter, f.Scene->Background, ImageSize);
    }
    state.counters["points"] = static_cast<double>(points);
}
// series, shape (0 jagged, 1 smooth, 2 full height), strokes (0 solid, 1 every other dotted,
// 2 dotted, 3 dashed), device pixel ratio
BENCHMARK(BM_PaintAllLayers)
    ->Args({20, 1, 0, 1})
    ->Args({20, 1, 1, 1})
    ->Args({20, 1, 0, 2})
    ->Args({20, 0, 0, 1})
    ->Args({8, 2, 0, 1})
    ->Args({8, 2, 1, 1})
    ->Args({8, 2, 2, 1})
    ->Args({8, 2, 3, 1})
    ->Args({8, 2, 0, 2})
    ->Args({8, 2, 2, 2})
    ->Args({8, 2, 3, 2})
    ->Unit(benchmark::kMillisecond)
    // The series are drawn on several threads: the time that counts is the wall's.
    ->UseRealTime();

// The series layer alone on one thread and on the shared threads: what the threads save, and
// the cost of dashes on one thread, where the machine's other load does not blur it; at a
// device pixel ratio of 1 and 2.
void BM_SeriesLayerThreads(benchmark::State &state)
{
    const auto shape = static_cast<Shape>(state.range(0));
    const auto strokes = static_cast<Strokes>(state.range(1));
    const bool threads = state.range(2) != 0;
    const double dpr = static_cast<double>(state.range(3));
    PaintFixture f(shape == Shape::FullHeight ? 8 : 20, shape, strokes, dpr);
    f.Layers.Series.SetPool(threads ? &ForkJoinPool::Shared() : nullptr);
    QImage image = MakeImage(ImageSize, dpr);
    for (auto _ : state) {
        QPainter painter(&image);
        f.Layers.Series.Render(painter);
    }
}
// shape (1 smooth, 2 full height), strokes (as above), threads, device pixel ratio
BENCHMARK(BM_SeriesLayerThreads)
    ->Args({1, 0, 0, 1})
    ->Args({1, 0, 1, 1})
    ->Args({2, 0, 0, 1})
    ->Args({2, 1, 0, 1})
    ->Args({2, 2, 0, 1})
    ->Args({2, 3, 0, 1})
    ->Args({2, 0, 1, 1})
    ->Args({2, 1, 1, 1})
    ->Args({2, 2, 1, 1})
    ->Args({2, 3, 1, 1})
    ->Args({2, 0, 0, 2})
    ->Args({2, 2, 0, 2})
    ->Args({2, 3, 0, 2})
    ->Args({2, 0, 1, 2})
    ->Args({2, 2, 1, 2})
    ->Args({2, 3, 1, 2})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

void BM_HoverRepaint(benchmark::State &state)
{
    PaintFixture f(20, Shape::Smooth, Strokes::Solid, 1);
    QImage base = MakeImage(ImageSize, 1);
    {
        QPainter painter(&base);
        f.Layers.RenderBase(painter, f.Scene->Background, ImageSize);
    }
    QImage target = MakeImage(ImageSize, 1);
    const GraphSeries &s = f.Data->SeriesItems()[3];
    int i = 0;
    for (auto _ : state) {
        const std::size_t index = 500 + static_cast<std::size_t>(++i % 40) * 20;
        f.Layers.Overlay.SetHover(GraphHitResult{s.SeriesId, s.ColorLabel, s.StyleLabel, s.AxisId,
                                                 static_cast<int>(index), (*s.X)[index],
                                                 (*s.Y)[index], s.ColorLabel});
        QPainter painter(&target);
        painter.drawImage(QPointF(0, 0), base);
        f.Layers.Overlay.Render(painter);
    }
}
BENCHMARK(BM_HoverRepaint)->Unit(benchmark::kMicrosecond);

void BM_HitTest(benchmark::State &state)
{
    const auto data = ManySeries(40, 1000000, 4, Shape::Jagged);
    GraphLayoutEngine engine;
    const TimeAxisDefinition &t = data->TimeAxis();
    const auto scene = engine.Layout(data, DevAppearance(), GraphViewport(t.MinX, t.MaxX),
                                     ImageSize, 1, GraphScrollBarVisibility::Always);
    int i = 0;
    for (auto _ : state) {
        const QPointF p(scene->PlotArea.left() + (++i % 997), scene->PlotArea.center().y());
        benchmark::DoNotOptimize(GraphHitTester::HitTest(*data, *scene, p));
    }
}
BENCHMARK(BM_HitTest)->Unit(benchmark::kMicrosecond);

} // namespace

namespace {

// One layer at a time (0 background, 1 axis grid, 2 series, 3 legend, 4 scroll bar), at a
// pixel ratio of 1 or 2, to see where the time of a full paint goes.
void BM_PaintOneLayer(benchmark::State &state)
{
    const auto dpr = static_cast<double>(state.range(1));
    PaintFixture f(20, Shape::Smooth, Strokes::Solid, dpr);
    QImage image = MakeImage(ImageSize, dpr);
    const int layer = static_cast<int>(state.range(0));
    const char *names[] = {"background", "axis grid", "series", "legend", "scroll bar"};
    state.SetLabel(names[layer]);
    for (auto _ : state) {
        QPainter painter(&image);
        switch (layer) {
        case 0:
            painter.fillRect(QRectF(QPointF(0, 0), QSizeF(ImageSize)), f.Scene->Background);
            break;
        case 1:
            f.Layers.AxisGrid.Render(painter);
            break;
        case 2:
            f.Layers.Series.Render(painter);
            break;
        case 3:
            f.Layers.Legend.Render(painter);
            break;
        default:
            f.Layers.ScrollBar.Render(painter);
            break;
        }
    }
}
BENCHMARK(BM_PaintOneLayer)
    ->ArgsProduct({benchmark::CreateDenseRange(0, 4, 1), {1, 2}})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

} // namespace

namespace {

// The developer window's data sets in their default windows, all layers, DPR 1.
void BM_PaintDevDataSets(benchmark::State &state)
{
    const auto sets = DevDataSets();
    const DataSet &set = sets[static_cast<std::size_t>(state.range(0))];
    state.SetLabel(set.Name.toStdString());
    const auto appearance = DevAppearance();
    GraphLayoutEngine engine;
    const QSize size(975, 790);
    const auto scene = engine.Layout(set.Data, appearance, DefaultViewport(*set.Data), size, 1,
                                     GraphScrollBarVisibility::Always);
    LayerStack layers;
    layers.SetScene(scene, appearance, set.Data->Axes.TimeAxis);
    QImage image = MakeImage(size, 1);
    for (auto _ : state) {
        QPainter painter(&image);
        layers.RenderBase(painter, scene->Background, size);
    }
}
BENCHMARK(BM_PaintDevDataSets)->DenseRange(0, 4)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
