// The program's start and the opening and saving of a large workspace, on the offscreen platform.
// Targets: the main window first painted within 1 s of the start with an empty workspace (the
// time-zone boundaries read afresh, as in a new process; StartupDataLoadedMs is when they and
// the other start-up data are there); while a workspace of 10 studies of 36,525 records opens,
// no task of the UI thread takes longer than 16 ms except the final hand-over of the view
// models (100 ms); while a workspace of about 100 MB saves, no task of the UI thread takes longer
// than 16 ms, and the save writes at least 200 MB/s, against a bare write of the same bytes
// (written, forced to the disk) in the same run. The UI thread is watched by a 1 ms heartbeat:
// the gap in which the main view model takes the new workspace is the hand-over, the longest of
// the others is every other task. The opening ends when the selected study's screen is shown and
// the work that follows it (the studies' statistics, the first paint) has had its turns. Opening
// over an open large workspace also lets go of the old one's records.
//
// The longest single event delivery of the UI thread outside the hand-over is named in the label
// (receiver, its parent, event), so a slow task can be told apart without a profiler. The
// argument "whole" builds the study screens whole instead of a part per turn, for comparison.
//
// Each gap also records the CPU time the UI thread used in it and the time it waited, ready, for
// a processor: a long gap with little CPU time is not work of its own, and the rest of it beyond
// that wait is the thread blocked in the kernel (a lock, a page fault). On a virtual machine whose
// host takes processors away, a gap can show CPU time the thread never got; the counters of the
// whole opening (OtherTasksOver16Ms, UiCpuMs) tell a slow task from a machine that was busy.

#include <Orvane/App/App.h>
#include <Orvane/App/MainWindow.h>
#include <Orvane/App/Tests/StudyRecords.h>
#include <Orvane/Serialization/Benchmarks/CenturyWorkspace.h>
#include <Orvane/Serialization/StudyTypePolymorphism.h>
#include <Orvane/ViewModels/MainViewModel.h>
#include <Orvane/ViewModels/StudyTypeCatalog.h>
#include <Orvane/ViewModels/WorkspaceViewModel.h>
#include <Orvane/Views/StudyViewTemplates.h>
#include <Qv.AppServices.Core/IRecentFilesManager.h>
#include <Qv.AppShell/ViewModels/IWorkspaceRepository.h>
#include <Qv.Controls.Core/StudyViewHost.h>
#include <Qv.Infrastructure/StartupDataGate.h>
#include <Qv.Platform/Async.h>
#include <Qv.Platform/BulkWork.h>
#include <Qv.Platform/TimeZones/DefaultTimeZoneLookup.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QMetaEnum>
#include <QTemporaryDir>
#include <QThread>
#include <QThreadPool>
#include <QTimer>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <functional>

namespace {

using Orvane::App::App;

// Runs the event loop until done holds.
void PumpUntil(const std::function<bool()> &done)
{
    while (!done())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
}

// Runs the event loop as a program's does, sleeping until an event comes, until done holds.
// A loop that polls without sleeping would keep the UI thread busy and make it the first to lose
// its processor to the background work.
void WaitUntil(const std::function<bool()> &done)
{
    while (!done())
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
}

// The CPU time the calling thread has used, in milliseconds.
double ThreadCpuMs()
{
    timespec time{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &time);
    return double(time.tv_sec) * 1e3 + double(time.tv_nsec) / 1e6;
}

// Times each event the UI thread delivers from its loop (not the ones sent while delivering
// another) while watching, and keeps the longest outside the hand-over with what it was.
class WatchedApplication final : public QApplication
{
public:
    using QApplication::QApplication;

    static WatchedApplication &Current() { return *static_cast<WatchedApplication *>(qApp); }

    void Watch()
    {
        m_Watching = true;
        m_Since.start();
        m_LongestMs = 0;
        m_Longest.clear();
    }
    void Stop() { m_Watching = false; }
    // Marks the delivery under way as the hand-over.
    void MarkHandOver() { m_HandOverNow = true; }
    double LongestMs() const { return m_LongestMs; }
    const QString &Longest() const { return m_Longest; }

