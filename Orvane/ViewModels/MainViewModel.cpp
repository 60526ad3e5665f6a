#include "MainViewModel.h"

#include "WorkspaceRepository.h"

namespace Orvane::ViewModels {

MainViewModel::MainViewModel(
    std::shared_ptr<Qv::DialogServices::IShowMessageDialogService> messageDialogs,
    std::shared_ptr<Orvane::Services::Interfaces::IShowWindowService> windows,
    std::shared_ptr<
        Qv::AppShell::ViewModels::IWorkspaceRepository<Orvane::ViewModels::WorkspaceViewModel>>
        repository,
    std::shared_ptr<Qv::AppServices::Core::IRecentFilesManager> recentFiles,
    std::shared_ptr<Qv::AppServices::Core::IDocumentHandlerService> documentHandler,
    std::shared_ptr<Qv::AppServices::Core::IActivityReportingService> activity,
    std::shared_ptr<Qv::Infrastructure::IThemeSettingsService> themeSettings,
    Qv::Platform::Logger logger,
    std::shared_ptr<Qv::DialogServices::IOperationFailureReporter> failureReporter,
    std::shared_ptr<Qv::Infrastructure::IStartupDataGate> startupDataGate, ThemeApplier applyTheme)
    : MainViewModelBase(WorkspaceRepository::Identity(), std::move(messageDialogs), windows,
                        std::move(repository), std::move(recentFiles), std::move(documentHandler),
                        std::move(activity), std::move(themeSettings), std::move(logger),
                        std::move(failureReporter), startupDataGate)
    , m_Windows(std::move(windows))
    , m_Gate(std::move(startupDataGate))
    , m_ApplyTheme(std::move(applyTheme))
{
    m_OpenGraphSettingsEditorCmd = new Qv::Platform::Command(
        [this](const QVariant &) { m_Windows->ShowGraphSettingsEditor(); },
        [this](const QVariant &) { return !m_Gate || m_Gate->IsOpen(); }, this);
    m_OpenGraphDevHarnessCmd = new Qv::Platform::Command(
        [this](const QVariant &) { m_Windows->ShowGraphDevHarness(); }, {}, this);
}

void MainViewModel::NotifyStartupDataLoaded()
{
    OpenLocationsEditorCmd()->NotifyCanExecuteChanged();
    m_OpenGraphSettingsEditorCmd->NotifyCanExecuteChanged();
}

void MainViewModel::ApplyThemeVariant(const QString &theme)
{
    if (m_ApplyTheme)
        m_ApplyTheme(theme);
}

} // namespace Orvane::ViewModels
