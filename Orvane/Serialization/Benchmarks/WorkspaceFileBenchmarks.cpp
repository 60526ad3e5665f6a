// Opening and saving a large workspace: 10 studies of a century of daily records of 55 values.
// Reading is measured against a bare nlohmann parse of the same bytes, writing in bytes per
// second, and the memory that opening takes against the size of the file.

#include "CenturyWorkspace.h"

#include <Orvane/Serialization/StudyTypePolymorphism.h>
#include <Qv.Platform/JsonReader.h>
#include <Qv.RecordGenerators/Studies/EphemeridesStudy.h>
#include <Qv.SwissEphemeris/EphemerisBodies.h>

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <malloc.h>
#include <time.h>

#include <atomic>
#include <cstdio>
#include <fstream>
#include <map>
#include <thread>

using namespace Orvane::JsonConverters;
using Orvane::JsonConverters::Benchmarks::MakeDocument;
using Qv::RecordGenerators::Studies::EphemeridesStudy;

namespace {

double ProcessCpuSeconds()
{
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return double(now.tv_sec) + double(now.tv_nsec) * 1e-9;
}

std::size_t Read(const QByteArray &bytes)
{
    std::size_t records = 0;
    const auto document = StudyTypePolymorphism::ReadDocumentText(bytes);
    for (const auto &study : *document.Studies())
        records += static_cast<const EphemeridesStudy &>(*study).Records().size();
    return records;
}

const QByteArray &FileBytes()
{
    static const QByteArray bytes = [] {
        QByteArray written = StudyTypePolymorphism::WriteDocumentText(MakeDocument());
        malloc_trim(0);
        return written;
    }();
    return bytes;
}

// Resident memory now, in bytes.
std::size_t ResidentBytes()
{
    std::ifstream statm("/proc/self/statm");
    std::size_t pages = 0;
    std::size_t resident = 0;
    statm >> pages >> resident;
    return resident * std::size_t(sysconf(_SC_PAGESIZE));
}

// The highest resident memory seen while work runs, sampled every millisecond.
template<typename Work>
std::size_t PeakResidentDuring(Work &&work)
{
    std::atomic<bool> done = false;
    std::atomic<std::size_t> peak = ResidentBytes();
    std::thread sampler([&] {
        while (!done) {
            const std::size_t now = ResidentBytes();
            std::size_t seen = peak;
            while (now > seen && !peak.compare_exchange_weak(seen, now)) { }
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    });
    work();
    done = true;
    sampler.join();
    return std::max(peak.load(), ResidentBytes());
}

void OpenWorkspace(benchmark::State &state)
{
    const QByteArray &bytes = FileBytes();
    std::size_t records = 0;
    double peakRatio = 0;
    for (auto _ : state) {
        malloc_trim(0);
        const std::size_t before = ResidentBytes();
        double seconds = 0;
        const std::size_t peak = PeakResidentDuring([&] {
            const double start = ProcessCpuSeconds();
            records = Read(bytes);
            seconds = ProcessCpuSeconds() - start;
        });
        state.SetIterationTime(seconds);
        // The bytes of the file count too: opening holds them while it reads.
        peakRatio = double(peak - before + std::size_t(bytes.size())) / double(bytes.size());
    }
    state.SetBytesProcessed(std::int64_t(state.iterations()) * bytes.size());
    state.counters["records"] = double(records);
    state.counters["peak/file"] = peakRatio;
    state.counters["MB/s"] = benchmark::Counter(double(bytes.size()) / 1e6,
                                                benchmark::Counter::kIsIterationInvariantRate);
}

void BareNlohmannParse(benchmark::State &state)
{
    const QByteArray &bytes = FileBytes();
    for (auto _ : state) {
        const double start = ProcessCpuSeconds();
        auto value = Qv::Platform::Json::Parse(bytes);
        benchmark::DoNotOptimize(value);
        state.SetIterationTime(ProcessCpuSeconds() - start);
    }
    state.counters["MB/s"] = benchmark::Counter(double(bytes.size()) / 1e6,
                                                benchmark::Counter::kIsIterationInvariantRate);
}

// Saving streams the text into the file a chunk at a time.
void SaveWorkspace(benchmark::State &state)
{
    const auto document = MakeDocument();
    QTemporaryDir folder;
    std::size_t size = 0;
    for (auto _ : state) {
        QFile file(folder.filePath(QStringLiteral("Century.orvane")));
        file.open(QIODevice::WriteOnly);
        const double start = ProcessCpuSeconds();
        StudyTypePolymorphism::WriteDocument(document, file);
        file.close();
        state.SetIterationTime(ProcessCpuSeconds() - start);
        size = std::size_t(QFileInfo(file).size());
    }
    state.counters["file MB"] = double(size) / 1e6;
    state.counters["MB/s"]
        = benchmark::Counter(double(size) / 1e6, benchmark::Counter::kIsIterationInvariantRate);
}

// The same text gathered in memory instead: every byte lands on a fresh page.
void SerializeInMemory(benchmark::State &state)
{
    const auto document = MakeDocument();
    std::size_t size = 0;
    for (auto _ : state) {
        const double start = ProcessCpuSeconds();
        const QByteArray bytes = StudyTypePolymorphism::WriteDocumentText(document);
        state.SetIterationTime(ProcessCpuSeconds() - start);
        size = std::size_t(bytes.size());
    }
    state.counters["file MB"] = double(size) / 1e6;
    state.counters["MB/s"]
        = benchmark::Counter(double(size) / 1e6, benchmark::Counter::kIsIterationInvariantRate);
}

// The figures of each case, for the summary printed at the end.
std::map<std::string, std::map<std::string, double>> g_Figures;

class SummaryReporter final : public benchmark::ConsoleReporter
{
public:
    void ReportRuns(const std::vector<Run> &runs) override
    {
        ConsoleReporter::ReportRuns(runs);
        for (const Run &run : runs) {
            if (run.run_type != Run::RT_Iteration)
                continue;
            auto &figures = g_Figures[run.run_name.function_name];
            for (const auto &[name, counter] : run.counters)
                figures[name] = double(counter);
        }
    }
};

void PrintSummary()
{
    const double read = g_Figures["OpenWorkspace"]["MB/s"];
    const double bare = g_Figures["BareNlohmannParse"]["MB/s"];
    const double save = g_Figures["SaveWorkspace"]["MB/s"];
    const double memory = g_Figures["SerializeInMemory"]["MB/s"];
    std::printf("\nread into models: %.0f MB/s (%.2fx a bare nlohmann parse of %.0f MB/s), peak "
                "memory %.2fx the file\n",
                read, bare > 0 ? read / bare : 0.0, bare, g_Figures["OpenWorkspace"]["peak/file"]);
    std::printf("save: %.0f MB/s streamed to the file (%.2fx the bare parse), %.0f MB/s "
                "gathered in memory\n",
                save, bare > 0 ? save / bare : 0.0, memory);
}

} // namespace

BENCHMARK(OpenWorkspace)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(2);
BENCHMARK(BareNlohmannParse)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(SaveWorkspace)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(2);
BENCHMARK(SerializeInMemory)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1);

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    ::benchmark::Initialize(&argc, argv);
    if (::benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    SummaryReporter reporter;
    ::benchmark::RunSpecifiedBenchmarks(&reporter);
    PrintSummary();
    ::benchmark::Shutdown();
    return 0;
}
