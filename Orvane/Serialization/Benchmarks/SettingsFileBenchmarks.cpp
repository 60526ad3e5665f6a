// Loading the settings files of the data folders as the program does (through their JSON file
// stores, with their contracts), from files of 60 MB, under the stores' 64 MiB limit: millions
// of empty objects in the shared locations file and in a preset file, a default-settings file
// cut short after millions of empty objects, and a locations file of real locations. Target:
// each peaks within 4 times its size, the crafted ones refused (and soon), the real ones read.

#include "MemoryProbe.h"

#include <Orvane/Serialization/OrvaneJsonSerializerContext.h>
#include <Qv.AppServices.SwissEph/Presets/SharedPresetSerialization.h>
#include <Qv.AppServices.SwissEph/ReferenceData/LocationsSerializationContext.h>
#include <Qv.Infrastructure/JsonFileStore.h>

#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <functional>
#include <map>
#include <string>

using Orvane::JsonConverters::Benchmarks::MeasurePeak;
using Orvane::JsonConverters::Benchmarks::PeakRun;
using Qv::AppServices::SwissEph::Presets::EphemerisPreset;
using Qv::AppServices::SwissEph::Presets::SharedPresetSerialization;
using Qv::AppServices::SwissEph::ReferenceData::LocationsSerializationContext;
using Qv::Infrastructure::JsonFileStore;

namespace {

constexpr qsizetype SettingsFileBytes = 60'000'000;

QByteArray Repeated(const QByteArray &head, const QByteArray &element, const QByteArray &tail)
{
    QByteArray text = head + element;
    text.reserve(SettingsFileBytes + element.size() + tail.size() + 1);
    while (text.size() < SettingsFileBytes - tail.size()) {
        text += ',';
        text += element;
    }
    return text + tail;
}

struct Case
{
    QByteArray Bytes;
    // Loads the file through the store of its kind; true when a document was read.
    std::function<bool(const QString &path)> Load;
};

template<typename T>
std::function<bool(const QString &)> LoadWith(Qv::Infrastructure::JsonContract<T> contract)
{
    return [contract](const QString &path) {
        JsonFileStore<T> store(path, contract);
        return store.Load().has_value();
    };
}

const Case &CaseNamed(const std::string &name)
{
    static const std::map<std::string, Case> cases = [] {
        std::map<std::string, Case> made;
        const auto locations = LoadWith(LocationsSerializationContext::ListContract());
        made["EmptyLocations"] = {Repeated("[", "{}", "]"), locations};
        made["EmptyPresets"]
            = {Repeated("[", "{}", "]"),
               LoadWith(SharedPresetSerialization::ListContract<EphemerisPreset>())};
        made["CutDefaultSettings"] = {
            Repeated(R"({"Interval":1,"Unknown":[)", "{}", ""),
            LoadWith(Orvane::JsonConverters::OrvaneJsonSerializerContext::DefaultSettingsModel())};
        made["RealLocations"]
            = {Repeated("[",
                        R"({"Name":"Greenwich, London","TimeZoneId":"Europe/London",)"
                        R"("Latitude":51.4779,"Longitude":-0.0015,"Height":46})",
                        "]"),
               locations};
        return made;
    }();
    return cases.at(name);
}

void LoadSettings(benchmark::State &state, const std::string &name)
{
    static QTemporaryDir folder;
    const Case &c = CaseNamed(name);
    const QString path = folder.filePath(QString::fromStdString(name));
    {
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly) || file.write(c.Bytes) != c.Bytes.size())
            std::abort();
    }
    double peakRatio = 0;
    bool read = false;
    for (auto _ : state) {
        const PeakRun run = MeasurePeak([&] { read = c.Load(path); });
        state.SetIterationTime(run.Seconds);
        peakRatio = double(run.AddedBytes) / double(c.Bytes.size());
    }
    state.counters["peak/file"] = peakRatio;
    state.counters["read"] = read ? 1 : 0;
    std::printf("LoadSettings/%s: peak memory %.2fx the file, %s\n", name.c_str(), peakRatio,
                read ? "read" : "refused");
}

} // namespace

BENCHMARK_CAPTURE(LoadSettings, EmptyLocations, std::string("EmptyLocations"))
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);
BENCHMARK_CAPTURE(LoadSettings, EmptyPresets, std::string("EmptyPresets"))
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);
BENCHMARK_CAPTURE(LoadSettings, CutDefaultSettings, std::string("CutDefaultSettings"))
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);
BENCHMARK_CAPTURE(LoadSettings, RealLocations, std::string("RealLocations"))
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);
