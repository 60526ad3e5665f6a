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

void EnginePositions(benchmark::State &state)
{
    const auto eph = EphemerisFactory::Build(ZodiacSystem::Tropical, CoordinateOrigin::Geocentric,
                                             ReferencePlane::Ecliptic);
    double t = Start;
    for (auto _ : state) {
        for (int body : Bodies)
            benchmark::DoNotOptimize(eph->GetBodyPos(body, t, Place()));
        t += 1;
    }
    state.SetItemsProcessed(state.iterations() * std::size(Bodies));
}

void SiderealEquatorialPositions(benchmark::State &state)
{
    const auto eph = EphemerisFactory::Build(ZodiacSystem::Sidereal, CoordinateOrigin::Geocentric,
                                             ReferencePlane::Equatorial);
    double t = Start;
    for (auto _ : state) {
        for (int body : Bodies)
            benchmark::DoNotOptimize(eph->GetBodyPos(body, t, Place()));
        t += 1;
    }
    state.SetItemsProcessed(state.iterations() * std::size(Bodies));
}

void TenetAndAngles(benchmark::State &state)
{
    const auto eph = EphemerisFactory::Build(ZodiacSystem::Tropical, CoordinateOrigin::Geocentric,
                                             ReferencePlane::Equatorial);
    double t = Start;
    for (auto _ : state) {
        for (int body : {55, 1000, 1001, 1002, 1003})
            benchmark::DoNotOptimize(eph->GetBodyPos(body, t, Place()));
        t += 1;
    }
    state.SetItemsProcessed(state.iterations() * 5);
}

BENCHMARK(BareLibrary);
BENCHMARK(EnginePositions);
BENCHMARK(SiderealEquatorialPositions);
BENCHMARK(TenetAndAngles);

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
