#include <Qv.Controls.Graphs.Widgets/GraphControl.h>
#include <Qv.Controls.Graphs/Tests/RenderSupport.h>

#include <QApplication>
#include <QMouseEvent>
#include <QTest>

#include <benchmark/benchmark.h>

#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <map>
#include <new>

using namespace Qv::Controls::Graphs;
using namespace Qv::Controls::Graphs::Layout;
using namespace Qv::Controls::Graphs::Tests;

// Bytes asked of the allocator, so a frame's allocations can be told apart from the samples'.
namespace {
std::atomic<std::size_t> s_AllocatedBytes{0};
}

void *operator new(std::size_t size)
{
    s_AllocatedBytes.fetch_add(size, std::memory_order_relaxed);
    if (void *p = std::malloc(size ? size : 1))
        return p;
    throw std::bad_alloc();
}
void operator delete(void *p) noexcept
{
    std::free(p);
}
void operator delete(void *p, std::size_t) noexcept
{
    std::free(p);
}

namespace {

const QSize WindowSize(1240, 820);
using Clock = std::chrono::steady_clock;

double Milliseconds(Clock::duration d)
{
    return std::chrono::duration<double, std::milli>(d).count();
}

enum class Shape { StudyLike, Dense };

// Hourly samples. Study-like series move a few times up and down across the data, as planets'
// longitudes, latitudes and speeds do; dense ones swing over the whole plot height many times
// per pixel, as the Moon's latitude does over decades. Half of them are dotted, as latitudes
// are drawn.
std::shared_ptr<const GraphData> ManySeries(std::size_t series, std::size_t n,
                                            Shape shape = Shape::StudyLike)
{
    static std::map<std::size_t, SampleArrayPtr> s_Times;
    auto &x = s_Times[n];
    if (!x)
        x = Ramp(n, DevStart, 1.0 / 24);
    std::vector<GraphSeries> list;
    const double cycle = 2 * 3.141592653589793 / static_cast<double>(n);
    for (std::size_t s = 0; s < series; ++s) {
        const double phase = static_cast<double>(s) * 0.7;
        const double turns = 1.0 + static_cast<double>(s % 5);
        auto y = shape == Shape::Dense
                     ? Generate(n, [=](std::size_t i) { return std::sin(i * 0.23 + phase) * 5.1; })
                     : Generate(n, [=](std::size_t i) {
                           return std::sin(i * cycle * turns + phase) * 8
                                  + std::sin(i * cycle * 37 + phase) * 0.5;
                       });
        list.push_back(MakeSeries(QStringLiteral("s%1").arg(s), QString::number(s % 10), "a", x,
                                  std::move(y), s % 2 ? "Longitude" : "Latitude"));
    }
    return MakeData(list, {MakeAxis("a", -10, 10, "Value")}, MakeTimeAxis((*x)[0], (*x)[n - 1]));
}

// A shown control at the benchmark's window size, showing half of the data.
struct ShownControl
{
    GraphControl Control;

    explicit ShownControl(std::shared_ptr<const GraphData> data)
    {
        Control.resize(WindowSize);
        Control.SetAppearance(DevAppearance());
        const TimeAxisDefinition &t = data->TimeAxis();
        Control.SetData(std::move(data));
        Control.SetViewport(
            GraphViewport(t.MinX + (t.MaxX - t.MinX) * 0.25, t.MinX + (t.MaxX - t.MinX) * 0.75));
        Control.show();
        (void)QTest::qWaitForWindowExposed(&Control);
        QCoreApplication::processEvents();
        Control.repaint();
    }

    void Mouse(QEvent::Type type, QPointF at, Qt::MouseButton button, Qt::MouseButtons buttons)
    {
        QMouseEvent event(type, at, Control.mapToGlobal(at), button, buttons, Qt::NoModifier);
        QApplication::sendEvent(&Control, &event);
    }
};

// The same frame without the widget: lay the window out and paint every layer into an image.
struct EngineFrame
{
    GraphLayoutEngine Engine;
    LayerStack Layers;
    QImage Image;

    explicit EngineFrame(double dpr)
        : Image(MakeImage(WindowSize, dpr))
    { }

