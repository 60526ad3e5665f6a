// Throughput of a century of daily ephemeris records against the bare native position calls the
// same study needs, and the memory a record takes.

#include <Qv.RecordGenerators/Studies/EphemeridesStudy.h>
#include <Qv.SwissEphemeris/Ephemeris.h>
#include <Qv.SwissEphemeris/EphemerisBodies.h>
#include <Qv.SwissEphemeris/EphemerisFactory.h>
#include <Qv.SwissEphemeris/SwissEphemerisThreadPool.h>
#include <Qv.SwissEphemerisLibrary/Compute.h>

#include <QCoreApplication>
#include <QDir>
#include <QThreadPool>

#include <benchmark/benchmark.h>

#include <malloc.h>
#include <time.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <string>

using namespace Qv::SwissEphemeris;
using Qv::Platform::Culture;
using Qv::Platform::DateTime;
using Qv::RecordGenerators::Studies::EphemeridesStudy;

namespace {

// Sun to Pluto and the mean node.
constexpr std::array<int, 11> BodyNumbers{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10};
const DateTime Start(1950, 1, 1);
const DateTime End(2050, 1, 1);

double g_StudyRate = 0;
double g_BareRate = 0;
double g_EngineRate = 0;
double g_BytesPerRecord = 0;

std::unique_ptr<EphemeridesStudy> MakeStudy()
{
    auto study = std::make_unique<EphemeridesStudy>(
        QStringLiteral("Century"),
        std::make_shared<Location>(QStringLiteral("Greenwich"), QStringLiteral("Europe/London"),
                                   51.48, 0.0, 150.0),
        ZodiacSystem::Tropical, CoordinateOrigin::Geocentric, ReferencePlane::Ecliptic, Start, End);
    const GeoEphemerisBodies bodies;
    for (int nbr : BodyNumbers)
        study->Bodies().push_back(bodies.GetBody(nbr));
    study->SetMetrics({EphemerisMetric::Longitude, EphemerisMetric::SignPosition,
                       EphemerisMetric::Latitude, EphemerisMetric::Distance,
                       EphemerisMetric::Speed});
    return study;
}

// CPU seconds of the whole process: the work runs on a pool worker while the benchmark's thread
// waits, and on a shared machine wall-clock time mostly measures the neighbours.
double ProcessCpuSeconds()
{
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return double(now.tv_sec) + double(now.tv_nsec) * 1e-9;
}

// Bytes in use once the continuations of earlier runs, which may still hold their lists, have
// ended on Qt's pool.
std::size_t AllocatedBytes()
{
    QThreadPool::globalInstance()->waitForDone();
    malloc_trim(0);
    return mallinfo2().uordblks;
}

void StudyGeneration(benchmark::State &state)
{
    std::size_t records = 0;
    double bytes = 0;
    for (auto _ : state) {
        auto study = MakeStudy();
        const std::size_t before = AllocatedBytes();
        const double start = ProcessCpuSeconds();
        study->GenerateRecords(nullptr, {}, Culture::Invariant()).waitForFinished();
        state.SetIterationTime(ProcessCpuSeconds() - start);
        records = study->Records().size();
        bytes = double(AllocatedBytes()) - double(before);
        study.reset();
    }
    state.counters["records/s"]
        = benchmark::Counter(double(records), benchmark::Counter::kIsIterationInvariantRate);
    g_BytesPerRecord = bytes / double(records);
    state.counters["bytes/record"] = g_BytesPerRecord;
    state.counters["values/record"] = double(BodyNumbers.size() * 5);
}

// The native calls of the same steps and bodies with the same flags, on a pool worker like the
// study, with nothing else around them.
void BareNativeLoop(benchmark::State &state)
{
    const auto ephemeris = EphemerisFactory::Build(
        ZodiacSystem::Tropical, CoordinateOrigin::Geocentric, ReferencePlane::Ecliptic);
    const double first = DateTimeUTC(1950, 1, 1, 0, 0, 0.0).JulianDayNbr();
    const double last = DateTimeUTC(2050, 1, 1, 0, 0, 0.0).JulianDayNbr();
    std::size_t steps = 0;
    for (auto _ : state) {
        const double start = ProcessCpuSeconds();
        SwissEphemerisThreadPool::RunAsync([&] {
            std::string error(Qv::SwissEphemerisLibrary::Compute::ErrorTextCapacity, '\0');
            std::array<double, 6> xx{};
            double sum = 0;
            steps = 0;
            for (double t = first; t < last; t += 1.0, ++steps) {
                for (int body : BodyNumbers) {
                    Qv::SwissEphemerisLibrary::Compute::swe_calc_ut_ptr(
                        t, body, ephemeris->BodyCalculationFlagFor(body), xx, error);
                    sum += xx[0];
                }
            }
            benchmark::DoNotOptimize(sum);
        }).waitForFinished();
        state.SetIterationTime(ProcessCpuSeconds() - start);
    }
    state.counters["records/s"]
        = benchmark::Counter(double(steps), benchmark::Counter::kIsIterationInvariantRate);
}

// The engine's own position calls for the same steps (solar-disk and station handling
// included), without dates, records or texts: what the study adds is the gap to this one.
void EnginePositionLoop(benchmark::State &state)
{
    std::shared_ptr<IEphemeris> ephemeris = EphemerisFactory::Build(
        ZodiacSystem::Tropical, CoordinateOrigin::Geocentric, ReferencePlane::Ecliptic);
    const Location location(QStringLiteral("Greenwich"), QStringLiteral("Europe/London"), 51.48,
                            0.0, 150.0);
    const double first = DateTimeUTC(1950, 1, 1, 0, 0, 0.0).JulianDayNbr();
    const double last = DateTimeUTC(2050, 1, 1, 0, 0, 0.0).JulianDayNbr();
    std::size_t steps = 0;
    for (auto _ : state) {
        const double start = ProcessCpuSeconds();
        SwissEphemerisThreadPool::RunAsync([&] {
            double sum = 0;
            steps = 0;
            for (double t = first; t < last; t += 1.0, ++steps) {
                for (int body : BodyNumbers)
                    sum += ephemeris->GetBodyPos(body, t, location).Longitude();
            }
            benchmark::DoNotOptimize(sum);
        }).waitForFinished();
        state.SetIterationTime(ProcessCpuSeconds() - start);
    }
    state.counters["records/s"]
        = benchmark::Counter(double(steps), benchmark::Counter::kIsIterationInvariantRate);
}

// Keeps the best rate each benchmark reached, for the ratio printed at the end.
class RateReporter final : public benchmark::ConsoleReporter
{
public:
    void ReportRuns(const std::vector<Run> &runs) override
    {
        ConsoleReporter::ReportRuns(runs);
        for (const Run &run : runs) {
            const auto found = run.counters.find("records/s");
            if (found == run.counters.end() || run.run_type != Run::RT_Iteration)
                continue;
            const std::string name = run.benchmark_name();
            double &best = name.find("Bare") != std::string::npos     ? g_BareRate
                           : name.find("Engine") != std::string::npos ? g_EngineRate
                                                                      : g_StudyRate;
            best = std::max(best, double(found->second));
        }
    }
};

} // namespace

