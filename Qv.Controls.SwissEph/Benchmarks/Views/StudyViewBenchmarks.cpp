// The study views' costs: regenerating the grid's columns after a body is ticked (33 bodies,
// 165 metric columns and the date-time column, with a stored layout), opening a complete study
// of 100,000 records (the view built over the study and its first paint), and a second study
// screen opened after the first.

#include "ViewBenchmarks.h"

#include "../../Tests/ViewModels/StudyFixture.h"

#include <Qv.Controls.SwissEph/TestSupport/StudyServicesFakes.h>
#include <Qv.Controls.SwissEph/Views/GeneratorStudyViewBase.h>
#include <Qv.Infrastructure/AppDataService.h>
#include <Qv.RecordGenerators/Records/RecordColumnIds.h>
#include <Qv.RecordGenerators/TestSupport/ScriptedEphemeridesStudy.h>
#include <Qv.TestSupport/AsyncTest.h>
#include <Qv.TestSupport/TestFolder.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QVBoxLayout>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <vector>

using namespace Qv::Controls::SwissEph::ViewModels;
using namespace Qv::Controls::SwissEph::Views;
using Qv::RecordGenerators::Records::RecordColumnIds;
using Qv::RecordGenerators::Records::RecordList;
using Qv::TestSupport::ProcessPendingEvents;
using StudyTesting::TableStudy;

namespace ViewBenchmarks {

namespace {

// A table study's screen as the program builds one: the records grid named "RecordsDataGrid"
// with its date-time column, showing the study's records.
class TableStudyView final : public GeneratorStudyViewBase
{
public:
    explicit TableStudyView(const ViewServices &services, QWidget *parent = nullptr)
        : GeneratorStudyViewBase(QStringLiteral("EphemeridesDataGridLayout"), parent, services)
        , Grid(new RecordsDataGrid(this, services))
    {
        Grid->setObjectName(QStringLiteral("RecordsDataGrid"));
        Grid->AddColumn({RecordColumnIds::DateTime, QStringLiteral("Date Time"), 150, 180,
                         QStringLiteral("regularCell")});
        auto *layout = new QVBoxLayout(this);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->addWidget(Grid);
        WireRecordsDataGrid(Grid);
        resize(1280, 800);
    }
    ~TableStudyView() override { Cleanup(); }

    void Open(TableStudy &study)
    {
        SetDataContext(&study);
        Grid->SetItemsSource(study.Records());
        show();
        ProcessPendingEvents();
        // The whole screen painted once more, whatever the event loop already painted.
        repaint();
    }

    RecordsDataGrid *Grid;
};

// The main window's study area: one screen per open study, only the selected one shown.
class StudyArea
{
public:
    StudyArea()
    {
        m_Window.resize(1280, 800);
        m_Window.show();
        ProcessPendingEvents();
    }

    // Builds the study's screen over the shown one and shows it.
    TableStudyView &Open(const ViewServices &services, TableStudy &study)
    {
        if (!m_Views.empty())
            m_Views.back()->hide();
        m_Views.push_back(std::make_unique<TableStudyView>(services, &m_Window));
        m_Views.back()->setGeometry(m_Window.rect());
        m_Views.back()->Open(study);
        return *m_Views.back();
    }

    void CloseAll()
    {
        m_Views.clear();
        ProcessPendingEvents();
    }

private:
    QWidget m_Window;
    std::vector<std::unique_ptr<TableStudyView>> m_Views;
};

// The services of a view, its layouts kept in a scratch folder.
struct Services
{
    Services()
    {
        View.Activity = Study.Activity;
        View.Clipboard = Study.Clipboard;
        View.MessageDialogs = Study.Dialogs;
        View.AppData = std::make_shared<Qv::Infrastructure::AppDataService>(
            QStringLiteral("Orvane"), QStringLiteral("ZuZiva"), Folder.Root());
    }

