#pragma once

#include "WorkspaceViewModelCore.h"

#include <Qv.AppServices.Core/IDocumentHandlerService.h>
#include <Qv.AppServices.Core/IRecentFilesManager.h>
#include <Qv.AppShell/ProductIdentity.h>
#include <Qv.AppShell/Services/Interfaces/IShellWindowService.h>
#include <Qv.AppShell/ViewModels/IWorkspaceRepository.h>
#include <Qv.DialogServices/ICloseRequester.h>
#include <Qv.Infrastructure/StartupDataGate.h>
#include <Qv.Infrastructure/ThemeSettingsService.h>
#include <Qv.Infrastructure/UpdateCheckService.h>
#include <Qv.Platform/Logger.h>

#include <optional>
#include <stop_token>
#include <vector>

namespace Qv::AppShell::ViewModels {

// The view model of an application's main window: the open workspace, the workspace commands
// (new, open, open recent, save, save as, exit), the commands that open the other windows, the
// documentation, theme and update-page commands, the theme and the update notice. It decides
// when to ask about unsaved changes, locks the workspace while it is opened or saved, reports
// progress on the status line and failures through the failure reporter, and keeps the recent
// files in step. MainViewModelBase adds the typed workspace.
class MainViewModelCore : public Platform::ObservableObject, public DialogServices::ICloseRequester
{
    Q_OBJECT
    Q_PROPERTY(Qv::AppShell::ViewModels::WorkspaceViewModelCore *WorkspaceViewModel READ
                   WorkspaceViewModelCorePtr NOTIFY WorkspaceViewModelChanged)
    Q_PROPERTY(bool IsDarkTheme READ IsDarkTheme WRITE SetIsDarkTheme NOTIFY IsDarkThemeChanged)
    Q_PROPERTY(QString CurrentTheme READ CurrentTheme NOTIFY CurrentThemeChanged)
    Q_PROPERTY(bool IsUpdateAvailable READ IsUpdateAvailable NOTIFY IsUpdateAvailableChanged)
    Q_PROPERTY(QString UpdateMessage READ UpdateMessage NOTIFY UpdateMessageChanged)

public:
    static constexpr Platform::PropertyName WorkspaceViewModelProperty{u"WorkspaceViewModel"};
    static constexpr Platform::PropertyName IsDarkThemeProperty{u"IsDarkTheme"};
    static constexpr Platform::PropertyName CurrentThemeProperty{u"CurrentTheme"};
    static constexpr Platform::PropertyName IsUpdateAvailableProperty{u"IsUpdateAvailable"};
    static constexpr Platform::PropertyName UpdateMessageProperty{u"UpdateMessage"};

    // The main window shows its menu bar.
    static constexpr bool ShowWindowMenu = true;
    // How long Exit waits for a recent-files write still under way.
    static constexpr std::chrono::milliseconds RecentFilesSaveLimit{3000};

    ~MainViewModelCore() override;

    const ProductIdentity &Product() const { return m_Product; }
    WorkspaceViewModelCore *WorkspaceViewModelCorePtr() const { return m_WorkspaceViewModel; }
    AppServices::Core::IRecentFilesManager *RecentFilesManager() const
    {
        return m_RecentFiles.get();
    }
    AppServices::Core::IActivityReportingService *ActivityReportingService() const
    {
        return m_Activity.get();
    }
    bool IsDarkTheme() const { return m_CurrentTheme == DarkTheme(); }
    // Switches the theme variant and stores the choice.
    void SetIsDarkTheme(bool value);
    // "Light" or "Dark".
    const QString &CurrentTheme() const { return m_CurrentTheme; }
    bool IsUpdateAvailable() const { return m_IsUpdateAvailable; }
    // "Version " + the latest version + " is available", or "" without an update.
    QString UpdateMessage() const;

    Platform::AsyncCommand *NewWorkspaceCmd() const { return m_NewWorkspaceCmd; }
    Platform::AsyncCommand *OpenWorkspaceCmd() const { return m_OpenWorkspaceCmd; }
    // Takes the file path as its parameter.
    Platform::AsyncCommand *OpenRecentFileCmd() const { return m_OpenRecentFileCmd; }
    Platform::AsyncCommand *SaveWorkspaceCmd() const { return m_SaveWorkspaceCmd; }
    Platform::AsyncCommand *SaveWorkspaceAsCmd() const { return m_SaveWorkspaceAsCmd; }
    Platform::Command *OpenDefaultSettingsEditorCmd() const
    {
        return m_OpenDefaultSettingsEditorCmd;
    }
    Platform::Command *OpenLocationsEditorCmd() const { return m_OpenLocationsEditorCmd; }
    Platform::Command *OpenAboutDialogCmd() const { return m_OpenAboutDialogCmd; }
    Platform::AsyncCommand *ExitApplicationCmd() const { return m_ExitApplicationCmd; }
    Platform::AsyncCommand *OpenDocumentationCmd() const { return m_OpenDocumentationCmd; }
    Platform::Command *ToggleThemeCmd() const { return m_ToggleThemeCmd; }
    Platform::Command *OpenUpdatePageCmd() const { return m_OpenUpdatePageCmd; }

