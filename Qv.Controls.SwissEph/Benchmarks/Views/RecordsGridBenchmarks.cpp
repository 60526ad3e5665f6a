// The records grid's costs: a full 1280 x 800 repaint at 1,000 and 100,000 rows and at 51 and
// 166 columns, the text of a copy or a drag (10,000 records x 51 columns, tab-delimited and
// Markdown), and finding the record nearest a date among 1,000,000.

#include "ViewBenchmarks.h"

#include <Qv.Controls.SwissEph/Views/RecordsDataGrid.h>
#include <Qv.RecordGenerators/Records/RecordColumnIds.h>
#include <Qv.SwissEphemeris/DateTimeUTC.h>

#include <QApplication>
#include <QElapsedTimer>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <vector>

using namespace Qv::Controls::SwissEph::Views;
using namespace Qv::RecordGenerators::Records;
using Qv::Platform::DateTime;

namespace ViewBenchmarks {

// Each value depends only on its row and column, so every run measures the same texts: row 1,
// column 2 gives (7 + 26) % 36000 = 33, written as "0.33000". The remainder keeps the numbers
// between 0 and 359.99.
std::vector<RecordPtr> MakeRecords(int count, int values)
{
    std::vector<RecordPtr> records;
    records.reserve(std::size_t(count));
    const DateTime first(2024, 1, 1);
    for (int i = 0; i < count; ++i) {
        QStringList texts;
        for (int c = 0; c < values; ++c)
            texts << QString::number(double((i * 7 + c * 13) % 36000) / 100.0, 'f', 5);
        // Both times of a record count from the same midnight, as Julian day 2460310.5 is 1
        // January 2024, 0h: record 24 gets 2460311.5 and 2 January. Dividing by 24.0 keeps the
        // fraction of a day, and the row is widened to 64 bits before it is multiplied by the
        // ticks.
        records.push_back(std::make_shared<const Record>(
            Qv::SwissEphemeris::DateTimeUTC(2460310.5 + i / 24.0),
            first.AddTicks(std::int64_t(i) * DateTime::TicksPerHour),
            RecordType::GeocentricEphemeris, QStringLiteral("Geocentric Ephemeris"),
            RecordValues::FromList(texts)));
    }
    return records;
}

namespace {

using RecordPool = Qv::Platform::ObservableList<RecordPtr>;

// The grid is given the pool's address, so the pool must outlive it. With the date-time column in
// front, 50 values make 51 columns and 165 make 166. Events are processed once the grid is shown,
// so that the work of showing it stays out of the measurements.
std::unique_ptr<RecordsDataGrid> MakeGrid(RecordPool &records, int values)
{
    auto grid = std::make_unique<RecordsDataGrid>(nullptr, ViewServices{});
    grid->AddColumn({RecordColumnIds::DateTime, QStringLiteral("Date Time"), 150, 180,
                     QStringLiteral("regularCell")});
    for (int c = 0; c < values; ++c)
        grid->AddColumn({RecordColumnIds::Compose(c), QStringLiteral("Body %1 Longitude").arg(c),
                         95, 125, QStringLiteral("cellAlignRight")});
    grid->SetItemsSource(&records);
    grid->resize(1280, 800);
    grid->show();
    QApplication::processEvents();
    return grid;
}

// Milliseconds, written by the benchmarks and read by the report after they have run. Zero means
// not measured, as when a filter leaves a benchmark out.
struct Figures
{
    double Paint1k = 0, Paint100k = 0, Paint51 = 0, Paint166 = 0;
    double Tab = 0, Markdown = 0, Find = 0;
} g_Figures;

// The median of full repaints after scrolling to rows spread over the table; a first round
// fills the glyph and style caches, as a grid that has been on screen has them.
double MedianPaintMs(RecordsDataGrid &grid)
{
    constexpr int Positions = 20;
    std::vector<double> times;
    const int rows = grid.model()->rowCount();
    for (int round = 0; round < 2; ++round) {
        times.clear();
        for (int i = 0; i < Positions; ++i) {
            // The first and last rows are both reached: with 1,000 rows the positions are 0, 52,
            // 105 and so on up to 999. The scroll call comes before the timer starts, so its own
            // cost is not counted.
            grid.scrollTo(grid.model()->index((rows - 1) * i / (Positions - 1), 0));
            QElapsedTimer timer;
            timer.start();
            const QPixmap shot = grid.viewport()->grab();
            times.push_back(double(timer.nsecsElapsed()) / 1e6);
            benchmark::DoNotOptimize(shot);
        }
    }
    std::sort(times.begin(), times.end());
    // Of the twenty sorted times, index 10 is the eleventh, the upper of the two middle ones.
    return times[times.size() / 2];
}

void BM_Repaint(benchmark::State &state)
{
    const int rows = int(state.range(0));
    const int values = int(state.range(1));
    RecordPool records(MakeRecords(rows, values));
    auto grid = MakeGrid(records, values);
    double median = 0;
    for (auto _ : state)
        median = MedianPaintMs(*grid);
    state.counters["paint ms"] = median;
    // The case of 1,000 rows and 51 columns is the base of both the row ratio and the column
    // ratio, so it fills two figures.
    if (rows == 1000 && values == 50)
        g_Figures.Paint1k = g_Figures.Paint51 = median;
    if (rows == 100000 && values == 50)
        g_Figures.Paint100k = median;
    if (rows == 1000 && values == 165)
        g_Figures.Paint166 = median;
}
// The arguments are rows and value columns. One iteration is enough, since it already paints the
// grid 40 times.
BENCHMARK(BM_Repaint)
    ->Args({1000, 50})
    ->Args({100000, 50})
    ->Args({1000, 165})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);

// Both forms made in turn over the same records, so that both meet the machine alike; the best
// of each counts.
void BM_CopyText(benchmark::State &state)
{
    const auto records = MakeRecords(10000, 50);
    // Identifiers and headers are filled in step, so that the entries at one index describe the
    // same column.
    QStringList identifiers{RecordColumnIds::DateTime};
    QStringList headers{QStringLiteral("Date Time")};
    for (int c = 0; c < 50; ++c) {
        identifiers << RecordColumnIds::Compose(c);
        headers << QStringLiteral("Body %1 Longitude").arg(c);
    }
    QElapsedTimer timer;
    double tab = 1e9;
    double markdown = 1e9;
    for (auto _ : state) {
        for (const bool asMarkdown : {false, true}) {
            timer.start();
            const QString text
                = asMarkdown
                      ? RecordsDataGridBase::GetMarkdownTableRecords(identifiers, headers, records)
                      : RecordsDataGridBase::GetTabDelimitedRecords(identifiers, headers, records);
            double &best = asMarkdown ? markdown : tab;
            best = std::min(best, double(timer.nsecsElapsed()) / 1e6);
            benchmark::DoNotOptimize(text);
        }
    }
    state.counters["tab-delimited ms"] = g_Figures.Tab = tab;
    state.counters["Markdown ms"] = g_Figures.Markdown = markdown;
}
BENCHMARK(BM_CopyText)->Unit(benchmark::kMillisecond)->Iterations(7);

void BM_FindNearest(benchmark::State &state)
{
    // A million hourly records reach from 2024 into 2138, so the date sought lies inside the
    // table: 1 June 2100 is 27,910 days after the first record, which is row 669,840.
    RecordPool records(MakeRecords(1000000, 1));
    QElapsedTimer timer;
    double best = 1e9;
    for (auto _ : state) {
        timer.start();
        const int row = RecordsDataGridBase::NearestRecordRow(records, DateTime(2100, 6, 1));
        best = std::min(best, double(timer.nsecsElapsed()) / 1e6);
        benchmark::DoNotOptimize(row);
    }
    state.counters["ms"] = best;
    g_Figures.Find = best;
}
BENCHMARK(BM_FindNearest)->Unit(benchmark::kMillisecond)->Iterations(5);

// Whether a measured ratio stays within its target with the slack; an unmeasured one passes.
bool Within(double numerator, double denominator, double target)
{
    // With a target of 1.3 and a slack of 1.5 the limit is 1.95: against a base of 10 ms, 19.5 ms
    // still passes. Multiplying the base instead of dividing by it needs no care for a zero.
    return numerator <= 0 || denominator <= 0 || numerator <= target * Slack * denominator;
}

} // namespace

bool ReportGridFigures()
{
    const Figures &f = g_Figures;
    std::printf("repaint 1,000 rows %.2f ms, 100,000 rows %.2f ms (target 16; ratio %.2f, "
                "target 1.3)\n",
                f.Paint1k, f.Paint100k, f.Paint100k / f.Paint1k);
    std::printf("repaint 51 columns %.2f ms, 166 columns %.2f ms (ratio %.2f, target 1.3)\n",
                f.Paint51, f.Paint166, f.Paint166 / f.Paint51);
    std::printf("copy 10,000 x 51: tab-delimited %.1f ms, Markdown %.1f ms (target 150; ratio "
                "%.2f, target 1.5)\n",
                f.Tab, f.Markdown, f.Markdown / f.Tab);
    std::printf("find nearest among 1,000,000: %.2f ms (target 20)\n", f.Find);
    // Only the ratios decide the result, and with it the program's exit code. The targets in
    // milliseconds, the search for the nearest record among them, are printed for the reader and
    // fail nothing.
    return Within(f.Paint100k, f.Paint1k, 1.3) && Within(f.Paint166, f.Paint51, 1.3)
           && Within(f.Markdown, f.Tab, 1.5);
}

} // namespace ViewBenchmarks
