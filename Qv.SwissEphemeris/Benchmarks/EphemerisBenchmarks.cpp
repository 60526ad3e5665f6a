// The engine's cost per position against the bare library call it wraps.
#include <Qv.SwissEphemeris/Ephemeris.h>
#include <Qv.SwissEphemeris/EphemerisFactory.h>
#include <Qv.SwissEphemeris/Location.h>
#include <Qv.SwissEphemerisLibrary/Compute.h>

#include <QCoreApplication>
#include <QDir>

#include <benchmark/benchmark.h>

#include <array>
#include <string>
#include <vector>

using namespace Qv::SwissEphemeris;
using Qv::SwissEphemerisLibrary::Compute;

namespace {

constexpr int Bodies[] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10};
constexpr double Start = 2440000.5;

const Location &Place()
{
    static const Location place(QStringLiteral("New York"), QStringLiteral("America/New_York"),
                                40.71278, -74.00597, 33);
    return place;
}

void BareLibrary(benchmark::State &state)
{
    std::array<double, 6> xx{};
    std::string error;
    double t = Start;
    for (auto _ : state) {
        for (int body : Bodies)
            benchmark::DoNotOptimize(Compute::swe_calc_ut_ptr(t, body, 0x102, xx, error));
        t += 1;
    }
    state.SetItemsProcessed(state.iterations() * std::size(Bodies));
}

// Positions through the engine for one zodiac and plane, geocentric.
void EnginePositions(benchmark::State &state, ZodiacSystem zodiac, ReferencePlane plane,
                     std::vector<int> bodies)
{
    const auto eph = EphemerisFactory::Build(zodiac, CoordinateOrigin::Geocentric, plane);
    double t = Start;
    for (auto _ : state) {
        for (int body : bodies)
            benchmark::DoNotOptimize(eph->GetBodyPos(body, t, Place()));
        t += 1;
    }
    state.SetItemsProcessed(state.iterations() * std::int64_t(bodies.size()));
}

const std::vector<int> Planets(std::begin(Bodies), std::end(Bodies));
const std::vector<int> TenetAndAngleBodies{55, 1000, 1001, 1002, 1003};

BENCHMARK(BareLibrary);
BENCHMARK_CAPTURE(EnginePositions, TropicalEcliptic, ZodiacSystem::Tropical,
                  ReferencePlane::Ecliptic, Planets);
BENCHMARK_CAPTURE(EnginePositions, SiderealEquatorial, ZodiacSystem::Sidereal,
                  ReferencePlane::Equatorial, Planets);
BENCHMARK_CAPTURE(EnginePositions, TenetAndAngles, ZodiacSystem::Tropical,
                  ReferencePlane::Equatorial, TenetAndAngleBodies);

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    qunsetenv("SE_EPHE_PATH");
    Ephemeris::Initialize(
        QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("Ephemerides")));
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
