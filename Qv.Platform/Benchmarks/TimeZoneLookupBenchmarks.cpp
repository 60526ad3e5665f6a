#include <Qv.Platform/TimeZones/TimeZoneLookup.h>

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include <benchmark/benchmark.h>

#include <cmath>
#include <numbers>
#include <random>
#include <utility>
#include <vector>

using Qv::Platform::TimeZoneLookup;

namespace {

using Points = std::vector<std::pair<double, double>>;

// Uniform over the sphere's surface, so most points are open sea as on Earth.
Points RandomPoints(std::size_t count)
{
    std::mt19937_64 random(20240611);
    std::uniform_real_distribution<double> unit(0.0, 1.0);
    Points points;
    for (std::size_t i = 0; i < count; ++i) {
        const double lat = std::asin(2 * unit(random) - 1) * 180 / std::numbers::pi;
        points.emplace_back(lat, unit(random) * 360 - 180);
    }
    return points;
}

// The principal places of the system's zones: towns, often near coasts and borders.
Points ZonePlaces()
{
    Points points;
    QFile file(QStringLiteral("/usr/share/zoneinfo/zone1970.tab"));
    if (!file.open(QIODevice::ReadOnly))
        return RandomPoints(300);
    static const QRegularExpression coordinates(
        QStringLiteral("^([+-])(\\d{2})(\\d{2})(\\d{2})?([+-])(\\d{3})(\\d{2})(\\d{2})?$"));
    while (!file.atEnd()) {
        const QString line = QString::fromUtf8(file.readLine()).trimmed();
        const QStringList fields = line.split(QLatin1Char('\t'));
        if (line.startsWith(QLatin1Char('#')) || fields.size() < 3)
            continue;
        const auto m = coordinates.match(fields[1]);
        if (!m.hasMatch())
            continue;
        const auto angle = [&m](int sign, int first) {
            const double value = m.captured(first).toDouble()
                                 + m.captured(first + 1).toDouble() / 60
                                 + m.captured(first + 2).toDouble() / 3600;
            return m.captured(sign) == QLatin1String("-") ? -value : value;
        };
        points.emplace_back(angle(1, 2), angle(5, 6));
    }
    return points;
}

const TimeZoneLookup &LoadedLookup()
{
    static const TimeZoneLookup lookup;
    lookup.Load();
    return lookup;
}

void RunLookups(benchmark::State &state, const Points &points)
{
    const TimeZoneLookup &lookup = LoadedLookup();
    std::size_t i = 0;
    for (auto _ : state) {
        const auto &[lat, lon] = points[i];
        benchmark::DoNotOptimize(lookup.TimeZoneIdAt(lat, lon));
        i = i + 1 == points.size() ? 0 : i + 1;
    }
}

void BM_TimeZoneLookup_RandomPoint(benchmark::State &state)
{
    static const Points points = RandomPoints(1 << 16);
    RunLookups(state, points);
}
BENCHMARK(BM_TimeZoneLookup_RandomPoint);

void BM_TimeZoneLookup_ZonePlace(benchmark::State &state)
{
    static const Points points = ZonePlaces();
    RunLookups(state, points);
}
BENCHMARK(BM_TimeZoneLookup_ZonePlace);

// Reading, inflating and indexing the boundary file, as the first lookup of a run does.
void BM_TimeZoneLookup_Load(benchmark::State &state)
{
    std::size_t memory = 0;
    for (auto _ : state) {
        const TimeZoneLookup lookup;
        benchmark::DoNotOptimize(lookup.Load());
        memory = lookup.DataMemoryBytes();
    }
    state.counters["data_MiB"] = double(memory) / (1 << 20);
    state.counters["file_MiB"]
        = double(QFileInfo(TimeZoneLookup::DefaultDataFilePath()).size()) / (1 << 20);
}
BENCHMARK(BM_TimeZoneLookup_Load)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
