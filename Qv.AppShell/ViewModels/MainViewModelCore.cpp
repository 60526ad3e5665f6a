#include "MainViewModelCore.h"

#include <Qv.Controls.SwissEph/ViewModels/DialogOwner.h>
#include <Qv.DialogServices/OperationFailureReporter.h>
#include <Qv.DialogServices/ReportingFailure.h>
#include <Qv.Platform/Async.h>
#include <Qv.Platform/DisplayText.h>
#include <Qv.Platform/Exceptions.h>
#include <Qv.Platform/Required.h>

#include <QCoro/QCoroSignal>
#include <QCoro/QCoroTimer>

#include <QFileInfo>
#include <QGuiApplication>
#include <QPointer>
#include <QUrl>

namespace Qv::AppShell::ViewModels {

using Controls::SwissEph::ViewModels::DialogOwner;
using DialogServices::MessageDialogResponse;
using Platform::Required;

namespace {

const QString NewWorkspacePrompt
    = QStringLiteral("Do you want to save your changes before creating a new workspace?");
const QString OpenWorkspacePrompt
    = QStringLiteral("Do you want to save your changes before opening another workspace?");
const QString ExitPrompt = QStringLiteral("Would you like to save your changes before exiting?");
const QString WorkspaceMimeType = QStringLiteral("application/json");
const QString WorkspaceAppleType = QStringLiteral("public.json");

} // namespace

MainViewModelCore::MainViewModelCore(
    ProductIdentity product,
    std::shared_ptr<DialogServices::IShowMessageDialogService> messageDialogs,
    std::shared_ptr<Services::Interfaces::IShellWindowService> shellWindows,
    std::shared_ptr<IWorkspaceRepositoryCore> repository,
    std::shared_ptr<AppServices::Core::IRecentFilesManager> recentFiles,
    std::shared_ptr<AppServices::Core::IDocumentHandlerService> documentHandler,
    std::shared_ptr<AppServices::Core::IActivityReportingService> activity,
    std::shared_ptr<Infrastructure::IThemeSettingsService> themeSettings, Platform::Logger logger,
    std::shared_ptr<DialogServices::IOperationFailureReporter> failureReporter,
    std::shared_ptr<Infrastructure::IStartupDataGate> startupDataGate, QObject *parent)
    : ObservableObject(parent)
    , m_Product(std::move(product))
    , m_MessageDialogs(Required(std::move(messageDialogs), "messageDialogs"))
    , m_ShellWindows(Required(std::move(shellWindows), "shellWindows"))
    , m_Repository(Required(std::move(repository), "repository"))
    , m_RecentFiles(Required(std::move(recentFiles), "recentFiles"))
    , m_DocumentHandler(Required(std::move(documentHandler), "documentHandler"))
    , m_Activity(Required(std::move(activity), "activity"))
    , m_ThemeSettings(Required(std::move(themeSettings), "themeSettings"))
    , m_Logger(std::move(logger))
    , m_FailureReporter(std::move(failureReporter))
    , m_StartupDataGate(std::move(startupDataGate))
    , m_CurrentTheme(LightTheme())
{
    if (!m_FailureReporter)
        m_FailureReporter
            = DialogServices::OperationFailureReporter::CreateFrom(m_MessageDialogs, m_Logger);

    const auto free = [this](const QVariant &) {
        return IsWorkspaceFree();
    };
    m_NewWorkspaceCmd = new Platform::AsyncCommand(
        [this](QVariant) { return ExecuteNewWorkspaceCmd(); }, free, this);
    m_OpenWorkspaceCmd = new Platform::AsyncCommand(
        [this](QVariant) { return ExecuteOpenWorkspaceCmd(); }, free, this);
    m_OpenRecentFileCmd = new Platform::AsyncCommand(
        [this](QVariant path) { return ExecuteOpenRecentFileCmd(path.toString()); }, free, this);
    m_SaveWorkspaceCmd = new Platform::AsyncCommand(
        [this](QVariant) { return ExecuteSaveWorkspaceCmd(); },
        [this](const QVariant &) { return CanExecuteSaveWorkspaceCmd(); }, this);
    m_SaveWorkspaceAsCmd = new Platform::AsyncCommand(
        [this](QVariant) { return ExecuteSaveWorkspaceAsCmd(); }, free, this);
    m_OpenDefaultSettingsEditorCmd = new Platform::Command(
        [this](const QVariant &) {
            Platform::Async::FireAndForget(m_ShellWindows->ShowDefaultSettingsEditor());
        },
        [this](const QVariant &) { return CanExecuteOpenDefaultSettingsEditorCmd(); }, this);
    m_OpenLocationsEditorCmd = new Platform::Command(
        [this](const QVariant &) {
            Platform::Async::FireAndForget(m_ShellWindows->ShowLocationsEditor());
        },
        [this](const QVariant &) { return !m_StartupDataGate || m_StartupDataGate->IsOpen(); },
        this);
    m_OpenAboutDialogCmd = new Platform::Command(
        [this](const QVariant &) {
            Platform::Async::FireAndForget(m_ShellWindows->ShowAboutDialog());
        },
        {}, this);
    m_ExitApplicationCmd = new Platform::AsyncCommand(
        [this](QVariant) { return ExecuteExitApplicationCmd(); },
        [this](const QVariant &) { return CanExecuteExitApplicationCmd(); }, this);
    m_OpenDocumentationCmd = new Platform::AsyncCommand(
        [this](QVariant) { return ExecuteOpenDocumentationCmd(); }, {}, this);
    m_ToggleThemeCmd = new Platform::Command(
        [this](const QVariant &) { SetIsDarkTheme(!IsDarkTheme()); }, {}, this);
    m_OpenUpdatePageCmd
        = new Platform::Command([this](const QVariant &) { ExecuteOpenUpdatePageCmd(); },
                                [this](const QVariant &) { return m_IsUpdateAvailable; }, this);

    SetWorkspaceViewModelCore(m_Repository->NewWorkspaceCore().release());
    FollowStartupDataGate();
}

MainViewModelCore::~MainViewModelCore()
{
    DisconnectWorkspaceWatches();
}

void MainViewModelCore::SetIsDarkTheme(bool value)
{
    const QString theme = value ? DarkTheme() : LightTheme();
    if (theme == m_CurrentTheme)
        return;
    OnPropertyChanging(IsDarkThemeProperty);
    m_CurrentTheme = theme;
    OnPropertyChanged(IsDarkThemeProperty, &MainViewModelCore::IsDarkThemeChanged);
    OnPropertyChanged(CurrentThemeProperty, &MainViewModelCore::CurrentThemeChanged);
    ApplyThemeVariant(theme);
    RequestThemeSave(theme);
}

QString MainViewModelCore::UpdateMessage() const
{
    return m_IsUpdateAvailable
               ? QStringLiteral("Version ") + m_LatestVersion + QStringLiteral(" is available")
               : QString();
}

bool MainViewModelCore::CanExecuteSaveWorkspaceCmd() const
{
    return m_WorkspaceViewModel && m_WorkspaceViewModel->IsDirty() && IsWorkspaceFree();
}

bool MainViewModelCore::CanExecuteExitApplicationCmd() const
{
    if (m_OpenStop)
        return m_WorkspaceViewModel && !m_WorkspaceViewModel->IsAnyStudyRunning();
    return IsWorkspaceFree();
}

bool MainViewModelCore::CanExecuteOpenDefaultSettingsEditorCmd() const
{
    return m_WorkspaceViewModel && !m_WorkspaceViewModel->IsLocked();
}

void MainViewModelCore::SetInitialTheme(const QString &theme)
{
    const QString chosen = theme == DarkTheme() ? DarkTheme() : LightTheme();
    if (chosen == m_CurrentTheme)
        return;
    m_CurrentTheme = chosen;
    OnPropertyChanged(CurrentThemeProperty, &MainViewModelCore::CurrentThemeChanged);
    OnPropertyChanged(IsDarkThemeProperty, &MainViewModelCore::IsDarkThemeChanged);
}

void MainViewModelCore::SetUpdateStatus(const Infrastructure::IUpdateCheckService &updateCheck)
{
    if (updateCheck.IsCurrent())
        return;
    m_IsUpdateAvailable = true;
    m_LatestVersion = updateCheck.LatestVersion();
    m_UpdatePageAddress = updateCheck.UpdatePageUrl();
    OnPropertyChanged(IsUpdateAvailableProperty, &MainViewModelCore::IsUpdateAvailableChanged);
    OnPropertyChanged(UpdateMessageProperty, &MainViewModelCore::UpdateMessageChanged);
    m_OpenUpdatePageCmd->NotifyCanExecuteChanged();
}

QCoro::Task<void> MainViewModelCore::OpenWorkspaceFileAsync(QString filePath)
{
    if (CanExecuteOpenWorkspaceCmd() && !IsAnyDialogOpen()) {
        const QPointer<MainViewModelCore> self(this);
        if (ShouldPromptToSaveChanges()) {
            auto prompting = PromptToSaveChanges(OpenWorkspacePrompt);
            if (!co_await std::move(prompting) || !self)
                co_return;
        }
        auto opening = OpenWorkspaceCoreAsync(filePath, false);
        co_await std::move(opening);
        co_return;
    }
    auto informing = m_MessageDialogs->ShowInfoDialogAsync(
        QStringLiteral("Workspace Not Opened"),
        m_Product.Name() + QStringLiteral(" is busy, so ") + QFileInfo(filePath).fileName()
            + QStringLiteral(" was not opened. Finish what is in progress, then open the file "
                             "again."),
        DialogOwner::MainWindow());
    co_await std::move(informing);
}

void MainViewModelCore::Dispose()
{
    if (m_Disposed)
        return;
    m_Disposed = true;
    if (m_WorkspaceViewModel)
        m_WorkspaceViewModel->Dispose();
}

QMetaObject::Connection MainViewModelCore::ConnectCloseRequested(QObject *context,
                                                                 std::function<void()> handler)
{
    return connect(this, &MainViewModelCore::CloseRequested, context, std::move(handler));
}

void MainViewModelCore::SetWorkspaceViewModelCore(WorkspaceViewModelCore *workspace)
{
    WorkspaceViewModelCore *previous = m_WorkspaceViewModel;
    if (previous && workspace != previous) {
        DisconnectWorkspaceWatches();
        emit WorkspaceViewModelReplacing();
        previous->Dispose();
        previous->deleteLater();
    }
    if (workspace == previous)
        return;
    OnPropertyChanging(WorkspaceViewModelProperty);
    m_WorkspaceViewModel = workspace;
    OnPropertyChanged(WorkspaceViewModelProperty, &MainViewModelCore::WorkspaceViewModelChanged);
    if (!workspace)
        return;
    workspace->setParent(this);
    m_WorkspaceWatches = {
        connect(workspace, &WorkspaceViewModelCore::IsDirtyChanged, m_SaveWorkspaceCmd,
                &Platform::AsyncCommand::NotifyCanExecuteChanged),
        connect(workspace, &WorkspaceViewModelCore::IsLockedChanged, this,
                &MainViewModelCore::RefreshWorkspaceSensitiveCommands),
        connect(workspace, &WorkspaceViewModelCore::SelectedStudyViewModelChanged, this,
                &MainViewModelCore::RefreshWorkspaceSensitiveCommands),
        connect(workspace, &WorkspaceViewModelCore::IsAnyStudyRunningChanged, this,
                &MainViewModelCore::RefreshWorkspaceSensitiveCommands),
    };
    RefreshWorkspaceSensitiveCommands();
}

void MainViewModelCore::ApplyThemeVariant(const QString &) { }

bool MainViewModelCore::IsWorkspaceFree() const
{
    return m_WorkspaceViewModel && !m_WorkspaceViewModel->IsLocked()
           && !m_WorkspaceViewModel->IsAnyStudyRunning();
}

void MainViewModelCore::RefreshWorkspaceSensitiveCommands()
{
    for (Platform::ICommand *command :
         {static_cast<Platform::ICommand *>(m_NewWorkspaceCmd),
          static_cast<Platform::ICommand *>(m_OpenWorkspaceCmd),
          static_cast<Platform::ICommand *>(m_OpenRecentFileCmd),
          static_cast<Platform::ICommand *>(m_SaveWorkspaceCmd),
          static_cast<Platform::ICommand *>(m_SaveWorkspaceAsCmd),
          static_cast<Platform::ICommand *>(m_OpenDefaultSettingsEditorCmd),
          static_cast<Platform::ICommand *>(m_ExitApplicationCmd)})
        command->NotifyCanExecuteChanged();
}

void MainViewModelCore::DisconnectWorkspaceWatches()
{
    for (const QMetaObject::Connection &watch : m_WorkspaceWatches)
        disconnect(watch);
    m_WorkspaceWatches.clear();
}

bool MainViewModelCore::IsAnyDialogOpen()
{
    return QGuiApplication::modalWindow() != nullptr;
}

bool MainViewModelCore::ShouldPromptToSaveChanges() const
{
    // Also a workspace never saved: its studies and settings exist nowhere else, and a Yes saves
    // it through the Save dialog.
    return m_WorkspaceViewModel && m_WorkspaceViewModel->IsDirty();
}

QCoro::Task<bool> MainViewModelCore::PromptToSaveChanges(QString message)
{
    const QPointer<MainViewModelCore> self(this);
    auto asking = m_MessageDialogs->ShowYesNoCancelDialogAsync(QStringLiteral("Unsaved Changes"),
                                                               message, DialogOwner::MainWindow());
    const MessageDialogResponse answer = co_await std::move(asking);
    if (!self || answer == MessageDialogResponse::Cancel)
        co_return false;
    if (answer != MessageDialogResponse::Yes)
        co_return true;
    auto resolving = ResolveSaveFilePathAsync();
    const std::optional<QString> path = co_await std::move(resolving);
    if (!self || !path || path->isEmpty())
        co_return false;
    auto saving = SaveWorkspaceCoreAsync(*path, false);
    co_return co_await std::move(saving);
}

QCoro::Task<std::optional<QString>> MainViewModelCore::ResolveSaveFilePathAsync()
{
    const QString active = m_Repository->ActiveFilePath();
    if (!active.isEmpty())
        co_return active;
    auto asking = ShowSaveWorkspaceDialogAsync();
    co_return co_await std::move(asking);
}

QCoro::Task<std::optional<QString>> MainViewModelCore::ShowSaveWorkspaceDialogAsync()
{
    auto asking = m_ShellWindows->ShowSaveFileDialogAsync(
        QStringLiteral("Save Workspace"),
        Platform::Abbreviate(m_WorkspaceViewModel->Workspace()->Name()),
        m_Product.WorkspaceFileExtension(), m_Product.WorkspaceFileTypeName(),
        {m_Product.WorkspaceFilePattern()}, {WorkspaceMimeType}, {WorkspaceAppleType});
    co_return co_await std::move(asking);
}

QCoro::Task<void> MainViewModelCore::OpenWorkspaceCoreAsync(QString filePath, bool isRecent)
{
    const QPointer<MainViewModelCore> self(this);
    const QPointer<WorkspaceViewModelCore> current(m_WorkspaceViewModel);
    m_OpenStop.emplace();
    const std::stop_token stop = m_OpenStop->get_token();
    m_Activity->ActivityUnderway(QStringLiteral("Loading Workspace"));
    current->SetIsLocked(true);

    std::unique_ptr<WorkspaceViewModelCore> opened;
    std::exception_ptr error;
    bool missing = false;
    try {
        auto opening = m_Repository->OpenWorkspaceCore(filePath, stop);
        opened = co_await std::move(opening);
    } catch (const Platform::OperationCanceledError &) {
        // Told by the stop below.
    } catch (const Platform::FileNotFoundError &) {
        missing = isRecent;
        error = std::current_exception();
    } catch (const Platform::DirectoryNotFoundError &) {
        missing = isRecent;
        error = std::current_exception();
    } catch (...) {
        error = std::current_exception();
    }
    if (!self)
        co_return;
    m_OpenStop.reset();
    m_ExitApplicationCmd->NotifyCanExecuteChanged();

    // A stopped open leaves the workspace as it was, whatever the repository got to; nothing is
    // written and nothing is shown.
    if (stop.stop_requested()) {
        opened.reset();
        error = nullptr;
        missing = false;
    }
    if (missing) {
        m_Logger.LogInformation(QStringLiteral("Recent workspace file no longer exists: ")
                                + filePath);
        auto removing = TryUpdateRecentFilesAsync(m_RecentFiles->RemoveAsync(filePath));
        co_await std::move(removing);
        if (!self)
            co_return;
    }
    if (!opened) {
        // The one way out of a failed open: the workspace that was open stays, unlocked.
        if (current)
            current->SetIsLocked(false);
        ShowIdleState(QStringLiteral("Load Failed"));
        if (missing) {
            auto informing = m_MessageDialogs->ShowInfoDialogAsync(
                QStringLiteral("Operation Cancelled"),
                QStringLiteral("The selected workspace no longer exists at that location. The "
                               "file path will be removed from the list of recently opened "
                               "workspaces."),
                DialogOwner::MainWindow());
            co_await std::move(informing);
        } else if (error) {
            auto reporting = DialogServices::ReportFailure(
                m_FailureReporter, error,
                {.Operation = QStringLiteral("opening the workspace"),
                 .Owner = DialogOwner::MainWindow()});
            co_await std::move(reporting);
        }
        co_return;
    }

    SetWorkspaceViewModelCore(opened.release());
    if (!m_WorkspaceViewModel->StudyViewModels().IsEmpty())
        m_WorkspaceViewModel->SetSelectedStudyViewModel(
            m_WorkspaceViewModel->StudyViewModels().At(0));
    // The recent-files list is updated (and written) in a later turn: the hand-over of the
    // workspace is kept short, and what it shows comes first. A timer, not a posted resumption:
    // the loop's timers and input get their turn in between.
    auto pausing = QCoro::sleepFor(std::chrono::milliseconds(2));
    co_await std::move(pausing);
    if (!self)
        co_return;
    auto adding = TryUpdateRecentFilesAsync(m_RecentFiles->AddOrUpdateAsync(filePath));
    co_await std::move(adding);
    if (!self)
        co_return;
    m_WorkspaceViewModel->SetIsLocked(false);
    ShowIdleState(QStringLiteral("Load Complete"));
}

QCoro::Task<void> MainViewModelCore::CancelOpeningAsync()
{
    const QPointer<WorkspaceViewModelCore> workspace(m_WorkspaceViewModel);
    m_OpenStop->request_stop();
    // The open notices the stop in a later turn and unlocks the workspace it left open.
    while (workspace && workspace->IsLocked())
        co_await qCoro(workspace.data(), &WorkspaceViewModelCore::IsLockedChanged);
}

QCoro::Task<bool> MainViewModelCore::SaveWorkspaceCoreAsync(QString filePath, bool isSaveAs)
{
    const QPointer<MainViewModelCore> self(this);
    const QPointer<WorkspaceViewModelCore> workspace(m_WorkspaceViewModel);
    m_Activity->ActivityUnderway(QStringLiteral("Saving Workspace"));
    workspace->SetIsLocked(true);
    // The repository copies the workspace before it first suspends; edits counted after this
    // point are not in the file and keep the workspace dirty.
    const std::uint64_t changesSaved = workspace->ChangeCount();

    // The workspace is this view model's child: while it lives, so does this.
    auto saving = DialogServices::RunReportingFailure(
        m_FailureReporter,
        {.Operation = QStringLiteral("saving the workspace"),
         .Owner = DialogOwner::MainWindow(),
         .Caller = workspace.data(),
         .Before =
             [this, &workspace](const std::exception_ptr &) {
                 workspace->SetIsLocked(false);
                 ShowIdleState(QStringLiteral("Save Failed"));
             }},
        [&] {
            return isSaveAs ? m_Repository->SaveWorkspaceAs(filePath, *workspace)
                            : m_Repository->SaveWorkspace(filePath, *workspace);
        });
    if (!co_await std::move(saving) || !self || !workspace)
        co_return false;

    if (workspace->ChangeCount() == changesSaved)
        workspace->ResetIsDirty();
    auto adding = TryUpdateRecentFilesAsync(m_RecentFiles->AddOrUpdateAsync(filePath));
    co_await std::move(adding);
    if (!self || !workspace)
        co_return true;
    workspace->SetIsLocked(false);
    ShowIdleState(QStringLiteral("Save Complete"));
    co_return true;
}

QCoro::Task<void> MainViewModelCore::TryUpdateRecentFilesAsync(QCoro::Task<void> update)
{
    auto updating = DialogServices::RunReportingFailure(
        m_FailureReporter,
        {.Operation = QStringLiteral("updating the recent files list"),
         .Owner = DialogOwner::MainWindow(),
         .Caller = this},
        [&update] { return std::move(update); });
    co_await std::move(updating);
}

QCoro::Task<void> MainViewModelCore::ExecuteNewWorkspaceCmd()
{
    const QPointer<MainViewModelCore> self(this);
    if (ShouldPromptToSaveChanges()) {
        auto prompting = PromptToSaveChanges(NewWorkspacePrompt);
        if (!co_await std::move(prompting) || !self)
            co_return;
    }
    auto creating = DialogServices::RunReportingFailure(
        m_FailureReporter,
        {.Operation = QStringLiteral("creating a new workspace"),
         .Owner = DialogOwner::MainWindow()},
        [this] {
            SetWorkspaceViewModelCore(m_Repository->NewWorkspaceCore().release());
            ShowTransientMessage(QStringLiteral("Workspace Created"));
        });
    co_await std::move(creating);
}

QCoro::Task<void> MainViewModelCore::ExecuteOpenWorkspaceCmd()
{
    const QPointer<MainViewModelCore> self(this);
    if (ShouldPromptToSaveChanges()) {
        auto prompting = PromptToSaveChanges(OpenWorkspacePrompt);
        if (!co_await std::move(prompting) || !self)
            co_return;
    }
    auto asking = m_ShellWindows->ShowOpenFileDialogAsync(
        QStringLiteral("Open Workspace"), m_Product.WorkspaceFileTypeName(),
        {m_Product.WorkspaceFilePattern()}, {WorkspaceMimeType}, {WorkspaceAppleType});
    const std::optional<QString> path = co_await std::move(asking);
    if (!self || !path || path->isEmpty())
        co_return;
    auto opening = OpenWorkspaceCoreAsync(*path, false);
    co_await std::move(opening);
}

QCoro::Task<void> MainViewModelCore::ExecuteOpenRecentFileCmd(QString filePath)
{
    if (filePath.isEmpty())
        co_return;
    const QPointer<MainViewModelCore> self(this);
    if (ShouldPromptToSaveChanges()) {
        auto prompting = PromptToSaveChanges(OpenWorkspacePrompt);
        if (!co_await std::move(prompting) || !self)
            co_return;
    }
    auto opening = OpenWorkspaceCoreAsync(filePath, true);
    co_await std::move(opening);
}

QCoro::Task<void> MainViewModelCore::ExecuteSaveWorkspaceCmd()
{
    const QPointer<MainViewModelCore> self(this);
    auto resolving = ResolveSaveFilePathAsync();
    const std::optional<QString> path = co_await std::move(resolving);
    if (!self || !path || path->isEmpty())
        co_return;
    auto saving = SaveWorkspaceCoreAsync(*path, false);
    co_await std::move(saving);
}

QCoro::Task<void> MainViewModelCore::ExecuteSaveWorkspaceAsCmd()
{
    const QPointer<MainViewModelCore> self(this);
    auto asking = ShowSaveWorkspaceDialogAsync();
    const std::optional<QString> path = co_await std::move(asking);
    if (!self || !path || path->isEmpty())
        co_return;
    auto saving = SaveWorkspaceCoreAsync(*path, true);
    co_await std::move(saving);
}

QCoro::Task<void> MainViewModelCore::ExecuteExitApplicationCmd()
{
    const QPointer<MainViewModelCore> self(this);
    if (m_OpenStop) {
        auto cancelling = CancelOpeningAsync();
        co_await std::move(cancelling);
        if (!self)
            co_return;
    }
    if (ShouldPromptToSaveChanges()) {
        auto prompting = PromptToSaveChanges(ExitPrompt);
        if (!co_await std::move(prompting) || !self)
            co_return;
    }
    // The recent-files list is written in the background: a write still under way finishes
    // before the program ends, unless the disk holds it up past the limit.
    auto saving = m_RecentFiles->WaitForSavesAsync(RecentFilesSaveLimit);
    co_await std::move(saving);
    if (!self)
        co_return;
    emit CloseRequested();
}

QCoro::Task<void> MainViewModelCore::ExecuteOpenDocumentationCmd()
{
    auto opening = DialogServices::RunReportingFailure(
        m_FailureReporter,
        {.Operation = QStringLiteral("opening the documentation"),
         .Owner = DialogOwner::MainWindow()},
        [this] { m_DocumentHandler->OpenDocumentation(); });
    co_await std::move(opening);
}

void MainViewModelCore::ExecuteOpenUpdatePageCmd()
{
    if (m_UpdatePageAddress.isEmpty())
        return;
    // As before the page went through the service, a page that cannot be opened is only logged.
    try {
        m_DocumentHandler->OpenWebPage(m_UpdatePageAddress);
    } catch (...) {
        m_Logger.LogError(QStringLiteral("Opening the update page failed"),
                          std::current_exception());
    }
}

void MainViewModelCore::FollowStartupDataGate()
{
    if (!m_StartupDataGate || m_StartupDataGate->IsOpen())
        return;
    // The locations editor becomes available once the start-up data has been loaded. The wait
    // holds no share in the gate, so that the gate, destroyed unopened, ends it.
    auto follow
        = [](QPointer<MainViewModelCore> self, QCoro::Task<void> opened) -> QCoro::Task<void> {
        try {
            co_await std::move(opened);
        } catch (const Platform::OperationCanceledError &) {
            co_return;
        }
        if (self)
            self->m_OpenLocationsEditorCmd->NotifyCanExecuteChanged();
    };
    auto opened = m_StartupDataGate->Opened();
    Platform::Async::FireAndForget(follow(QPointer<MainViewModelCore>(this), std::move(opened)));
}

void MainViewModelCore::RequestThemeSave(const QString &theme)
{
    m_PendingThemeSave = theme;
    if (!m_ThemeSaveRunning)
        Platform::Async::FireAndForget(RunThemeSaves());
}

QCoro::Task<void> MainViewModelCore::RunThemeSaves()
{
    const QPointer<MainViewModelCore> self(this);
    const std::shared_ptr<Infrastructure::IThemeSettingsService> settings = m_ThemeSettings;
    m_ThemeSaveRunning = true;
    const Platform::Logger logger = m_Logger;
    while (self && m_PendingThemeSave) {
        const QString theme = *std::exchange(m_PendingThemeSave, std::nullopt);
        try {
            auto saving = settings->SaveThemeAsync(theme);
            co_await std::move(saving);
        } catch (...) {
            // The theme service absorbs its failures; should one escape, later toggles must
            // still be saved.
            logger.LogWarning(QStringLiteral("Saving the theme failed"), std::current_exception());
        }
    }
    if (self)
        m_ThemeSaveRunning = false;
}

void MainViewModelCore::ShowIdleState(const QString &text)
{
    Platform::Async::FireAndForget(m_Activity->SetIdleState(text));
}

void MainViewModelCore::ShowTransientMessage(const QString &text)
{
    Platform::Async::FireAndForget(m_Activity->TransientMessage(text));
}

} // namespace Qv::AppShell::ViewModels