    Qv::TestSupport::StudyServicesFakes Study;
    Qv::TestSupport::TestFolder Folder;
    ViewServices View;
};

// A study over a scripted model with these bodies ticked (indices into the offered bodies).
std::unique_ptr<TableStudy>
MakeStudy(const Services &services, int bodies,
          std::shared_ptr<Qv::TestSupport::ScriptedEphemeridesStudy> model
          = std::make_shared<Qv::TestSupport::ScriptedEphemeridesStudy>())
{
    // The chart angles too: every body the program can offer.
    Qv::AppServices::SwissEph::Settings::RecordStudyCapabilities capabilities;
    capabilities.IncludeDiurnalAngles = true;
    auto study
        = std::make_unique<TableStudy>(std::move(model), services.Study.Bundle(capabilities));
    const auto &items = *study->Bodies()->Items();
    for (int i = 0; i < bodies && i < items.Count(); ++i)
        items.At(i)->SetIsSelected(true);
    return study;
}

double Median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values.empty() ? 0 : values[values.size() / 2];
}

double ElapsedMs(const QElapsedTimer &timer)
{
    return double(timer.nsecsElapsed()) / 1e6;
}

struct StudyFigures
{
    double Regeneration = 0;
    int RegeneratedColumns = 0;
    double OpenCold = 0, Open = 0, SecondOpen = 0;
} g_StudyFigures;

// 32 bodies ticked and a stored layout; the 33rd body is ticked and unticked in turn, and each
// tick is timed until the screen has painted its 166 columns.
void BM_ColumnRegeneration(benchmark::State &state)
{
    Services services;
    auto study = MakeStudy(services, 32);
    const auto &items = *study->Bodies()->Items();
    if (items.Count() < 33) {
        state.SkipWithError(QStringLiteral("%1 bodies are offered, not 33")
                                .arg(items.Count())
                                .toStdString()
                                .c_str());
        return;
    }
    TableStudyView view(services.View);
    view.Open(*study);
    view.DataGridLayoutManager()->SaveLayout(view.Grid->GridColumns(), *study);
    std::vector<double> times;
    for (auto _ : state) {
        for (const bool tick : {true, false}) {
            QElapsedTimer timer;
            timer.start();
            items.At(32)->SetIsSelected(tick);
            QApplication::processEvents();
            view.repaint();
            if (tick)
                times.push_back(ElapsedMs(timer));
        }
        items.At(32)->SetIsSelected(true);
        g_StudyFigures.RegeneratedColumns = view.Grid->ColumnCount();
        items.At(32)->SetIsSelected(false);
        QApplication::processEvents();
    }
    g_StudyFigures.Regeneration = Median(times);
    state.counters["ms"] = g_StudyFigures.Regeneration;
    state.counters["columns"] = g_StudyFigures.RegeneratedColumns;
}
BENCHMARK(BM_ColumnRegeneration)->Iterations(7)->Unit(benchmark::kMillisecond);

// Ten bodies and 100,000 records of fifty values, made by a finished run as a loaded study has
// them.
std::unique_ptr<TableStudy> CompleteStudy(const Services &services, const RecordList &records)
{
    auto model = std::make_shared<Qv::TestSupport::ScriptedEphemeridesStudy>();
    model->NextRun.Prepared = records;
    auto study = MakeStudy(services, 10, model);
    Qv::TestSupport::RunUntilDone(study->GenerateCmd()->ExecuteAsync(), nullptr,
                                  std::chrono::minutes(2));
    return study;
}

// Two screens opened one after the other in the study area, in rounds; the first round's first
// screen is the cold figure, the later rounds give the medians.
void BM_OpenStudy(benchmark::State &state)
{
    const RecordList records = MakeRecords(100000, 50);
    Services services;
    StudyArea area;
    std::vector<double> first;
    std::vector<double> second;
    for (auto _ : state) {
        state.PauseTiming();
        auto studyA = CompleteStudy(services, records);
        auto studyB = CompleteStudy(services, records);
        state.ResumeTiming();
        QElapsedTimer timer;
        timer.start();
        area.Open(services.View, *studyA);
        const double a = ElapsedMs(timer);
        timer.start();
        area.Open(services.View, *studyB);
        const double b = ElapsedMs(timer);
        if (g_StudyFigures.OpenCold == 0) {
            g_StudyFigures.OpenCold = a;
        } else {
            first.push_back(a);
            second.push_back(b);
        }
        state.PauseTiming();
        area.CloseAll();
        state.ResumeTiming();
    }
    g_StudyFigures.Open = Median(first);
    g_StudyFigures.SecondOpen = Median(second);
    state.counters["first ms"] = g_StudyFigures.Open;
    state.counters["second ms"] = g_StudyFigures.SecondOpen;
}
BENCHMARK(BM_OpenStudy)->Iterations(6)->Unit(benchmark::kMillisecond);

} // namespace

bool ReportStudyViewFigures()
{
    const StudyFigures &f = g_StudyFigures;
    std::printf("column regeneration to %d columns with repaint %.2f ms (target 30)\n",
                f.RegeneratedColumns, f.Regeneration);
    std::printf("opening a complete study of 100,000 records: %.1f ms, the first ever %.1f ms "
                "(target 150)\n",
                f.Open, f.OpenCold);
    std::printf("a second study screen %.1f ms (ratio %.2f, target 1.1)\n", f.SecondOpen,
                f.SecondOpen / f.Open);
    return f.Open <= 0 || f.SecondOpen <= 1.1 * Slack * f.Open;
}

} // namespace ViewBenchmarks
