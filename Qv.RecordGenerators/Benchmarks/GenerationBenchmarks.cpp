// Throughput of a century of daily ephemeris records on one worker against the bare native
// position calls the same study needs, the speed-up when the run is split over every worker of
// the pool, and the memory a record takes.

#include "CenturyStudy.h"

#include <Qv.Platform/MemoryBlock.h>
#include <Qv.RecordGenerators/Base/SteppingRecordGeneratorBase.h>
#include <Qv.RecordGenerators/Studies/EphemeridesStudy.h>
#include <Qv.SwissEphemeris/Ephemeris.h>
#include <Qv.SwissEphemeris/EphemerisBodies.h>
#include <Qv.SwissEphemeris/EphemerisFactory.h>
#include <Qv.SwissEphemeris/SwissEphemerisThreadPool.h>
#include <Qv.SwissEphemerisLibrary/Compute.h>

#include <QCoreApplication>
#include <QDir>
#include <QThread>
#include <QThreadPool>

#include <benchmark/benchmark.h>

#include <malloc.h>
#include <time.h>

#include <algorithm>
#include <array>
#include <charconv>
#include <cstdio>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

using namespace Qv::SwissEphemeris;
using Qv::Platform::Culture;
using Qv::Platform::DateTime;
using Qv::RecordGenerators::Base::SteppingRecordGeneratorBase;
using Qv::RecordGenerators::Studies::EphemeridesStudy;

