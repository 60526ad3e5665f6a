// How the study view models carry a run's records to the grid: hand-over speed against the
// generation of the same records, the event loop's responsiveness while a large run is
// delivered, the memory the view model adds per record, and how fast a cancel ends a run.

#include <Qv.Controls.SwissEph/TestSupport/StudyServicesFakes.h>
#include <Qv.Controls.SwissEph/ViewModels/EphemeridesStudyViewModelBase.h>
#include <Qv.Platform/ObservableListModel.h>
#include <Qv.RecordGenerators/TestSupport/ScriptedEphemeridesStudy.h>
#include <Qv.SwissEphemeris/Ephemeris.h>
#include <Qv.SwissEphemeris/EphemerisBodies.h>
#include <Qv.SwissEphemeris/SwissEphemerisThreadPool.h>
#include <Qv.TestSupport/AsyncTest.h>

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QTimer>

#include <benchmark/benchmark.h>

#include <malloc.h>
#include <time.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <functional>
#include <vector>

using namespace Qv::Controls::SwissEph::ViewModels;
using namespace Qv::SwissEphemeris;
using Qv::Platform::DateTime;
using Qv::RecordGenerators::Records::RecordList;
using Qv::RecordGenerators::Studies::EphemeridesStudy;

namespace {

using Clock = std::chrono::steady_clock;

// Sun to Pluto: ten bodies, fifty metric columns.
std::vector<int> SunToPluto()
{
    return {0, 1, 2, 3, 4, 5, 6, 7, 8, 9};
}
// The probe of the event loop's lateness fires this often.
constexpr int ProbeIntervalMs = 5;
// The longest a UI task may take.
constexpr double FrameMs = 16.0;

class TableStudy final : public EphemeridesStudyViewModelBase
{
    Q_OBJECT

public:
    TableStudy(std::shared_ptr<Qv::RecordGenerators::Studies::EphemeridesStudy> model,
               std::shared_ptr<ViewModelServices> services)
        : EphemeridesStudyViewModelBase(std::move(model), std::move(services))
    { }
};

// A real study model that notes when its computation on the pool has ended.
class TimedStudy final : public EphemeridesStudy
{
public:
    TimedStudy(const DateTime &start, const DateTime &end, const std::vector<int> &bodies,
               Qv::SwissEphemeris::TimeUnit unit = Qv::SwissEphemeris::TimeUnit::Days)
        : EphemeridesStudy(
            QStringLiteral("Bench"),
            std::make_shared<Qv::SwissEphemeris::Location>(
                QStringLiteral("Greenwich"), QStringLiteral("UTC"), 51.48, 0.0, 150.0),
            Qv::SwissEphemeris::ZodiacSystem::Tropical,
            Qv::SwissEphemeris::CoordinateOrigin::Geocentric,
            Qv::SwissEphemeris::ReferencePlane::Ecliptic, start, end)
    {
        const GeoEphemerisBodies geo;
        for (int number : bodies)
            Bodies().push_back(geo.GetBody(number));
        SetTimeUnit(unit);
    }

    QFuture<void> GenerateRecords(Qv::RecordGenerators::Base::ProgressReporter progress,
                                  std::stop_token cancellation,
                                  const Qv::Platform::Culture &culture) override
    {
        Started = Clock::now();
        return EphemeridesStudy::GenerateRecords(std::move(progress), std::move(cancellation),
                                                 culture)
            .then([this] { Computed.store(Clock::now().time_since_epoch().count()); });
    }

    Clock::time_point Started;
    std::atomic<Clock::rep> Computed{0};
};

// Records made once and shared by every run that hands them over.
const RecordList &Prepared(int count)
{
    static RecordList records;
    if (int(records.size()) < count)
        records = Qv::TestSupport::ScriptedEphemeridesStudy::MakeRecords(count, 1);
    static RecordList head;
    head.assign(records.begin(), records.begin() + count);
    return head;
}

// A model whose next run hands over that many prepared records once released.
std::shared_ptr<Qv::TestSupport::ScriptedEphemeridesStudy> HeldModel(int count)
{
    auto model = std::make_shared<Qv::TestSupport::ScriptedEphemeridesStudy>();
    model->Bodies().push_back(GeoEphemerisBodies().GetBody(0));
    model->NextRun.Prepared = Prepared(count);
    model->NextRun.Hold = true;
    return model;
}

double Milliseconds(Clock::duration d)
{
    return std::chrono::duration<double, std::milli>(d).count();
}

// The CPU time of the calling thread: what a UI task costs, without the time the shared machine
// gives to others meanwhile.
double ThreadCpuMs()
{
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return double(now.tv_sec) * 1000 + double(now.tv_nsec) / 1e6;
}

double Percentile(std::vector<double> values, double p)
{
    if (values.empty())
        return 0;
    std::sort(values.begin(), values.end());
    return values[std::min(values.size() - 1, std::size_t(p * double(values.size())))];
}

// Samples how late a 5 ms timer fires while the loop runs.
class LatenessProbe
{
public:
    LatenessProbe()
    {
        m_Timer.setTimerType(Qt::PreciseTimer);
        m_Timer.setInterval(ProbeIntervalMs);
        QObject::connect(&m_Timer, &QTimer::timeout, &m_Timer, [this] {
            const auto now = Clock::now();
            Samples.push_back(Milliseconds(now - m_Last) - ProbeIntervalMs);
            m_Last = now;
        });
    }
    void Start()
    {
        Samples.clear();
        m_Last = Clock::now();
        m_Timer.start();
    }
    void Stop() { m_Timer.stop(); }