    bool CanExecuteNewWorkspaceCmd() const { return IsWorkspaceFree(); }
    bool CanExecuteOpenWorkspaceCmd() const { return IsWorkspaceFree(); }
    bool CanExecuteOpenRecentFileCmd() const { return IsWorkspaceFree(); }
    bool CanExecuteSaveWorkspaceCmd() const;
    bool CanExecuteSaveWorkspaceAsCmd() const { return IsWorkspaceFree(); }
    bool CanExecuteOpenDefaultSettingsEditorCmd() const;
    // Also while a workspace is being opened: Exit first ends the open.
    bool CanExecuteExitApplicationCmd() const;

    // The theme stored at start-up ("Dark", else light); nothing is applied or stored.
    void SetInitialTheme(const QString &theme);
    // After the update check: an update other than the running version shows the notice.
    void SetUpdateStatus(const Infrastructure::IUpdateCheckService &updateCheck);
    // Opens a workspace file the operating system asked for, unless the program is busy.
    QCoro::Task<void> OpenWorkspaceFileAsync(QString filePath);
    // Disposes the open workspace view model; once.
    void Dispose();

    QMetaObject::Connection ConnectCloseRequested(QObject *context,
                                                  std::function<void()> handler) override;

    static QString DarkTheme() { return QStringLiteral("Dark"); }
    static QString LightTheme() { return QStringLiteral("Light"); }

signals:
    // The open workspace is about to be replaced and disposed: views over its studies let go of
    // them now.
    void WorkspaceViewModelReplacing();
    void WorkspaceViewModelChanged();
    void IsDarkThemeChanged();
    void CurrentThemeChanged();
    void IsUpdateAvailableChanged();
    void UpdateMessageChanged();
    // The application should close.
    void CloseRequested();

protected:
    // The logger and the failure reporter may be absent (a discarding logger; a reporter made
    // from the message dialogs and the logger), and so may the start-up data gate.
    MainViewModelCore(ProductIdentity product,
                      std::shared_ptr<DialogServices::IShowMessageDialogService> messageDialogs,
                      std::shared_ptr<Services::Interfaces::IShellWindowService> shellWindows,
                      std::shared_ptr<IWorkspaceRepositoryCore> repository,
                      std::shared_ptr<AppServices::Core::IRecentFilesManager> recentFiles,
                      std::shared_ptr<AppServices::Core::IDocumentHandlerService> documentHandler,
                      std::shared_ptr<AppServices::Core::IActivityReportingService> activity,
                      std::shared_ptr<Infrastructure::IThemeSettingsService> themeSettings,
                      Platform::Logger logger = {},
                      std::shared_ptr<DialogServices::IOperationFailureReporter> failureReporter
                      = nullptr,
                      std::shared_ptr<Infrastructure::IStartupDataGate> startupDataGate = nullptr,
                      QObject *parent = nullptr);

    // Takes ownership; the workspace it replaces is disposed.
    void SetWorkspaceViewModelCore(WorkspaceViewModelCore *workspace);

    // Sets the application's theme variant ("Light" or "Dark"); the application applies it.
    virtual void ApplyThemeVariant(const QString &theme);

private:
    bool IsWorkspaceFree() const;
    void RefreshWorkspaceSensitiveCommands();
    void DisconnectWorkspaceWatches();
    static bool IsAnyDialogOpen();
    bool ShouldPromptToSaveChanges() const;
    QCoro::Task<bool> PromptToSaveChanges(QString message);
    QCoro::Task<std::optional<QString>> ResolveSaveFilePathAsync();
    QCoro::Task<std::optional<QString>> ShowSaveWorkspaceDialogAsync();
    QCoro::Task<void> OpenWorkspaceCoreAsync(QString filePath, bool isRecent);
    // Stops the open under way and waits until it has let go of the workspace it left open.
    QCoro::Task<void> CancelOpeningAsync();
    QCoro::Task<bool> SaveWorkspaceCoreAsync(QString filePath, bool isSaveAs);
    QCoro::Task<void> TryUpdateRecentFilesAsync(QCoro::Task<void> update);

