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
#include <charconv>
#include <cstdio>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

using namespace Qv::SwissEphemeris;
using Qv::Platform::Culture;
using Qv::Platform::DateTime;
using Qv::RecordGenerators::Studies::EphemeridesStudy;

namespace {

// Sun to Pluto and the mean node.
constexpr std::array<int, 11> BodyNumbers{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10};
constexpr int StartYear = 1950;
int g_Years = 100;

double g_BytesPerRecord = 0;

std::unique_ptr<EphemeridesStudy> MakeStudy()
{
    auto study = std::make_unique<EphemeridesStudy>(
        QStringLiteral("Century"),
        std::make_shared<Location>(QStringLiteral("Greenwich"), QStringLiteral("Europe/London"),
                                   51.48, 0.0, 150.0),
        ZodiacSystem::Tropical, CoordinateOrigin::Geocentric, ReferencePlane::Ecliptic,
        DateTime(StartYear, 1, 1), DateTime(StartYear + g_Years, 1, 1));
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
        state.SetIterationTime(ProcessCpuSeconds() - start);
    }
    state.counters["records/s"]
        = benchmark::Counter(double(steps), benchmark::Counter::kIsIterationInvariantRate);
}

// The rates of each case, one per round in round order, for the figures printed at the end.
std::vector<double> g_BareRates;
std::vector<double> g_EngineRates;
std::vector<double> g_StudyRates;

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
            std::vector<double> &rates = name.starts_with("Bare")     ? g_BareRates
                                         : name.starts_with("Engine") ? g_EngineRates
                                                                      : g_StudyRates;
            rates.push_back(double(found->second));
        }
    }
};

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

// Study over bare of each round: the two ran seconds apart, so a neighbour's load shifts both.
std::vector<double> RoundRatios()
{
    std::vector<double> ratios;
    for (std::size_t i = 0; i < std::min(g_BareRates.size(), g_StudyRates.size()); ++i)
        ratios.push_back(g_StudyRates[i] / g_BareRates[i]);
    return ratios;
}

// Rates are per CPU second of the process (see ProcessCpuSeconds). The cases take turns, round
// after round, so that a busy spell of the machine falls on all of them alike; each case's best
// round is kept.
void RegisterRounds(int rounds)
{
    const std::pair<const char *, void (*)(benchmark::State &)> cases[] = {
        {"BareNativeLoop", BareNativeLoop},
        {"EnginePositionLoop", EnginePositionLoop},
        {"StudyGeneration", StudyGeneration},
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

// Beside Google Benchmark's own options: --years=N shortens the century (a quick run under a
// profiler), --rounds=N sets how many turns each case takes (7).
int main(int argc, char **argv)
{
    int rounds = 7;
    if (!TakeNumberArgument(argc, argv, "years", 100, g_Years)
        || !TakeNumberArgument(argc, argv, "rounds", 100, rounds))
        return 1;
    // One heap for every thread, so the main arena's figures count the records the workers make.
    mallopt(M_ARENA_MAX, 1);
    QCoreApplication app(argc, argv);
    Ephemeris::Initialize(
        QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("Ephemerides")));
    SwissEphemerisThreadPool::InitializeAsync(2).waitForFinished();
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    RegisterRounds(rounds);
    RateReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    const double bare = Best(g_BareRates);
    const double engine = Best(g_EngineRates);
    const double study = Best(g_StudyRates);
    if (bare > 0 && study > 0) {
        std::printf("generation %.0f records/s, bare native loop %.0f steps/s, ratio %.3f "
                    "(best of %zu rounds each; target 0.85); %.0f bytes per record at %zu values "
                    "(target 2048)\n",
                    study, bare, study / bare, g_StudyRates.size(), g_BytesPerRecord,
                    BodyNumbers.size() * 5);
        const std::vector<double> ratios = RoundRatios();
        std::printf("ratio within a round: median %.3f, from %.3f to %.3f\n", Median(ratios),
                    *std::min_element(ratios.begin(), ratios.end()),
                    *std::max_element(ratios.begin(), ratios.end()));
    }
    if (engine > 0 && study > 0)
        std::printf("engine position loop %.0f steps/s; generation reaches %.3f of it\n", engine,
                    study / engine);
    SwissEphemerisThreadPool::Shutdown();
    return 0;
}
