#include "App.h"

#include "MainWindow.h"
#include "Registrations.h"

#include <Orvane/Assets/ApplicationResources.h>
#include <Orvane/Services/ChartHandOffService.h>
#include <Orvane/ViewModels/MainViewModel.h>
#include <Orvane/ViewModels/WorkspaceRepository.h>
#include <Qv.AppServices.Core/RecentFilesManager.h>
#include <Qv.AppServices.Core/StartupSequence.h>
#include <Qv.AppServices.SwissEph/Presets/EphemerisPreset.h>
#include <Qv.AppServices.SwissEph/ReferenceData/Interfaces/ILocationsDataService.h>
#include <Qv.AppServices.SwissEph/Settings/IGraphSettingsService.h>
#include <Qv.AppShell/Views/WorkspaceFileRequests.h>
#include <Qv.Controls.Core/Styles/RootStyleSet.h>
#include <Qv.Controls.Core/TabControlBehavior.h>
#include <Qv.Controls.SwissEph/ViewModels/DialogOwner.h>
#include <Qv.Controls.SwissEph/ViewModels/ViewModelServices.h>
#include <Qv.DialogServices/IOperationFailureReporter.h>
#include <Qv.Infrastructure/LastResortExceptionHandlers.h>
#include <Qv.Infrastructure/StartupDataGate.h>
#include <Qv.Infrastructure/ThemeSettingsService.h>
#include <Qv.Infrastructure/UpdateCheckService.h>
#include <Qv.MessageDialogs/Services/ShowMessageDialogService.h>
#include <Qv.Platform.Widgets/ThemeRegistry.h>
#include <Qv.Platform/Async.h>
#include <Qv.Platform/BulkWork.h>
#include <Qv.Platform/TimeZones/DefaultTimeZoneLookup.h>
#include <Qv.PresentationServices/AmbientServices.h>
#include <Qv.SwissEphemeris/Ephemeris.h>
#include <Qv.SwissEphemeris/EphemerisLifetime.h>
#include <Qv.SwissEphemeris/SwissEphemerisThreadPool.h>

#include <QApplication>
#include <QCoro/QCoroFuture>
#include <QCoro/QCoroSignal>
#include <QFutureWatcher>
#include <QPromise>
#include <QThread>

#include <cstdio>

