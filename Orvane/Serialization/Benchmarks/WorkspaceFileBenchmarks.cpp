// Opening and saving a large workspace: 10 studies of a century of daily records of 55 values.
// Targets: reading into models at least 100 MB/s, measured against a bare nlohmann parse of the
// same bytes; saving through the atomic writer (streamed, forced to the disk, renamed) at least
// 200 MB/s, measured against a bare write of the same bytes (written, forced to the disk); both in
// the same run. The memory that opening takes is measured against the size of the file, for the
// large workspace as written and with every blank between its tokens taken out (both must read,
// peaking within 4 times the size), and for small crafted files that ask for far more than their
// size (each must peak within 4 times its size, refused or read). Files are read as the program
// reads them: from the disk, as their bytes arrive. Reading a file of many study layouts stays
// linear in their count.

#include "CenturyWorkspace.h"
#include "MemoryProbe.h"

#include <Orvane/Serialization/StudyTypePolymorphism.h>
#include <Orvane/Serialization/WorkspaceFileReader.h>
#include <Qv.Infrastructure/AtomicFileWriter.h>
#include <Qv.Platform/Exceptions.h>
#include <Qv.Platform/FileSystem.h>
#include <Qv.Platform/JsonReader.h>
#include <Qv.Platform/JsonWriter.h>
#include <Qv.RecordGenerators/Studies/EphemeridesStudy.h>
#include <Qv.SwissEphemeris/EphemerisBodies.h>

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <malloc.h>
#include <time.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <map>

using namespace Orvane::JsonConverters;
using Orvane::JsonConverters::Benchmarks::MakeDocument;
using Orvane::JsonConverters::Benchmarks::MeasurePeak;
using Orvane::JsonConverters::Benchmarks::PeakRun;
using Qv::RecordGenerators::Studies::EphemeridesStudy;