    QCoro::Task<void> ExecuteNewWorkspaceCmd();
    QCoro::Task<void> ExecuteOpenWorkspaceCmd();
    QCoro::Task<void> ExecuteOpenRecentFileCmd(QString filePath);
    QCoro::Task<void> ExecuteSaveWorkspaceCmd();
    QCoro::Task<void> ExecuteSaveWorkspaceAsCmd();
    QCoro::Task<void> ExecuteExitApplicationCmd();
    QCoro::Task<void> ExecuteOpenDocumentationCmd();
    void ExecuteOpenUpdatePageCmd();
    void FollowStartupDataGate();

    void RequestThemeSave(const QString &theme);
    QCoro::Task<void> RunThemeSaves();
    void ShowIdleState(const QString &text);
    void ShowTransientMessage(const QString &text);

    ProductIdentity m_Product;
    std::shared_ptr<DialogServices::IShowMessageDialogService> m_MessageDialogs;
    std::shared_ptr<Services::Interfaces::IShellWindowService> m_ShellWindows;
    std::shared_ptr<IWorkspaceRepositoryCore> m_Repository;
    std::shared_ptr<AppServices::Core::IRecentFilesManager> m_RecentFiles;
    std::shared_ptr<AppServices::Core::IDocumentHandlerService> m_DocumentHandler;
    std::shared_ptr<AppServices::Core::IActivityReportingService> m_Activity;
    std::shared_ptr<Infrastructure::IThemeSettingsService> m_ThemeSettings;
    Platform::Logger m_Logger;
    std::shared_ptr<DialogServices::IOperationFailureReporter> m_FailureReporter;
    std::shared_ptr<Infrastructure::IStartupDataGate> m_StartupDataGate;

    WorkspaceViewModelCore *m_WorkspaceViewModel = nullptr;
    std::vector<QMetaObject::Connection> m_WorkspaceWatches;
    QString m_CurrentTheme;
    QString m_LatestVersion;
    QString m_UpdatePageAddress;
    bool m_IsUpdateAvailable = false;
    bool m_Disposed = false;
    // Set while the repository reads a workspace: Exit stops it through this.
    std::optional<std::stop_source> m_OpenStop;
    // Theme saves run one at a time; a toggle made meanwhile is written when the running save
    // ends, and only the latest such toggle.
    std::optional<QString> m_PendingThemeSave;
    bool m_ThemeSaveRunning = false;

    Platform::AsyncCommand *m_NewWorkspaceCmd;
    Platform::AsyncCommand *m_OpenWorkspaceCmd;
    Platform::AsyncCommand *m_OpenRecentFileCmd;
    Platform::AsyncCommand *m_SaveWorkspaceCmd;
    Platform::AsyncCommand *m_SaveWorkspaceAsCmd;
    Platform::Command *m_OpenDefaultSettingsEditorCmd;
    Platform::Command *m_OpenLocationsEditorCmd;
    Platform::Command *m_OpenAboutDialogCmd;
    Platform::AsyncCommand *m_ExitApplicationCmd;
    Platform::AsyncCommand *m_OpenDocumentationCmd;
    Platform::Command *m_ToggleThemeCmd;
    Platform::Command *m_OpenUpdatePageCmd;
};

// The typed form over the application's workspace view model.
template<typename TWorkspace, typename TSettings>
class MainViewModelBase : public MainViewModelCore
{
    static_assert(std::is_base_of_v<WorkspaceViewModelBase<TSettings>, TWorkspace>);

public:
    TWorkspace *WorkspaceViewModel() const
    {
        return static_cast<TWorkspace *>(WorkspaceViewModelCorePtr());
    }

protected:
    MainViewModelBase(ProductIdentity product,
                      std::shared_ptr<DialogServices::IShowMessageDialogService> messageDialogs,
                      std::shared_ptr<Services::Interfaces::IShellWindowService> shellWindows,
                      std::shared_ptr<IWorkspaceRepository<TWorkspace>> repository,
                      std::shared_ptr<AppServices::Core::IRecentFilesManager> recentFiles,
                      std::shared_ptr<AppServices::Core::IDocumentHandlerService> documentHandler,
                      std::shared_ptr<AppServices::Core::IActivityReportingService> activity,
                      std::shared_ptr<Infrastructure::IThemeSettingsService> themeSettings,
                      Platform::Logger logger = {},
                      std::shared_ptr<DialogServices::IOperationFailureReporter> failureReporter
                      = nullptr,
                      std::shared_ptr<Infrastructure::IStartupDataGate> startupDataGate = nullptr,
                      QObject *parent = nullptr)
        : MainViewModelCore(std::move(product), std::move(messageDialogs), std::move(shellWindows),
                            std::move(repository), std::move(recentFiles),
                            std::move(documentHandler), std::move(activity),
                            std::move(themeSettings), std::move(logger), std::move(failureReporter),
                            std::move(startupDataGate), parent)
    { }
};

} // namespace Qv::AppShell::ViewModels