    bool notify(QObject *receiver, QEvent *event) override
    {
        if (!m_Watching || m_Depth > 0 || QThread::currentThread() != thread())
            return QApplication::notify(receiver, event);
        // Read before delivery: the receiver may be gone after it.
        const char *className = receiver->metaObject()->className();
        const QString name = receiver->objectName();
        const QObject *parent = receiver->parent();
        const char *parentClass = parent ? parent->metaObject()->className() : "";
        const QString parentName = parent ? parent->objectName() : QString();
        const QEvent::Type type = event->type();
        m_HandOverNow = false;
        ++m_Depth;
        const double startMs = double(m_Since.nsecsElapsed()) / 1e6;
        QElapsedTimer clock;
        clock.start();
        const bool handled = QApplication::notify(receiver, event);
        const double ms = double(clock.nsecsElapsed()) / 1e6;
        --m_Depth;
        if (!m_HandOverNow && ms > m_LongestMs) {
            m_LongestMs = ms;
            const char *typeName = QMetaEnum::fromType<QEvent::Type>().valueToKey(type);
            m_Longest
                = QStringLiteral("%1(%2) in %3(%4), %5, at %6 ms")
                      .arg(QString::fromLatin1(className), name, QString::fromLatin1(parentClass),
                           parentName,
                           typeName ? QString::fromLatin1(typeName) : QString::number(int(type)))
                      .arg(qRound(startMs));
        }
        return handled;
    }

private:
    bool m_Watching = false;
    QElapsedTimer m_Since;
    bool m_HandOverNow = false;
    int m_Depth = 0;
    double m_LongestMs = 0;
    QString m_Longest;
};

// The time the calling thread has spent ready to run but waiting for a processor, in
// milliseconds (Linux keeps it per thread); 0 where it cannot be read.
double ThreadRunQueueMs()
{
    QFile stats(QStringLiteral("/proc/thread-self/schedstat"));
    if (!stats.open(QIODevice::ReadOnly | QIODevice::Unbuffered))
        return 0;
    const QList<QByteArray> fields = stats.read(128).split(' ');
    return fields.size() >= 2 ? fields.at(1).toDouble() / 1e6 : 0;
}

// One stretch between two heartbeats of the UI thread.
struct Gap
{
    double WallMs = 0;
    double CpuMs = 0;
    // Waiting for a processor; the rest of a long gap without CPU time is the thread blocked.
    double RunQueueMs = 0;
    bool HoldsHandOver = false;
};

// Records the stretches between the beats of a 1 ms timer on the UI thread while it runs, with
// the CPU time and the wait for a processor in each.
class Heartbeat final
{
public:
    Heartbeat()
    {
        m_Timer.setTimerType(Qt::PreciseTimer);
        m_Timer.setInterval(1);
        QObject::connect(&m_Timer, &QTimer::timeout, [this] { CloseGap(); });
        Gaps.reserve(1 << 16);
    }
    void Start()
    {
        m_CpuAtStart = ThreadCpuMs();
        m_BeatCpu = m_CpuAtStart;
        m_BeatRunQueue = ThreadRunQueueMs();
        m_Beat.start();
        m_Timer.start();
    }
    // Stops the beats and closes the last stretch.
    void Stop()
    {
        m_Timer.stop();
        CloseGap();
    }
    // Marks the stretch under way as the one that holds the hand-over.
    void MarkHandOver() { m_HandOverSeen = true; }
    double CpuMsSinceStart() const { return ThreadCpuMs() - m_CpuAtStart; }
    QTimer &Timer() { return m_Timer; }

    std::vector<Gap> Gaps;

private:
    void CloseGap()
    {
        const double cpu = ThreadCpuMs();
        const double runQueue = ThreadRunQueueMs();
        Gaps.push_back({double(m_Beat.nsecsElapsed()) / 1e6, cpu - m_BeatCpu,
                        runQueue - m_BeatRunQueue, m_HandOverSeen});
        m_HandOverSeen = false;
        m_BeatCpu = cpu;
        m_BeatRunQueue = runQueue;
        m_Beat.restart();
    }