namespace {

double ProcessCpuSeconds()
{
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return double(now.tv_sec) + double(now.tv_nsec) * 1e-9;
}

QTemporaryDir &Folder()
{
    static QTemporaryDir folder;
    return folder;
}

// The bytes put into a file of the scratch folder, once per name.
QString FileOf(const char *name, const QByteArray &bytes)
{
    const QString path = Folder().filePath(QString::fromLatin1(name));
    if (!QFileInfo::exists(path)) {
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
            std::abort();
    }
    return path;
}

// Opens the file as the program does.
Orvane::Models::WorkspaceDocument ReadFile(const QString &path)
{
    const auto file = Qv::Platform::FileSystem::OpenForReading(
        path, Orvane::Models::WorkspaceDocument::MaxFileBytes);
    return StudyTypePolymorphism::ReadDocument(*file);
}

std::size_t Records(const Orvane::Models::WorkspaceDocument &document)
{
    std::size_t records = 0;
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

// The same document without a blank between its tokens.
const QByteArray &MinifiedBytes()
{
    static const QByteArray bytes = [] {
        QByteArray written = Qv::Platform::Json::Serialize(
            Qv::Platform::Json::Parse(FileBytes()), Qv::Platform::Json::WriterOptions{false});
        malloc_trim(0);
        return written;
    }();
    return bytes;
}

void OpenWorkspace(benchmark::State &state, const char *name, const QByteArray &bytes)
{
    const QString path = FileOf(name, bytes);
    std::size_t records = 0;
    double peakRatio = 0;
    for (auto _ : state) {
        double seconds = 0;
        const PeakRun run = MeasurePeak([&] {
            const double start = ProcessCpuSeconds();
            records = Records(ReadFile(path));
            seconds = ProcessCpuSeconds() - start;
        });
        state.SetIterationTime(seconds);
        peakRatio = double(run.AddedBytes) / double(bytes.size());
    }
    state.SetBytesProcessed(std::int64_t(state.iterations()) * bytes.size());
    state.counters["records"] = double(records);
    state.counters["peak/file"] = peakRatio;
    state.counters["MB/s"] = benchmark::Counter(double(bytes.size()) / 1e6,
                                                benchmark::Counter::kIsIterationInvariantRate);
}

void OpenWorkspace(benchmark::State &state)
{
    OpenWorkspace(state, "Century.orvane", FileBytes());
}

void OpenMinifiedWorkspace(benchmark::State &state)
{
    OpenWorkspace(state, "Century.Minified.orvane", MinifiedBytes());
}

// A file of n study layouts and no studies.
QByteArray StudyLayoutsFile(std::int64_t count)
{
    QByteArray text = R"({"SchemaVersion":2,"Studies":[],"StudyLayouts":{)";
    for (std::int64_t i = 0; i < count; ++i) {
        if (i > 0)
            text += ',';
        text += QStringLiteral(R"("%1-0000-4000-8000-000000000000":{"ColumnLayouts":[]})")
                    .arg(i, 8, 16, QLatin1Char('0'))
                    .toLatin1();
    }
    return text + "}}";
}

void OpenStudyLayouts(benchmark::State &state)
{
    const QByteArray text = StudyLayoutsFile(state.range(0));
    for (auto _ : state) {
        const auto document = StudyTypePolymorphism::ReadDocumentText(text);
        benchmark::DoNotOptimize(document);
    }
    state.SetComplexityN(state.range(0));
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

// Saving as the program saves: through the atomic writer, the text streamed into a new file
// that is forced to the disk and renamed over the old one. Wall time: the disk's share counts.
void SaveWorkspace(benchmark::State &state)
{
    const auto document = MakeDocument();
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("Century.orvane"));
    const Qv::Infrastructure::AtomicFileWriter writer;
    std::size_t size = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        // Nothing in the write suspends: it runs to its end here.
        auto writing = writer.WriteAsync(path, [&document](QIODevice &stream) -> QCoro::Task<void> {
            StudyTypePolymorphism::WriteDocument(document, stream);
            co_return;
        });
        state.SetIterationTime(
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
        size = std::size_t(QFileInfo(path).size());
    }
    state.counters["file MB"] = double(size) / 1e6;
    state.counters["MB/s"]
        = benchmark::Counter(double(size) / 1e6, benchmark::Counter::kIsIterationInvariantRate);
}

// The same bytes written bare: one write call per mebibyte into a new file, forced to the disk.
void BareWrite(benchmark::State &state)
{
    const QByteArray &bytes = FileBytes();
    QTemporaryDir folder;
    for (auto _ : state)
        state.SetIterationTime(Orvane::JsonConverters::Benchmarks::BareWriteSeconds(
            bytes, folder.filePath(QStringLiteral("Bare.orvane"))));
    state.counters["MB/s"] = benchmark::Counter(double(bytes.size()) / 1e6,
                                                benchmark::Counter::kIsIterationInvariantRate);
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

// Crafted files of about 30 MB that ask the reader for far more than their size.
QByteArray Repeated(const char *head, const char *element, const char *tail, qsizetype bytes)
{
    QByteArray text(head);
    const qsizetype each = qsizetype(std::strlen(element)) + 1;
    text.reserve(bytes + each + 256);
    text += element;
    while (text.size() < bytes) {
        text += ',';
        text += element;
    }
    return text + tail;
}

constexpr qsizetype CraftedBytes = 30'000'000;

const std::map<std::string, QByteArray> &CraftedFiles()
{
    static const std::map<std::string, QByteArray> files = [] {
        std::map<std::string, QByteArray> made;
        made["OpenCrafted/EmptyBodies"]
            = Repeated(R"({"SchemaVersion":2,"Studies":[{"$type":"EphemeridesStudy","Bodies":[)",
                       "{}", "]}],\"StudyLayouts\":{}}", CraftedBytes);
        made["OpenCrafted/EmptyStudies"]
            = Repeated(R"({"SchemaVersion":2,"Studies":[)", R"({"$type":"EphemeridesStudy"})",
                       "],\"StudyLayouts\":{}}", CraftedBytes);
        made["OpenCrafted/BareRecords"]
            = Repeated(R"({"SchemaVersion":2,"Studies":[{"$type":"EphemeridesStudy","Records":[)",
                       R"({"DateTimeUtc":"2000-01-01T00:00:00.000"})", "]}],\"StudyLayouts\":{}}",
                       CraftedBytes);
        made["OpenCrafted/ZeroSeries"] = Repeated(
            R"({"SchemaVersion":2,"Studies":[{"$type":"GraphicEphemeridesStudy","Series":{"JulianDays":[)",
            "0", "]}}],\"StudyLayouts\":{}}", CraftedBytes);
        made["OpenCrafted/EmptyColumns"] = Repeated(
            R"({"SchemaVersion":2,"Studies":[],"StudyLayouts":{"11111111-1111-1111-1111-111111111111":{"ColumnLayouts":[)",
            "{}", "]}}}", CraftedBytes);
        made["OpenCrafted/LongName"] = R"({"SchemaVersion":2,"Workspace":{"Name":")"
                                       + QByteArray(CraftedBytes, 'n')
                                       + R"("},"Studies":[],"StudyLayouts":{}})";
        return made;
    }();
    return files;
}