    void Paint(const std::shared_ptr<const GraphData> &data, const GraphAppearancePtr &appearance,
               const GraphViewport &viewport, double dpr)
    {
        const auto scene = Engine.Layout(data, appearance, viewport, WindowSize, dpr,
                                         GraphScrollBarVisibility::Always);
        Layers.SetScene(scene, appearance, data->Axes.TimeAxis);
        QPainter painter(&Image);
        Layers.Render(painter, scene->Background, WindowSize);
    }
};

// Pan frames: pointer moves during a pan drag, through to the painted widget. Each step pans
// by a few pixels, as a hand does.
void RunPanFrames(benchmark::State &state, const std::shared_ptr<const GraphData> &data)
{
    ShownControl shown(data);
    GraphControl &control = shown.Control;
    const QPointF start = control.Scene()->PlotArea.center();
    shown.Mouse(QEvent::MouseButtonPress, start, Qt::LeftButton, Qt::LeftButton);
    EngineFrame engine(control.devicePixelRatioF());

    int step = 0;
    Clock::duration widgetTime{}, engineTime{};
    std::size_t bytes = 0;
    for (auto _ : state) {
        const QPointF at = start + QPointF((++step % 60) * 3 - 90, 0);
        const std::size_t allocatedBefore = s_AllocatedBytes.load();
        const auto t0 = Clock::now();
        shown.Mouse(QEvent::MouseMove, at, Qt::NoButton, Qt::LeftButton);
        control.repaint();
        const auto t1 = Clock::now();
        bytes = std::max(bytes, s_AllocatedBytes.load() - allocatedBefore);
        state.PauseTiming();
        const auto e0 = Clock::now();
        engine.Paint(data, control.Appearance(), *control.Viewport(), control.devicePixelRatioF());
        engineTime += Clock::now() - e0;
        widgetTime += t1 - t0;
        state.ResumeTiming();
    }
    shown.Mouse(QEvent::MouseButtonRelease, start, Qt::LeftButton, {});
    const double n = static_cast<double>(state.iterations());
    state.counters["widget_ms"] = Milliseconds(widgetTime) / n;
    state.counters["engine_ms"] = Milliseconds(engineTime) / n;
    state.counters["ratio"] = Milliseconds(widgetTime) / Milliseconds(engineTime);
    state.counters["max_frame_alloc_kB"] = static_cast<double>(bytes) / 1024;
}

void BM_PanFrame(benchmark::State &state)
{
    const auto series = static_cast<std::size_t>(state.range(0));
    const auto samples = static_cast<std::size_t>(state.range(1));
    const auto shape = static_cast<Shape>(state.range(2));
    RunPanFrames(state, ManySeries(series, samples, shape));
}
// series, samples, shape (0 study-like, 1 dense)
BENCHMARK(BM_PanFrame)
    ->Args({20, 1000000, 0})
    ->Args({40, 1000000, 0})
    ->Args({8, 1000000, 1})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

// What a frame allocates must not grow with the samples behind it.
BENCHMARK(BM_PanFrame)
    ->Args({20, 100000, 0})
    ->Args({20, 10000000, 0})
    ->Iterations(20)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

// The developer window's data sets, panned through the widget.
void BM_PanFrameDevDataSets(benchmark::State &state)
{
    const auto sets = DevDataSets();
    const DataSet &set = sets[static_cast<std::size_t>(state.range(0))];
    state.SetLabel(set.Name.toStdString());
    RunPanFrames(state, set.Data);
}
BENCHMARK(BM_PanFrameDevDataSets)->DenseRange(0, 4)->Unit(benchmark::kMillisecond)->UseRealTime();

// Counts the paints of a widget.
class PaintCounter final : public QObject
{
public:
    int Paints = 0;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Paint)
            ++Paints;
        return QObject::eventFilter(watched, event);
    }
};

// A hover frame: a pointer move from sample to sample, through to the painted widget. The frame
// is painted when Qt's next update comes, as on screen, and only where the read-out was and is;
// the time waited for it is not work, so CPU time is reported.
void BM_HoverFrame(benchmark::State &state)
{
    const auto data = ManySeries(20, 100000);
    ShownControl shown(data);
    GraphControl &control = shown.Control;
    const QRectF plot = control.Scene()->PlotArea;
    PaintCounter counter;
    control.installEventFilter(&counter);
    const GraphSeries &s = data->SeriesItems()[3];
    const auto *axis = control.Scene()->FindValueAxis(s.AxisId);
    const std::size_t first = static_cast<std::size_t>(data->SeriesItems()[0].Count() * 0.3);
    int i = 0;
    for (auto _ : state) {
        const std::size_t index = first + static_cast<std::size_t>(++i % 40) * 200;
        const QPointF at(control.Scene()->XFromTime((*s.X)[index]),
                         axis->YFromValue((*s.Y)[index], plot));
        const int paints = counter.Paints;
        shown.Mouse(QEvent::MouseMove, at, Qt::NoButton, Qt::NoButton);
        while (counter.Paints == paints)
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    }
    state.counters["layouts"] = static_cast<double>(control.LayoutCount());
}
BENCHMARK(BM_HoverFrame)->Unit(benchmark::kMillisecond);

} // namespace