namespace {

using CenturyStudy::BodyNumbers;
using CenturyStudy::StartYear;
int g_Years = CenturyStudy::Years;

double g_BytesPerRecord = 0;

std::unique_ptr<EphemeridesStudy> MakeStudy()
{
    return CenturyStudy::Make(g_Years);
}

// CPU seconds of the whole process: the work runs on a pool worker while the benchmark's thread
// waits, and on a shared machine wall-clock time mostly measures the neighbours.
double ProcessCpuSeconds()
{
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return double(now.tv_sec) + double(now.tv_nsec) * 1e-9;
}

// Bytes in use, on the heap and in the blocks that hold record values, once the continuations of
// earlier runs, which may still hold their lists, have ended on Qt's pool.
std::size_t AllocatedBytes()
{
    QThreadPool::globalInstance()->waitForDone();
    malloc_trim(0);
    return mallinfo2().uordblks + Qv::Platform::MemoryBlock::BytesInUse();
}

double WallSeconds()
{
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return double(now.tv_sec) + double(now.tv_nsec) * 1e-9;
}

// The figures of each round, in round order.
std::vector<double> g_BareRates;
std::vector<double> g_EngineRates;
std::vector<double> g_OneWorkerRates;
std::vector<double> g_OneWorkerWall;
std::vector<double> g_AllWorkersWall;
std::vector<double> g_OneWorkerCpu;
std::vector<double> g_AllWorkersCpu;
double g_AllWorkersBytesPerRecord = 0;

// Generates the study once; its CPU and wall seconds, records and the bytes they hold.
struct Generated
{
    double CpuSeconds = 0;
    double WallSeconds = 0;
    std::size_t Records = 0;
    double Bytes = 0;
};

Generated GenerateOnce()
{
    auto study = MakeStudy();
    const std::size_t before = AllocatedBytes();
    const double cpu = ProcessCpuSeconds();
    const double wall = WallSeconds();
    study->GenerateRecords(nullptr, {}, Culture::Invariant()).waitForFinished();
    Generated generated{ProcessCpuSeconds() - cpu, WallSeconds() - wall, study->Records().size(),
                        0};
    generated.Bytes = double(AllocatedBytes()) - double(before);
    // The future that handed the records over may hold them a moment longer, on the thread that
    // completed it; the next run's figures must not see them go.
    const std::weak_ptr<const Qv::RecordGenerators::Records::Record> last
        = study->Records().empty() ? nullptr : study->Records().back();
    study.reset();
    while (!last.expired())
        QThread::msleep(1);
    return generated;
}

// The study on one worker, timed in CPU seconds of the process against the bare loop below
// (the wall time is kept for the speed-up of the split run).
void StudyGeneration(benchmark::State &state)
{
    SteppingRecordGeneratorBase::SetBlockPolicy(
        SteppingRecordGeneratorBase::BlockPolicy{.MaxBlocks = 1});
    Generated generated;
    for (auto _ : state) {
        generated = GenerateOnce();
        state.SetIterationTime(generated.CpuSeconds);
    }
    SteppingRecordGeneratorBase::SetBlockPolicy(std::nullopt);
    const double rate = double(generated.Records) / generated.CpuSeconds;
    g_OneWorkerRates.push_back(rate);
    g_OneWorkerWall.push_back(generated.WallSeconds);
    g_OneWorkerCpu.push_back(generated.CpuSeconds);
    state.counters["records/s"] = rate;
    g_BytesPerRecord = generated.Bytes / double(generated.Records);
    state.counters["bytes/record"] = g_BytesPerRecord;
    state.counters["values/record"] = double(BodyNumbers.size() * 5);
}

// The study split over every worker of the pool, timed in wall seconds: what a person waits.
void SplitStudyGeneration(benchmark::State &state)
{
    Generated generated;
    for (auto _ : state) {
        generated = GenerateOnce();
        state.SetIterationTime(generated.WallSeconds);
    }
    g_AllWorkersWall.push_back(generated.WallSeconds);
    g_AllWorkersCpu.push_back(generated.CpuSeconds);
    state.counters["records/s"] = double(generated.Records) / generated.WallSeconds;
    g_AllWorkersBytesPerRecord = generated.Bytes / double(generated.Records);
    state.counters["bytes/record"] = g_AllWorkersBytesPerRecord;
}

// The native calls of the same steps and bodies with the same flags, on a pool worker like the
// study, with nothing else around them.
void BareNativeLoop(benchmark::State &state)
{
    const auto ephemeris = EphemerisFactory::Build(
        ZodiacSystem::Tropical, CoordinateOrigin::Geocentric, ReferencePlane::Ecliptic);
    const double first = DateTimeUTC(StartYear, 1, 1, 0, 0, 0.0).JulianDayNbr();
    const double last = DateTimeUTC(StartYear + g_Years, 1, 1, 0, 0, 0.0).JulianDayNbr();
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
        const double seconds = ProcessCpuSeconds() - start;
        state.SetIterationTime(seconds);
        g_BareRates.push_back(double(steps) / seconds);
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
    const double first = DateTimeUTC(StartYear, 1, 1, 0, 0, 0.0).JulianDayNbr();
    const double last = DateTimeUTC(StartYear + g_Years, 1, 1, 0, 0, 0.0).JulianDayNbr();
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
        const double seconds = ProcessCpuSeconds() - start;
        state.SetIterationTime(seconds);
        g_EngineRates.push_back(double(steps) / seconds);
    }
    state.counters["records/s"]
        = benchmark::Counter(double(steps), benchmark::Counter::kIsIterationInvariantRate);
}

double Best(const std::vector<double> &rates)
{
    return rates.empty() ? 0.0 : *std::max_element(rates.begin(), rates.end());
}

double Median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    const std::size_t n = values.size();
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

// a[i] / b[i] of each round: the cases of a round ran seconds apart, so a neighbour's load shifts
// both.
std::vector<double> RoundRatios(const std::vector<double> &a, const std::vector<double> &b)
{
    std::vector<double> ratios;
    for (std::size_t i = 0; i < std::min(a.size(), b.size()); ++i)
        ratios.push_back(a[i] / b[i]);
    return ratios;
}

// Rates are per CPU second of the process (see ProcessCpuSeconds), but for the split run, whose
// point is the wall time. The cases take turns, round after round, so that a busy spell of the
// machine falls on all of them alike.
void RegisterRounds(int rounds)
{
    const std::pair<const char *, void (*)(benchmark::State &)> cases[] = {
        {"BareNativeLoop", BareNativeLoop},
        {"EnginePositionLoop", EnginePositionLoop},
        {"StudyGeneration", StudyGeneration},
        {"SplitStudyGeneration", SplitStudyGeneration},
    };
    for (int round = 1; round <= rounds; ++round) {
        for (const auto &[name, function] : cases) {
            const std::string roundName = std::string(name) + "/round:" + std::to_string(round);
            benchmark::RegisterBenchmark(roundName.c_str(), function)
                ->Unit(benchmark::kMillisecond)
                ->Iterations(1)
                ->UseManualTime();
        }
    }
}