    QTimer m_Timer;
    QElapsedTimer m_Beat;
    double m_CpuAtStart = 0;
    double m_BeatCpu = 0;
    double m_BeatRunQueue = 0;
    bool m_HandOverSeen = false;
};

// The longest task of the UI thread over the watched runs, the tasks over 16 ms per run, and the
// longest single event delivery with what it was.
struct LongestTasks
{
    double LongestMs = 0;
    double LongestCpuMs = 0;
    double Over16 = 0;
    double LongestDeliveryMs = 0;
    QString LongestDelivery;
    int Runs = 0;

    // Takes the gaps of a run's heartbeat and the deliveries the application watched in it.
    void Take(const Heartbeat &heartbeat)
    {
        ++Runs;
        for (const Gap &gap : heartbeat.Gaps) {
            if (gap.WallMs > LongestMs) {
                LongestMs = gap.WallMs;
                LongestCpuMs = gap.CpuMs;
            }
            if (gap.WallMs > 16)
                ++Over16;
        }
        if (WatchedApplication::Current().LongestMs() > LongestDeliveryMs) {
            LongestDeliveryMs = WatchedApplication::Current().LongestMs();
            LongestDelivery = WatchedApplication::Current().Longest();
        }
    }
    void Report(benchmark::State &state) const
    {
        state.counters["LongestTaskMs"] = LongestMs;
        state.counters["LongestTaskCpuMs"] = LongestCpuMs;
        state.counters["TasksOver16Ms"] = Runs > 0 ? Over16 / Runs : 0;
        state.counters["LongestDeliveryMs"] = LongestDeliveryMs;
        state.SetLabel(LongestDelivery.toStdString());
    }
};

std::unique_ptr<App> StartApp(const QString &folder)
{
    auto app = std::make_unique<App>(App::BuildServices({folder}));
    app->Start({}, true);
    return app;
}

void BM_StartToFirstPaint(benchmark::State &state)
{
    double bareMs = 0;
    double appMs = 0;
    double zonesMs = 0;
    for (auto _ : state) {
        QTemporaryDir folder;
        QElapsedTimer clock;

        // A bare window of the same size, shown and painted: the platform's own share.
        clock.start();
        {
            QWidget bare;
            bare.resize(1200, 600);
            bare.show();
            bare.repaint();
        }
        bareMs += double(clock.nsecsElapsed()) / 1e6;

        // The time-zone boundaries are read anew, as in a program that has just started.
        Qv::Platform::SetDefaultTimeZoneLookup(nullptr);
        clock.restart();
        std::unique_ptr<App> app = StartApp(folder.path());
        bool painted = false;
        QObject::connect(app->Window(), &Orvane::App::MainWindow::FirstPainted,
                         [&painted] { painted = true; });
        PumpUntil([&painted] { return painted; });
        const double ms = double(clock.nsecsElapsed()) / 1e6;
        appMs += ms;
        state.SetIterationTime(ms / 1000.0);
        // Then the built-in location's zone, which the start-up data load reads on a worker.
        const auto gate = app->Services().GetRequiredService<Qv::Infrastructure::StartupDataGate>();
        WaitUntil([&gate] { return gate->IsOpen(); });
        zonesMs += double(clock.nsecsElapsed()) / 1e6;
        app.reset();
        QCoreApplication::processEvents();
    }
    const double n = double(state.iterations());
    state.counters["FirstPaintMs"] = appMs / n;
    state.counters["StartupDataLoadedMs"] = zonesMs / n;
    state.counters["BareWindowMs"] = bareMs / n;
    state.counters["RatioToBareWindow"] = bareMs > 0 ? appMs / bareMs : 0;
}

// The program started with a study of each kind with a few records, each screen built and the last
// one shown, the others hidden; Shown is false when a screen was not shown.
struct EveryStudyScreen
{
    QTemporaryDir Folder;
    std::unique_ptr<App> Application = StartApp(Folder.path());
    std::shared_ptr<Orvane::ViewModels::MainViewModel> ViewModel;
    bool Shown = false;