// Opens a crafted file as the program reads it.
void OpenCrafted(benchmark::State &state, const std::string &name)
{
    const QByteArray &bytes = CraftedFiles().at(name);
    const QString path = FileOf(name.substr(name.find('/') + 1).c_str(), bytes);
    double peakRatio = 0;
    bool refused = false;
    for (auto _ : state) {
        const PeakRun run = MeasurePeak([&] {
            try {
                const auto document = ReadFile(path);
                benchmark::DoNotOptimize(document);
            } catch (const Qv::Platform::InvalidDataError &) {
                refused = true;
            }
        });
        state.SetIterationTime(run.Seconds);
        peakRatio = double(run.AddedBytes) / double(bytes.size());
    }
    state.counters["peak/file"] = peakRatio;
    state.counters["refused"] = refused ? 1 : 0;
}

// A file of 1 GiB that reads as zeros (a sparse file: nothing of it is on the disk), opened as the
// program opens a workspace file. Target: refused after its first bytes, in a few milliseconds
// and a few megabytes, however large the file.
void OpenSparseZeros(benchmark::State &state)
{
    const QString path = Folder().filePath(QStringLiteral("Zeros.orvane"));
    {
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly) || !file.resize(qint64(1) << 30))
            std::abort();
    }
    double peakMegabytes = 0;
    bool refused = false;
    for (auto _ : state) {
        const PeakRun run = MeasurePeak([&] {
            try {
                const auto file = Qv::Platform::FileSystem::OpenForReading(
                    path, Orvane::Models::WorkspaceDocument::MaxFileBytes);
                benchmark::DoNotOptimize(WorkspaceFileReader::Read(*file));
            } catch (const Qv::Platform::Exception &) {
                refused = true;
            }
        });
        state.SetIterationTime(run.Seconds);
        peakMegabytes = double(run.AddedBytes) / 1e6;
    }
    QFile::remove(path);
    state.counters["peak MB"] = peakMegabytes;
    state.counters["refused"] = refused ? 1 : 0;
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
    const double bareWrite = g_Figures["BareWrite"]["MB/s"];
    const double memory = g_Figures["SerializeInMemory"]["MB/s"];
    std::printf("\nread into models: %.0f MB/s (%.2fx a bare nlohmann parse of %.0f MB/s), peak "
                "memory %.2fx the file; without blanks %.2fx the file\n",
                read, bare > 0 ? read / bare : 0.0, bare, g_Figures["OpenWorkspace"]["peak/file"],
                g_Figures["OpenMinifiedWorkspace"]["peak/file"]);
    std::printf("save: %.0f MB/s through the atomic writer (%.2fx a bare write of %.0f MB/s), "
                "%.0f MB/s gathered in memory\n",
                save, bareWrite > 0 ? save / bareWrite : 0.0, bareWrite, memory);
    for (const auto &[name, figures] : g_Figures) {
        if (name.rfind("OpenCrafted", 0) != 0)
            continue;
        const auto refused = figures.find("refused");
        std::printf("%s: peak memory %.2fx the file, %s\n", name.c_str(), figures.at("peak/file"),
                    refused != figures.end() && refused->second > 0 ? "refused" : "read");
    }
    if (const auto zeros = g_Figures.find("OpenSparseZeros"); zeros != g_Figures.end())
        std::printf("1 GiB of zeros: %s, peak memory %.1f MB\n",
                    zeros->second["refused"] > 0 ? "refused" : "read", zeros->second["peak MB"]);
}

} // namespace

BENCHMARK(OpenWorkspace)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(2);
BENCHMARK(OpenMinifiedWorkspace)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(2);
BENCHMARK(OpenStudyLayouts)
    ->RangeMultiplier(2)
    ->Range(1 << 10, 1 << 16)
    ->Unit(benchmark::kMillisecond)
    ->Complexity();
BENCHMARK(OpenSparseZeros)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BareNlohmannParse)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(SaveWorkspace)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(2);
BENCHMARK(BareWrite)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(2);
BENCHMARK(SerializeInMemory)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1);

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    for (const auto &[name, bytes] : CraftedFiles())
        benchmark::RegisterBenchmark(
            name.c_str(), [name = name](benchmark::State &state) { OpenCrafted(state, name); })
            ->UseManualTime()
            ->Unit(benchmark::kMillisecond)
            ->Iterations(1);
    ::benchmark::Initialize(&argc, argv);
    if (::benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    SummaryReporter reporter;
    ::benchmark::RunSpecifiedBenchmarks(&reporter);
    PrintSummary();
    ::benchmark::Shutdown();
    return 0;
}