// Takes --name=N (from 1 to max) out of the arguments into value; false for a bad value.
bool TakeNumberArgument(int &argc, char **argv, std::string_view name, int max, int &value)
{
    const std::string prefix = "--" + std::string(name) + "=";
    int kept = 1;
    for (int i = 1; i < argc; ++i) {
        const std::string_view argument = argv[i];
        if (!argument.starts_with(prefix)) {
            argv[kept++] = argv[i];
            continue;
        }
        const std::string_view text = argument.substr(prefix.size());
        const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
        if (error != std::errc() || end != text.data() + text.size() || value < 1 || value > max) {
            std::fprintf(stderr, "--%.*s takes a whole number from 1 to %d\n", int(name.size()),
                         name.data(), max);
            return false;
        }
    }
    argc = kept;
    return true;
}

} // namespace

void PrintSpread(const char *what, const std::vector<double> &values, const char *target)
{
    if (values.empty())
        return;
    std::printf("%s: median %.3f, from %.3f to %.3f over %zu rounds (%s)\n", what, Median(values),
                *std::min_element(values.begin(), values.end()),
                *std::max_element(values.begin(), values.end()), values.size(), target);
}

// Beside Google Benchmark's own options: --years=N shortens the century (a quick run under a
// profiler), --rounds=N sets how many turns each case takes (7), --workers=N the size of the
// ephemeris pool (min(processors, 8), as in the program).
int main(int argc, char **argv)
{
    int rounds = 7;
    int workers = SwissEphemerisThreadPool::DefaultWorkerCount();
    if (!TakeNumberArgument(argc, argv, "years", 100, g_Years)
        || !TakeNumberArgument(argc, argv, "rounds", 100, rounds)
        || !TakeNumberArgument(argc, argv, "workers", 64, workers))
        return 1;
    QCoreApplication app(argc, argv);
    Ephemeris::Initialize(
        QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("Ephemerides")));
    SwissEphemerisThreadPool::InitializeAsync(workers).waitForFinished();
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    RegisterRounds(rounds);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    const double bare = Best(g_BareRates);
    const double engine = Best(g_EngineRates);
    const double study = Best(g_OneWorkerRates);
    if (bare > 0 && study > 0) {
        std::printf("generation on one worker %.0f records/s, bare native loop %.0f steps/s "
                    "(best rounds, per CPU second); %.0f bytes per record at %zu values on one "
                    "worker, %.0f on %d (target 2048)\n",
                    study, bare, g_BytesPerRecord, BodyNumbers.size() * 5,
                    g_AllWorkersBytesPerRecord, workers);
        PrintSpread("generation on one worker over the bare native loop",
                    RoundRatios(g_OneWorkerRates, g_BareRates), "target 0.9");
    }
    if (engine > 0 && study > 0)
        PrintSpread("generation on one worker over the engine's position loop",
                    RoundRatios(g_OneWorkerRates, g_EngineRates), "the rest is records");
    PrintSpread(QStringLiteral("speed-up of generation on %1 workers over one, wall time")
                    .arg(workers)
                    .toUtf8()
                    .constData(),
                RoundRatios(g_OneWorkerWall, g_AllWorkersWall), "target 5 on 8 cores");
    // On a machine whose cores are busy with other work the wall-time speed-up says more about
    // the neighbours than about the split; the CPU time it adds does not.
    PrintSpread("CPU seconds of the split run over one worker's",
                RoundRatios(g_AllWorkersCpu, g_OneWorkerCpu), "the cost of splitting");
    SwissEphemerisThreadPool::Shutdown();
    return 0;
}