namespace Orvane::App {

using namespace Qv;
using Orvane::ViewModels::MainViewModel;
using Orvane::ViewModels::WorkspaceRepository;
using Platform::ServiceContainer;

namespace {

App *s_Current = nullptr;

} // namespace

App::App(std::unique_ptr<ServiceContainer> services, QObject *parent)
    : QObject(parent)
    , m_Services(std::move(services))
{
    if (!m_Services)
        throw Platform::ArgumentNullError(QStringLiteral("services"));
    s_Current = this;
}

App::~App()
{
    delete m_MainWindow;
    // Only a hand-off service already made has work to stop; making one here would start it.
    if (auto handOff
        = m_Services->GetCreatedService<Orvane::Services::Interfaces::IChartHandOffService>())
        if (auto *service = dynamic_cast<Orvane::Services::ChartHandOffService *>(handOff.get()))
            service->Stop();
    if (PresentationServices::AmbientServices::Provider() == m_Services.get())
        PresentationServices::AmbientServices::SetProvider(nullptr);
    if (s_Current == this)
        s_Current = nullptr;
}

App *App::Current()
{
    return s_Current;
}

QWidget *Registrations::CurrentMainWindow()
{
    App *app = App::Current();
    return app ? app->Window() : nullptr;
}

Platform::Logger App::AppLogger() const
{
    return Registrations::LoggerFor<App>(*m_Services);
}

std::unique_ptr<ServiceContainer> App::BuildServices(const AppOptions &options)
{
    auto services = std::make_unique<ServiceContainer>();
    Registrations::AddLogging(*services, options);
    Registrations::AddDialogs(*services);
    Registrations::AddStores(*services);
    Registrations::AddPresets(*services);
    Registrations::AddStudyServices(*services);
    Registrations::AddShell(*services);

    ServiceContainer *provider = services.get();
    Controls::SwissEph::ViewModels::ViewModelServices::SetAmbientProvider([provider] {
        return provider->GetRequiredService<Controls::SwissEph::ViewModels::ViewModelServices>();
    });
    PresentationServices::AmbientServices::SetProvider(provider);
    // Every question and notice that a view model shows is owned by the main window; without an
    // owner the dialog service refuses them.
    Controls::SwissEph::ViewModels::DialogOwner::SetProvider(
        [] { return static_cast<QObject *>(Registrations::CurrentMainWindow()); });
    return services;
}

StartupTheme App::ResolveStartupTheme(Infrastructure::IThemeSettingsService &themes,
                                      const Platform::Logger &logger)
{
    try {
        const QString name = themes.LoadTheme();
        // Only the exact name "Dark" is dark; the service gives "Dark" for anything unknown.
        return {name, name == MainViewModel::DarkTheme()};
    } catch (...) {
        logger.LogWarning(QStringLiteral("Theme preference could not be applied; falling back to "
                                         "Dark"),
                          std::current_exception());
        return {MainViewModel::DarkTheme(), true};
    }
}

void App::Start(const QStringList &arguments, bool withWindow)
{
    // Before the runs fill the workers' arenas: what a run or a study lets go of goes back.
    Platform::ReturnArenaEndsToTheSystem();
    // Before any window is built, so that every tab widget of the program follows it.
    Controls::Core::TabControlBehavior::Initialize();
    const Platform::Logger logger = AppLogger();
    if (!logger.IsNull())
        Infrastructure::LastResortExceptionHandlers::Install(logger);

    m_DataCheck = SwissEphemeris::EphemerisLifetime::Initialize();

    LoadLook();
    auto themes = m_Services->GetRequiredService<Infrastructure::IThemeSettingsService>();
    const StartupTheme theme = ResolveStartupTheme(*themes, logger);
    Platform::Widgets::ThemeRegistry::Current().SetVariant(
        theme.IsDark ? Platform::Widgets::ThemeVariant::Dark
                     : Platform::Widgets::ThemeVariant::Light);
    if (!withWindow)
        return;

    auto viewModel = m_Services->GetRequiredService<MainViewModel>();
    m_MainWindow = new MainWindow(*viewModel, Registrations::LoggerFor<MainWindow>(*m_Services));
    viewModel->SetInitialTheme(theme.Name);

    m_FileRequests = new AppShell::Views::WorkspaceFileRequests(
        WorkspaceRepository::Identity(),
        [viewModel](QString path) { return viewModel->OpenWorkspaceFileAsync(std::move(path)); },
        logger, m_MainWindow, this);
    m_FileRequests->Listen(arguments, qApp);

    connect(
        m_MainWindow, &MainWindow::FirstPainted, this,
        [this] { Platform::Async::FireAndForget(RunStartupAsync()); }, Qt::QueuedConnection);
    connect(m_MainWindow, &MainWindow::NativeWindowLost, this, &App::EndAfterMainWindowLost);
    m_MainWindow->show();
}

void App::EndAfterMainWindowLost()
{
    // Nothing can be asked without the window: a process left running would only hide the loss.
    auto viewModel = m_Services->GetRequiredService<MainViewModel>();
    const auto *workspace = viewModel->WorkspaceViewModel();
    AppLogger().LogError(
        QStringLiteral("The main window was destroyed from outside the program; Orvane ends")
        + (workspace && workspace->IsDirty()
               ? QStringLiteral(" and the unsaved changes of the workspace are lost.")
               : QStringLiteral(".")));
    QCoreApplication::exit(MainWindowLostExitStatus);
}

void App::LoadLook()
{
    static bool loaded = false;
    if (loaded)
        return;
    Orvane::Assets::ApplicationResources::Load(Platform::Widgets::ThemeRegistry::Current());
    Controls::Core::Styles::RootStyleSet::Install(Platform::Widgets::ThemeRegistry::Current());
    loaded = true;
}

QString App::StartupFailureMessage(const std::exception_ptr &error)
{
    return QStringLiteral("Orvane could not start:\r\n") + Platform::MessageOf(error);
}

int App::ReportStartupFailure(const std::exception_ptr &error, std::unique_ptr<App> partlyStarted)
{
    const QString title = QStringLiteral("Startup Error");
    const QString message = StartupFailureMessage(error);
    // Without its folders the program may have no log; what it has, it writes.
    if (partlyStarted)
        partlyStarted->AppLogger().LogCritical(QStringLiteral("Orvane could not start"), error);
    partlyStarted.reset();
    std::fprintf(
        stderr, "%s: %s\n", qUtf8Printable(title),
        qUtf8Printable(QString(message).replace(QStringLiteral("\r\n"), QStringLiteral(" "))));
    std::fflush(stderr);

    // Where no window can be seen, nobody could close the message: the standard error says it.
    const QString platform = QGuiApplication::platformName();
    if (platform == QLatin1String("offscreen") || platform == QLatin1String("minimal"))
        return StartupFailedExitStatus;
    try {
        LoadLook();
    } catch (...) {
        // The message shows in the toolkit's own look then.
    }
    // Shown without an owner (there is no main window): the program ends when it is closed.
    MessageDialogs::Services::ShowMessageDialogService dialogs;
    Platform::Async::FireAndForget(dialogs.ShowErrorDialogAsync(title, message, nullptr));
    QApplication::setQuitOnLastWindowClosed(true);
    QApplication::exec();
    return StartupFailedExitStatus;
}

QCoro::Task<void> App::RunStartupAsync()
{
    QPointer<App> self(this);
    // Named first: GCC 12 destroys a lambda that owns captures twice inside a co_await expression.
    std::function<QCoro::Task<bool>()> initialise = [self] {
        return self->InitializeApplicationAsync();
    };
    std::function<QCoro::Task<void>(std::exception_ptr)> report = [self](std::exception_ptr e) {
        return self->ReportStartupErrorAsync(std::move(e));
    };
    std::function<void()> shutDown = [] {
        QCoreApplication::exit(0);
    };
    auto sequence = AppServices::Core::StartupSequence::ShutDownUnlessPermittedAsync(
        std::move(initialise), std::move(report), std::move(shutDown));
    co_await std::move(sequence);
    if (!self)
        co_return;
    m_StartupFinished = true;
    emit StartupCompleted();
}

QCoro::Task<void> App::StartupFinished()
{
    if (!m_StartupFinished)
        co_await qCoro(this, &App::StartupCompleted);
}

QCoro::Task<bool> App::InitializeApplicationAsync()
{
    AppServices::Core::StartupSequence sequence(AppLogger());
    AppServices::Core::StartupWork work;
    work.LoadData = [this] {
        return LoadStartupDataAsync();
    };
    work.Settle = [this] {
        Settle();
    };
    work.PermittedWork = [this] {
        return RunPermittedWorkAsync();
    };
    work.SurfaceUpdateStatus = [this] {
        return SurfaceUpdateStatusAsync();
    };
    work.ReportFailure = [this](std::exception_ptr error) {
        return ReportStartupErrorAsync(std::move(error));
    };
    auto run = sequence.RunAsync(std::move(work));
    co_return co_await std::move(run);
}

void App::Settle()
{
    m_Services->GetRequiredService<Infrastructure::StartupDataGate>()->Open();
    if (auto viewModel = m_Services->GetService<MainViewModel>())
        viewModel->NotifyStartupDataLoaded();
}

QCoro::Task<void> App::RunPermittedWorkAsync()
{
    auto warning = WarnOfMissingEphemerisFilesAsync();
    co_await std::move(warning);
    if (m_FileRequests) {
        auto permitted = m_FileRequests->StartupPermittedAsync();
        co_await std::move(permitted);
    }
}

QCoro::Task<void> App::LoadStartupDataAsync()
{
    if (SwissEphemeris::Ephemeris::DataPath())
        Platform::Async::FireAndForget(WarmUpEphemerisThreadPoolAsync());
    using namespace AppServices::SwissEph;
    std::vector<QCoro::Task<void>> loads;
    loads.push_back(
        m_Services->GetRequiredService<ReferenceData::Interfaces::ILocationsDataService>()
            ->LoadAsync());
    loads.push_back(
        m_Services
            ->GetRequiredService<Controls::Contracts::IPresetManager<Presets::EphemerisPreset>>()
            ->LoadAsync());
    loads.push_back(m_Services
                        ->GetRequiredService<
                            Controls::Contracts::IPresetManager<Presets::SelectableBodiesPreset>>()
                        ->LoadAsync());
    loads.push_back(m_Services->GetRequiredService<Settings::IGraphSettingsService>()->LoadAsync());
    loads.push_back(
        m_Services->GetRequiredService<AppServices::Core::IRecentFilesManager>()->LoadAsync());
    loads.push_back(LoadTimeZoneBoundariesAsync());
    auto all = Platform::Async::WhenAll(std::move(loads));
    co_await std::move(all);
}

QCoro::Task<void> App::LoadTimeZoneBoundariesAsync()
{
    // Seconds of work on a busy machine: never on the UI thread, never before the window shows.
    // A question asked meanwhile (a new study's location) waits for this reading, not another.
    // A thread of its own: the shared pools may all be busy starting the ephemeris workers.
    // The thread's finished signal could come before the wait below begins (the boundaries
    // already read) and be missed for good; a watcher set on the future before the reading starts
    // reports through an event, so after the wait has begun. The watcher is the program's: if the
    // program ends first, nothing resumes the start-up that it ended.
    std::shared_ptr<const Platform::ITimeZoneLookup> lookup = Platform::DefaultTimeZoneLookup();
    auto done = std::make_shared<QPromise<void>>();
    done->start();
    auto *watcher = new QFutureWatcher<void>(this);
    watcher->setFuture(done->future());
    QThread *reader = QThread::create([lookup, done] {
        try {
            lookup->Load();
        } catch (...) {
            done->setException(std::current_exception());
        }
        done->finish();
    });
    connect(reader, &QThread::finished, reader, &QObject::deleteLater);
    reader->start();
    co_await qCoro(watcher, &QFutureWatcherBase::finished);
    QFuture<void> read = watcher->future();
    watcher->deleteLater();
    read.waitForFinished();
}

QCoro::Task<void> App::WarmUpEphemerisThreadPoolAsync()
{
    const Platform::Logger logger = AppLogger();
    try {
        const int workers = std::min(QThread::idealThreadCount(), 8);
        auto warming
            = SwissEphemeris::SwissEphemerisThreadPool::InitializeAsync(std::max(workers, 1));
        co_await std::move(warming);
    } catch (...) {
        logger.LogError(QStringLiteral("Swiss Ephemeris thread pool warm-up failed"),
                        std::current_exception());
    }
}

QCoro::Task<void> App::SurfaceUpdateStatusAsync()
{
    auto updates = m_Services->GetRequiredService<Infrastructure::IUpdateCheckService>();
    auto checking = updates->CheckForUpdatesAsync();
    co_await std::move(checking);
    if (auto viewModel = m_Services->GetService<MainViewModel>())
        viewModel->SetUpdateStatus(*updates);
}

QCoro::Task<void> App::WarnOfMissingEphemerisFilesAsync()
{
    if (!m_DataCheck || m_DataCheck->IsComplete())
        co_return;
    auto reporter = m_Services->GetRequiredService<DialogServices::IOperationFailureReporter>();
    const QString text
        = m_DataCheck->Describe(QStringLiteral("Reinstalling the application restores them."));
    const QString title = QStringLiteral("Ephemeris Files Missing");
    reporter->Log(title, text);
    auto dialogs = m_Services->GetRequiredService<DialogServices::IShowMessageDialogService>();
    auto dialog = dialogs->ShowErrorDialogAsync(title, text, m_MainWindow);
    co_await std::move(dialog);
}

QCoro::Task<void> App::ReportStartupErrorAsync(std::exception_ptr error)
{
    auto reporter = m_Services->GetRequiredService<DialogServices::IOperationFailureReporter>();
    const QString title = QStringLiteral("Startup Error");
    reporter->Log(title, StartupErrorMessage, error);
    auto dialogs = m_Services->GetRequiredService<DialogServices::IShowMessageDialogService>();
    auto dialog = dialogs->ShowErrorDialogAsync(title, StartupErrorMessage, m_MainWindow);
    co_await std::move(dialog);
}

} // namespace Orvane::App