    std::vector<double> Samples;

private:
    QTimer m_Timer;
    Clock::time_point m_Last;
};

// A study view model over the model, its records shown by a list model as a grid would.
struct Harness
{
    explicit Harness(std::shared_ptr<EphemeridesStudy> model)
        : Model(std::move(model))
        , View(Model, Fakes.Bundle())
        , Rows(Qv::Platform::MakeListModel(View.Records(),
                                           [](const GeneratorStudyViewModel::RecordPtr &record) {
                                               return record->DateTime().ToIsoString();
                                           }))
    { }
    ~Harness() { delete Rows; }

    void Run()
    {
        Qv::TestSupport::RunUntilDone(View.GenerateCmd()->ExecuteAsync(), nullptr,
                                      std::chrono::minutes(10));
    }

    Qv::TestSupport::StudyServicesFakes Fakes;
    std::shared_ptr<EphemeridesStudy> Model;
    TableStudy View;
    QAbstractItemModel *Rows;
};

struct Figures
{
    double DeliveryRate = 0;
    double DeliveryShare = 0;
    double MaxBatchMs = 0;
    double IdleP99 = 0;
    double RunP99 = 0;
    int ProgressUpdates = 0;
    double BytesPerRecord = 0;
    double CancelMs = 0;
} g_Figures;

// Records already made, handed over by a model that computes nothing: the rate at which they
// reach the view model and a list model, yields to the event loop included.
void Delivery(benchmark::State &state)
{
    const int count = int(state.range(0));
    for (auto _ : state) {
        auto model = HeldModel(count);
        Harness harness(model);
        auto run = Qv::TestSupport::TaskProbe<void>(harness.View.GenerateCmd()->ExecuteAsync());
        Qv::TestSupport::ProcessPendingEvents();
        model->Release();
        // From the end of the computation to the results in the grid's model.
        const auto start = Clock::now();
        run.Wait();
        const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
        state.SetIterationTime(seconds);
        g_Figures.DeliveryRate = std::max(g_Figures.DeliveryRate, count / seconds);
    }
    state.counters["records/s"]
        = benchmark::Counter(double(count), benchmark::Counter::kIsIterationInvariantRate);
}

// A real run of Sun to Pluto, daily, over 30 years: the hand-over against the computation.
void DeliveryShareOfARealRun(benchmark::State &state)
{
    for (auto _ : state) {
        auto model = std::make_shared<TimedStudy>(DateTime(1990, 1, 1), DateTime(2020, 1, 1),
                                                  SunToPluto());
        Harness harness(model);
        harness.Run();
        const auto ended = Clock::now();
        const Clock::time_point computed{Clock::duration(model->Computed.load())};
        const double generation = Milliseconds(computed - model->Started);
        const double delivery = Milliseconds(ended - computed);
        state.SetIterationTime((generation + delivery) / 1000);
        state.counters["records"] = double(harness.View.Records()->Count());
        state.counters["generation ms"] = generation;
        state.counters["hand-over ms"] = delivery;
        g_Figures.DeliveryShare = delivery / generation;
    }
}

// A real run of 100,000 daily records in 50 columns: the longest batch, the event loop's
// lateness against its idle lateness, and the progress updates.
void ResponsivenessDuringALargeRun(benchmark::State &state)
{
    for (auto _ : state) {
        const DateTime start(1800, 1, 1);
        auto model = std::make_shared<TimedStudy>(
            start, start.AddTicks(100000 * DateTime::TicksPerDay), SunToPluto());
        Harness harness(model);

        LatenessProbe probe;
        probe.Start();
        QElapsedTimer idle;
        idle.start();
        while (idle.elapsed() < 1000)
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
        const double idleP99 = Percentile(probe.Samples, 0.99);

        double batchStart = 0;
        double longest = 0;
        // Around every receiver of the results: the first and the last to hear of a batch.
        QObject::connect(harness.View.Records(), &Qv::Platform::ObservableListBase::AboutToChange,
                         &harness.View, [&] { batchStart = ThreadCpuMs(); });
        QObject::connect(harness.View.Records(), &Qv::Platform::ObservableListBase::Changed,
                         &harness.View,
                         [&] { longest = std::max(longest, ThreadCpuMs() - batchStart); });
        // Progress while the run is under way; the reset to 0 at its end is none.
        int updates = 0;
        QObject::connect(&harness.View, &EphemerisGeneratorStudyViewModel::PercentCompleteChanged,
                         &harness.View, [&] {
                             if (harness.View.IsRunning() && harness.View.PercentComplete() > 0)
                                 ++updates;
                         });

        probe.Start();
        const auto began = Clock::now();
        harness.Run();
        state.SetIterationTime(std::chrono::duration<double>(Clock::now() - began).count());
        probe.Stop();
        g_Figures.IdleP99 = idleP99;
        g_Figures.RunP99 = Percentile(probe.Samples, 0.99);
        g_Figures.MaxBatchMs = longest;
        g_Figures.ProgressUpdates = updates;
        state.counters["records"] = double(harness.View.Records()->Count());
        state.counters["longest batch cpu ms"] = longest;
        state.counters["lateness p99 ms"] = g_Figures.RunP99;
        state.counters["idle p99 ms"] = idleP99;
        state.counters["progress updates"] = updates;
    }
}

std::size_t AllocatedBytes()
{
    malloc_trim(0);
    const auto info = mallinfo2();
    return info.uordblks + info.hblkhd;
}

// The memory a run adds per record beyond the records and the model's own list.
void MemoryPerRecord(benchmark::State &state)
{
    const int count = 200000;
    for (auto _ : state) {
        auto model = HeldModel(count);
        Harness harness(model);
        auto run = Qv::TestSupport::TaskProbe<void>(harness.View.GenerateCmd()->ExecuteAsync());
        Qv::TestSupport::ProcessPendingEvents();
        // The records come into being here, in the model's list.
        model->Release();
        const std::size_t before = AllocatedBytes();
        run.Wait();
        const std::size_t after = AllocatedBytes();
        state.SetIterationTime(0.001);
        g_Figures.BytesPerRecord = (double(after) - double(before)) / count;
        state.counters["bytes/record"] = g_Figures.BytesPerRecord;
    }
}

// A long real run (hourly over two centuries) cancelled once it is under way.
void CancelLatency(benchmark::State &state)
{
    for (auto _ : state) {
        auto model = std::make_shared<TimedStudy>(DateTime(1900, 1, 1), DateTime(2100, 1, 1),
                                                  std::vector<int>{0, 1},
                                                  Qv::SwissEphemeris::TimeUnit::Hours);
        Harness harness(model);
        auto run = Qv::TestSupport::TaskProbe<void>(harness.View.GenerateCmd()->ExecuteAsync());
        QElapsedTimer waited;
        waited.start();
        while (harness.View.PercentComplete() < 5 && waited.elapsed() < 3000)
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 10);
        const int percent = harness.View.PercentComplete();
        const auto cancelled = Clock::now();
        harness.View.CancelGenerationCmd()->Execute();
        while (harness.View.IsRunning())
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 1);
        g_Figures.CancelMs = Milliseconds(Clock::now() - cancelled);
        run.Wait();
        state.SetIterationTime(g_Figures.CancelMs / 1000);
        state.counters["cancel ms"] = g_Figures.CancelMs;
        state.counters["percent when cancelled"] = percent;
        if (harness.Fakes.Activity->Log.back() != QStringLiteral("transient: Generation Canceled"))
            state.SkipWithError("the run did not end as cancelled");
    }
}

