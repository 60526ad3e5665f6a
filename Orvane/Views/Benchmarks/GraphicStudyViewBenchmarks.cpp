#include <Orvane/ViewModels/GraphicEphemeridesStudyViewModel.h>
#include <Orvane/ViewModels/Tests/StudyKindsFixture.h>
#include <Orvane/Views/GraphicEphemeridesStudyView.h>
#include <Qv.Controls.Graphs.Widgets/GraphControl.h>
#include <Qv.TestSupport/AsyncTest.h>

#include <QApplication>
#include <QMouseEvent>
#include <QTest>

#include <benchmark/benchmark.h>

#include <chrono>

namespace {

using Orvane::ViewModels::GraphicEphemeridesStudyViewModel;
using Orvane::ViewModels::Tests::StudyKindsFixture;
using Qv::Controls::Graphs::GraphControl;
using Clock = std::chrono::steady_clock;

const QSize ViewSize(1440, 900);
constexpr int Bodies = 10; // the Sun to Pluto

double Milliseconds(Clock::duration d)
{
    return std::chrono::duration<double, std::milli>(d).count();
}

// A graphic ephemeris study of the Sun to Pluto, daily over a century, with longitudes and
// speeds, run once; its view shown at a desktop size.
struct CenturyStudy
{
    StudyKindsFixture Fixture;
    std::shared_ptr<Orvane::Models::GraphicEphemeridesStudy> Model;
    std::unique_ptr<GraphicEphemeridesStudyViewModel> Study;
    std::shared_ptr<const Qv::RecordGenerators::EphemerisSeriesSet> Series;
    Orvane::Views::GraphicEphemeridesStudyView View;

    CenturyStudy()
    {
        Model = std::make_shared<Orvane::Models::GraphicEphemeridesStudy>(
            QStringLiteral("Century"), Orvane::ViewModels::Tests::NewYork(),
            Qv::SwissEphemeris::ZodiacSystem::Tropical,
            Qv::SwissEphemeris::CoordinateOrigin::Geocentric,
            Qv::SwissEphemeris::ReferencePlane::Ecliptic, Qv::Platform::DateTime(1950, 1, 1),
            Qv::Platform::DateTime(2050, 1, 1));
        Study = std::make_unique<GraphicEphemeridesStudyViewModel>(Model, Fixture.Fakes.Bundle());
        std::vector<int> bodies;
        for (int body = 0; body < Bodies; ++body)
            bodies.push_back(body);
        Orvane::ViewModels::Tests::TickOnly(*Study->Bodies(), bodies);
        Study->Metrics()->Items()->At(3)->SetIsSelected(true); // Speed beside Longitude
        Qv::TestSupport::RunUntilDone(Study->GenerateCmd()->ExecuteAsync(), nullptr,
                                      std::chrono::minutes(10));
        Series = Model->Series();
        View.resize(ViewSize);
        View.SetDataContext(Study.get());
        View.show();
        (void)QTest::qWaitForWindowExposed(&View);
        QCoreApplication::processEvents();
        Graph().repaint();
    }
    ~CenturyStudy() { Study->Dispose(); }

    GraphControl &Graph() const { return *View.GraphControlElement(); }
    std::size_t SeriesCount() const { return Graph().Data()->SeriesItems().size(); }
    std::size_t SampleCount() const { return Series ? Series->JulianDays().size() : 0; }

    void Mouse(QEvent::Type type, QPointF at, Qt::MouseButton button, Qt::MouseButtons buttons)
    {
        QMouseEvent event(type, at, Graph().mapToGlobal(at), button, buttons, Qt::NoModifier);
        QApplication::sendEvent(&Graph(), &event);
    }
};

CenturyStudy &Century()
{
    static CenturyStudy s_Study;
    return s_Study;
}

// A run has just completed: its series are new (no decimation of them is cached yet), the
// study turns them into graph data and the window back to its default, and the graph paints.
void BM_RunCompleteToFirstPaintedGraph(benchmark::State &state)
{
    CenturyStudy &century = Century();
    Clock::duration total{};
    for (auto _ : state) {
        state.PauseTiming();
        century.Model->SetSeries(
            std::make_shared<const Qv::RecordGenerators::EphemerisSeriesSet>(*century.Series));
        state.ResumeTiming();
        const auto start = Clock::now();
        century.Study->Lifecycle()->RebuildDataAndResetViewport();
        century.Graph().repaint();
        total += Clock::now() - start;
    }
    state.counters["series"] = double(century.SeriesCount());
    state.counters["samples"] = double(century.SampleCount());
    state.counters["first_paint_ms"] = Milliseconds(total) / double(state.iterations());
}
BENCHMARK(BM_RunCompleteToFirstPaintedGraph)
    ->Iterations(10)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

// Pointer moves of a pan over the century's graph, through to the painted view.
void BM_PanFrame(benchmark::State &state)
{
    CenturyStudy &century = Century();
    const QPointF start = century.Graph().Scene()->PlotArea.center();
    century.Mouse(QEvent::MouseButtonPress, start, Qt::LeftButton, Qt::LeftButton);
    int step = 0;
    for (auto _ : state) {
        const QPointF at = start + QPointF((++step % 60) * 3 - 90, 0);
        century.Mouse(QEvent::MouseMove, at, Qt::NoButton, Qt::LeftButton);
        century.Graph().repaint();
    }
    century.Mouse(QEvent::MouseButtonRelease, start, Qt::LeftButton, {});
    state.counters["series"] = double(century.SeriesCount());
}
BENCHMARK(BM_PanFrame)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