// Rates are per CPU second of the process (see ProcessCpuSeconds). Each case is repeated and its
// best run kept.
BENCHMARK(BareNativeLoop)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1)
    ->Repetitions(5)
    ->UseManualTime();
BENCHMARK(EnginePositionLoop)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1)
    ->Repetitions(5)
    ->UseManualTime();
BENCHMARK(StudyGeneration)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1)
    ->Repetitions(5)
    ->UseManualTime();

int main(int argc, char **argv)
{
    // One heap for every thread, so the main arena's figures count the records the workers make.
    mallopt(M_ARENA_MAX, 1);
    QCoreApplication app(argc, argv);
    Ephemeris::Initialize(
        QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("Ephemerides")));
    SwissEphemerisThreadPool::InitializeAsync(2).waitForFinished();
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    RateReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    if (g_BareRate > 0 && g_StudyRate > 0)
        std::printf("generation %.0f records/s, bare native loop %.0f steps/s, ratio %.3f "
                    "(target 0.85); %.0f bytes per record at %zu values (target 2048)\n",
                    g_StudyRate, g_BareRate, g_StudyRate / g_BareRate, g_BytesPerRecord,
                    BodyNumbers.size() * 5);
    if (g_EngineRate > 0 && g_StudyRate > 0)
        std::printf("engine position loop %.0f steps/s; generation reaches %.3f of it\n",
                    g_EngineRate, g_StudyRate / g_EngineRate);
    SwissEphemerisThreadPool::Shutdown();
    return 0;
}