BENCHMARK(Delivery)->Arg(100000)->Arg(1000000)->Iterations(3)->UseManualTime()->Unit(
    benchmark::kMillisecond);
BENCHMARK(DeliveryShareOfARealRun)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(ResponsivenessDuringALargeRun)
    ->Iterations(1)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK(MemoryPerRecord)->Iterations(1)->UseManualTime();
BENCHMARK(CancelLatency)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace

// Prints each figure beside its target; a ratio form missed by more than half again fails the run.
int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    mallopt(M_ARENA_MAX, 1);
    QCoreApplication app(argc, argv);
    Ephemeris::Initialize(
        QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("Ephemerides")));
    SwissEphemerisThreadPool::InitializeAsync(2).waitForFinished();
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    SwissEphemerisThreadPool::Shutdown();

    const Figures &f = g_Figures;
    std::printf("hand-over %.0f records/s (target 1,000,000)\n", f.DeliveryRate);
    std::printf("hand-over %.1f %% of the generation time (target 10 %%)\n", 100 * f.DeliveryShare);
    std::printf(
        "longest batch %.2f ms of CPU (target %.0f); lateness p99 %.2f ms, idle p99 %.2f ms "
        "(target idle + %.0f); %d progress updates (target 99 at most)\n",
        f.MaxBatchMs, FrameMs, f.RunP99, f.IdleP99, FrameMs, f.ProgressUpdates);
    std::printf("%.1f bytes per record (target 48)\n", f.BytesPerRecord);
    std::printf("cancel to \"Generation Canceled\" %.1f ms (target 250)\n", f.CancelMs);

    constexpr double Slack = 1.5;
    bool held = true;
    if (f.DeliveryShare > 0 && f.DeliveryShare > 0.10 * Slack)
        held = false;
    if (f.RunP99 > Slack * (f.IdleP99 + FrameMs))
        held = false;
    if (f.ProgressUpdates > 99 || f.MaxBatchMs > Slack * FrameMs)
        held = false;
    if (f.BytesPerRecord > 48 * Slack)
        held = false;
    if (!held)
        std::printf("a target was missed by more than %.1f times\n", Slack);
    return held ? 0 : 1;
}

#include "StudyRunBenchmarks.moc"