    EveryStudyScreen()
    {
        PumpUntil([&] { return Application->IsStartupFinished(); });
        ViewModel = Application->Services().GetRequiredService<Orvane::ViewModels::MainViewModel>();
        Orvane::ViewModels::WorkspaceViewModel &workspace = *ViewModel->WorkspaceViewModel();
        auto *host = Application->Window()->findChild<Qv::Controls::Core::StudyViewHost *>(
            QStringLiteral("StudyContentControl"));
        for (const Orvane::ViewModels::StudyTypeDescriptor *kind :
             Orvane::ViewModels::StudyTypeCatalog::All()) {
            workspace.NewStudyCmd()->Execute(QVariant::fromValue(kind));
            auto *study = workspace.StudyViewModels().At(workspace.StudyViewModels().Count() - 1);
            AppTests::GiveRecords(*study, 200);
            QElapsedTimer shown;
            shown.start();
            WaitUntil([&] {
                return host->ShownView() == host->ViewOf(study) || shown.elapsed() > 60000;
            });
            if (host->ShownView() != host->ViewOf(study))
                return;
        }
        Shown = true;
    }
};

// Writes the first studyCount studies of the large workspace to a file of that name, once.
QString WriteBenchmarkWorkspace(const QString &name, int studyCount)
{
    static QTemporaryDir folder;
    const QString file = folder.filePath(name);
    QFile out(file);
    out.open(QIODevice::WriteOnly);
    out.write(Orvane::JsonConverters::StudyTypePolymorphism::WriteDocumentText(
        Orvane::JsonConverters::Benchmarks::MakeDocument(studyCount)));
    return file;
}

const QString &LargeWorkspaceFile()
{
    static const QString path = WriteBenchmarkWorkspace(
        QStringLiteral("Ten Centuries.orvane"), Orvane::JsonConverters::Benchmarks::StudyCount);
    return path;
}

QCoro::Task<void> OpenAndFlag(Orvane::ViewModels::MainViewModel &viewModel, QString path,
                              bool &done)
{
    auto opening = viewModel.OpenWorkspaceFileAsync(std::move(path));
    co_await std::move(opening);
    done = true;
}

// Opens the workspace, unwatched, and lets the work that follows the opening have its turns; false
// when it was not shown.
bool OpenAndSettle(Orvane::ViewModels::MainViewModel &viewModel,
                   Qv::Controls::Core::StudyViewHost &host, const QString &path)
{
    bool opened = false;
    Qv::Platform::Async::FireAndForget(OpenAndFlag(viewModel, path, opened));
    QElapsedTimer wait;
    wait.start();
    WaitUntil([&] { return (opened && host.ShownView()) || wait.elapsed() > 300000; });
    if (!opened || !host.ShownView())
        return false;
    wait.restart();
    WaitUntil([&] { return wait.elapsed() >= 500; });
    return true;
}

// Opens the large workspace; overAnOpenOne first opens it once, unwatched, so that the watched
// opening also lets go of a large workspace.
void OpenLargeWorkspace(benchmark::State &state, bool overAnOpenOne)
{
    const bool wholeScreens = state.range(0) != 0;
    double longestDeliveryMs = 0;
    QString longestDelivery;
    const QString path = LargeWorkspaceFile();
    double handOverMs = 0;
    double handOverCpuMs = 0;
    double otherTaskMs = 0;
    double otherTaskCpuMs = 0;
    double otherTaskRunQueueMs = 0;
    double over16 = 0;
    double uiCpuMs = 0;
    for (auto _ : state) {
        QTemporaryDir folder;
        std::unique_ptr<App> app = StartApp(folder.path());
        auto viewModel = app->Services().GetRequiredService<Orvane::ViewModels::MainViewModel>();
        auto *host = app->Window()->findChild<Qv::Controls::Core::StudyViewHost *>(
            QStringLiteral("StudyContentControl"));
        if (wholeScreens) {
            const auto whole
                = Orvane::Views::StudyViewTemplates(Qv::Controls::Core::ViewBuild::Whole);
            for (auto factory = whole.cbegin(); factory != whole.cend(); ++factory)
                app->Window()->SetStudyView(factory.key(), factory.value());
        }
        // The window's first paint and the start-up steps are not part of the opening.
        QElapsedTimer startup;
        startup.start();
        PumpUntil([&] { return app->IsStartupFinished() || startup.elapsed() > 60000; });
        if (!app->IsStartupFinished()) {
            // A busy program refuses the opening with a message nobody answers here; the
            // windows open over the main window say what holds the start-up.
            QStringList open;
            for (QWidget *window : QApplication::topLevelWidgets())
                if (window->isVisible() && window != app->Window())
                    open << window->windowTitle();
            const QString error = QStringLiteral("the start-up steps did not finish; open: ")
                                  + open.join(QStringLiteral(", "));
            state.SkipWithError(error.toUtf8().constData());
            break;
        }
        if (overAnOpenOne && !OpenAndSettle(*viewModel, *host, path)) {
            state.SkipWithError("the first workspace was not shown");
            break;
        }

        QElapsedTimer clock;
        Heartbeat heartbeat;
        QObject::connect(viewModel.get(),
                         &Orvane::ViewModels::MainViewModel::WorkspaceViewModelChanged,
                         &heartbeat.Timer(), [&heartbeat] {
                             heartbeat.MarkHandOver();
                             WatchedApplication::Current().MarkHandOver();
                         });
        bool done = false;
        clock.start();
        heartbeat.Start();
        WatchedApplication::Current().Watch();
        Qv::Platform::Async::FireAndForget(OpenAndFlag(*viewModel, path, done));
        WaitUntil([&] { return (done && host->ShownView()) || clock.elapsed() > 300000; });
        if (!done || !host->ShownView()) {
            state.SkipWithError("the workspace was not shown");
            break;
        }
        const double openedMs = double(clock.nsecsElapsed()) / 1e6;
        QElapsedTimer settle;
        settle.start();
        WaitUntil([&] { return settle.elapsed() >= 100; });
        heartbeat.Stop();
        WatchedApplication::Current().Stop();
        if (WatchedApplication::Current().LongestMs() > longestDeliveryMs) {
            longestDeliveryMs = WatchedApplication::Current().LongestMs();
            longestDelivery = WatchedApplication::Current().Longest();
        }
        uiCpuMs += heartbeat.CpuMsSinceStart();
        state.SetIterationTime(openedMs / 1000.0);
        if (viewModel->WorkspaceViewModel()->StudyViewModels().Count()
            != Orvane::JsonConverters::Benchmarks::StudyCount)
            state.SkipWithError("the workspace did not open");
        for (const Gap &gap : heartbeat.Gaps) {
            if (gap.HoldsHandOver) {
                if (gap.WallMs > handOverMs) {
                    handOverMs = gap.WallMs;
                    handOverCpuMs = gap.CpuMs;
                }
                continue;
            }
            if (gap.WallMs > otherTaskMs) {
                otherTaskMs = gap.WallMs;
                otherTaskCpuMs = gap.CpuMs;
                otherTaskRunQueueMs = gap.RunQueueMs;
            }
            if (gap.WallMs > 16)
                ++over16;
        }
        viewModel.reset();
        app.reset();
        QCoreApplication::processEvents();
        // Records let go of are freed in the background: the next opening starts without them.
        Qv::Platform::BulkWorkPool().waitForDone();
    }
    const double n = double(state.iterations());
    state.counters["HandOverMs"] = handOverMs;
    state.counters["HandOverCpuMs"] = handOverCpuMs;
    state.counters["LongestOtherTaskMs"] = otherTaskMs;
    state.counters["LongestOtherTaskCpuMs"] = otherTaskCpuMs;
    state.counters["LongestOtherTaskRunQueueMs"] = otherTaskRunQueueMs;
    state.counters["OtherTasksOver16Ms"] = over16 / n;
    state.counters["UiCpuMs"] = uiCpuMs / n;
    state.counters["LongestDeliveryMs"] = longestDeliveryMs;
    state.SetLabel(longestDelivery.toStdString());
}

void BM_OpenLargeWorkspace(benchmark::State &state)
{
    OpenLargeWorkspace(state, false);
}

// Two of the large workspace's studies: about 100 MB.
constexpr int SavedStudyCount = 2;

const QString &SavedWorkspaceFile()
{
    static const QString path
        = WriteBenchmarkWorkspace(QStringLiteral("Two Centuries.orvane"), SavedStudyCount);
    return path;
}

QCoro::Task<void> SaveAndFlag(Orvane::ViewModels::MainViewModel &viewModel, bool &done)
{
    auto saving = viewModel.SaveWorkspaceCmd()->ExecuteAsync(QVariant());
    co_await std::move(saving);
    done = true;
}

// Saves an opened workspace of about 100 MB over its file, as Save does, while a 1 ms heartbeat
// watches the UI thread; then writes the same bytes bare beside it.
void BM_SaveLargeWorkspace(benchmark::State &state)
{
    LongestTasks tasks;
    double uiCpuMs = 0;
    double savedSeconds = 0;
    double bareSeconds = 0;
    qint64 fileBytes = 0;
    for (auto _ : state) {
        QTemporaryDir folder;
        const QString path = folder.filePath(QStringLiteral("Two Centuries.orvane"));
        QFile::copy(SavedWorkspaceFile(), path);
        std::unique_ptr<App> app = StartApp(folder.path());
        auto viewModel = app->Services().GetRequiredService<Orvane::ViewModels::MainViewModel>();
        auto *host = app->Window()->findChild<Qv::Controls::Core::StudyViewHost *>(
            QStringLiteral("StudyContentControl"));
        PumpUntil([&] { return app->IsStartupFinished(); });
        if (!OpenAndSettle(*viewModel, *host, path)) {
            state.SkipWithError("the workspace was not shown");
            break;
        }
        viewModel->WorkspaceViewModel()->SetIsDirty(true);

        Heartbeat heartbeat;
        bool saved = false;
        QElapsedTimer clock;
        clock.start();
        heartbeat.Start();
        WatchedApplication::Current().Watch();
        Qv::Platform::Async::FireAndForget(SaveAndFlag(*viewModel, saved));
        WaitUntil([&] { return saved || clock.elapsed() > 300000; });
        const double seconds = double(clock.nsecsElapsed()) / 1e9;
        heartbeat.Stop();
        WatchedApplication::Current().Stop();
        if (!saved || viewModel->WorkspaceViewModel()->IsDirty()) {
            state.SkipWithError("the workspace was not saved");
            break;
        }
        state.SetIterationTime(seconds);
        savedSeconds += seconds;
        uiCpuMs += heartbeat.CpuMsSinceStart();
        tasks.Take(heartbeat);

        QFile written(path);
        written.open(QIODevice::ReadOnly);
        const QByteArray bytes = written.readAll();
        fileBytes = bytes.size();
        bareSeconds += Orvane::JsonConverters::Benchmarks::BareWriteSeconds(
            bytes, folder.filePath(QStringLiteral("Bare.orvane")));

        viewModel.reset();
        app.reset();
        QCoreApplication::processEvents();
        Qv::Platform::BulkWorkPool().waitForDone();
    }
    const double n = double(state.iterations());
    const double saveMBs = savedSeconds > 0 ? double(fileBytes) * n / savedSeconds / 1e6 : 0;
    const double bareMBs = bareSeconds > 0 ? double(fileBytes) * n / bareSeconds / 1e6 : 0;
    state.counters["FileMB"] = double(fileBytes) / 1e6;
    state.counters["SaveMBps"] = saveMBs;
    state.counters["BareWriteMBps"] = bareMBs;
    state.counters["SaveToBareWrite"] = bareMBs > 0 ? saveMBs / bareMBs : 0;
    tasks.Report(state);
    state.counters["UiCpuMs"] = uiCpuMs / n;
}

// A save as a person makes it every few minutes: a small workspace with a study screen of each kind
// built (one shown, the others hidden), saved over its file with Save. Target: no task of the UI
// thread over 16 ms from the command to the end of the save; the workspace's lock at the start
// and its unlock at the end are timed on their own as well (LockMs, UnlockMs: the longest of each).
void BM_SaveWithEveryStudyScreen(benchmark::State &state)
{
    EveryStudyScreen screens;
    if (!screens.Shown) {
        state.SkipWithError("a study screen was not shown");
        return;
    }
    QTemporaryDir &folder = screens.Folder;
    std::unique_ptr<App> &app = screens.Application;
    auto &viewModel = screens.ViewModel;
    Orvane::ViewModels::WorkspaceViewModel &workspace = *viewModel->WorkspaceViewModel();
    // Saved once, so that Save writes over the file without asking where.
    using Repository
        = Qv::AppShell::ViewModels::IWorkspaceRepository<Orvane::ViewModels::WorkspaceViewModel>;
    bool savedAs = false;
    Qv::Platform::Async::FireAndForget(
        [](Repository &files, QString path, Orvane::ViewModels::WorkspaceViewModel &saved,
           bool &flag) -> QCoro::Task<void> {
            auto saving = files.SaveWorkspaceAs(std::move(path), saved);
            co_await std::move(saving);
            flag = true;
        }(*app->Services().GetRequiredService<Repository>(),
                       folder.filePath(QStringLiteral("Screens.orvane")), workspace, savedAs));
    WaitUntil([&] { return savedAs; });
    QElapsedTimer settle;
    settle.start();
    WaitUntil([&] { return settle.elapsed() >= 500; });

    LongestTasks tasks;
    double lockMs = 0, unlockMs = 0;
    for (auto _ : state) {
        workspace.SetIsDirty(true);
        Heartbeat heartbeat;
        bool saved = false;
        QElapsedTimer clock;
        clock.start();
        heartbeat.Start();
        WatchedApplication::Current().Watch();
        Qv::Platform::Async::FireAndForget(SaveAndFlag(*viewModel, saved));
        WaitUntil([&] { return (saved && !workspace.IsLocked()) || clock.elapsed() > 60000; });
        // The turns after the unlock (the repaint it asked for) belong to the save.
        QElapsedTimer after;
        after.start();
        WaitUntil([&] { return after.elapsed() >= 50; });
        heartbeat.Stop();
        WatchedApplication::Current().Stop();
        if (!saved || workspace.IsDirty()) {
            state.SkipWithError("the workspace was not saved");
            break;
        }
        state.SetIterationTime(double(clock.nsecsElapsed()) / 1e9);
        tasks.Take(heartbeat);

        // The lock and the unlock alone, each with the turn of the event loop that follows it
        // (the repaint it asked for, if any).
        state.PauseTiming();
        for (const bool locked : {true, false}) {
            QElapsedTimer step;
            step.start();
            workspace.SetIsLocked(locked);
            QCoreApplication::processEvents();
            double &longest = locked ? lockMs : unlockMs;
            longest = std::max(longest, double(step.nsecsElapsed()) / 1e6);
        }
        state.ResumeTiming();
    }
    tasks.Report(state);
    state.counters["LockMs"] = lockMs;
    state.counters["UnlockMs"] = unlockMs;
    viewModel.reset();
    app.reset();
    QCoreApplication::processEvents();
}

void BM_OpenOverLargeWorkspace(benchmark::State &state)
{
    OpenLargeWorkspace(state, true);
}

// The UI thread's share of a recent-files update: the call until it first waits. The data folder
// lies under TMPDIR: on a disk, each write is synced to it.
void BM_RecentFilesUpdateOnUiThread(benchmark::State &state)
{
    QTemporaryDir folder;
    std::unique_ptr<App> app = StartApp(folder.path());
    PumpUntil([&] { return app->IsStartupFinished(); });
    auto recentFiles
        = app->Services().GetRequiredService<Qv::AppServices::Core::IRecentFilesManager>();
    int n = 0;
    double longestMs = 0;
    for (auto _ : state) {
        QElapsedTimer clock;
        clock.start();
        bool done = false;
        Qv::Platform::Async::FireAndForget([](Qv::AppServices::Core::IRecentFilesManager &files,
                                              QString path, bool &flag) -> QCoro::Task<void> {
            auto adding = files.AddOrUpdateAsync(std::move(path));
            co_await std::move(adding);
            flag = true;
        }(*recentFiles, QStringLiteral("/work/Study %1.orvane").arg(n++ % 9), done));
        const double ms = double(clock.nsecsElapsed()) / 1e6;
        longestMs = std::max(longestMs, ms);
        state.SetIterationTime(ms / 1e3);
        WaitUntil([&done] { return done; });
    }
    // A disk busy with other work makes a sync wait now and then: the longest call tells.
    state.counters["LongestMs"] = longestMs;
    recentFiles.reset();
    app.reset();
    QCoreApplication::processEvents();
}

// A theme switch as a person waits for it: the main window with a study screen of each kind
// (each built, one shown, the others hidden), switched to the other theme through the view model
// and repainted. Target: 100 ms. Both directions are timed, alternately; the window's repaint
// alone is given for comparison, with the number of widgets and the deepest nesting.
void BM_ThemeSwitchWithEveryStudyScreen(benchmark::State &state)
{
    EveryStudyScreen screens;
    if (!screens.Shown) {
        state.SkipWithError("a study screen was not shown");
        return;
    }
    std::unique_ptr<App> &app = screens.Application;
    auto &viewModel = screens.ViewModel;
    QElapsedTimer settle;
    settle.start();
    WaitUntil([&] { return settle.elapsed() >= 500; });

    QWidget *window = app->Window();
    double toDarkMs = 0, toLightMs = 0, repaintMs = 0;
    int toDark = 0, toLight = 0;
    for (auto _ : state) {
        const bool dark = !viewModel->IsDarkTheme();
        QElapsedTimer clock;
        clock.start();
        viewModel->SetIsDarkTheme(dark);
        window->repaint();
        const double ms = double(clock.nsecsElapsed()) / 1e6;
        state.SetIterationTime(ms / 1e3);
        (dark ? toDarkMs : toLightMs) += ms;
        ++(dark ? toDark : toLight);
        state.PauseTiming();
        clock.restart();
        window->repaint();
        repaintMs += double(clock.nsecsElapsed()) / 1e6;
        // Whatever the switch left for the event loop (the stored theme) runs outside the timing.
        QCoreApplication::processEvents();
        state.ResumeTiming();
    }
    const std::function<int(const QWidget *)> depth = [&](const QWidget *widget) {
        int deepest = 0;
        for (const QWidget *child : widget->findChildren<QWidget *>(Qt::FindDirectChildrenOnly))
            deepest = std::max(deepest, depth(child));
        return deepest + 1;
    };
    state.counters["ToDarkMs"] = toDark ? toDarkMs / toDark : 0;
    state.counters["ToLightMs"] = toLight ? toLightMs / toLight : 0;
    state.counters["RepaintOnlyMs"] = repaintMs / double(state.iterations());
    state.counters["Widgets"] = double(window->findChildren<QWidget *>().size() + 1);
    state.counters["Depth"] = depth(window);
    viewModel.reset();
    app.reset();
    QCoreApplication::processEvents();
}

BENCHMARK(BM_StartToFirstPaint)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_ThemeSwitchWithEveryStudyScreen)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(20);
// Each opening with the program's screens, built a part per turn, then with screens built whole.
void OpeningRuns(benchmark::internal::Benchmark *benchmark)
{
    benchmark->ArgName("whole")
        ->Arg(0)
        ->Arg(1)
        ->UseManualTime()
        ->Unit(benchmark::kMillisecond)
        ->Iterations(3);
}

BENCHMARK(BM_OpenLargeWorkspace)->Apply(OpeningRuns);
BENCHMARK(BM_OpenOverLargeWorkspace)->Apply(OpeningRuns);
BENCHMARK(BM_SaveLargeWorkspace)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_SaveWithEveryStudyScreen)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(10);
BENCHMARK(BM_RecentFilesUpdateOnUiThread)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(50);

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    WatchedApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
