#pragma once

#include "WorkspaceViewModel.h"

#include <Orvane/Services/Interfaces/IShowWindowService.h>
#include <Qv.AppShell/ViewModels/MainViewModelCore.h>

#include <functional>

namespace Orvane::ViewModels {

// The main window's view model: the shell's main view model over the program's workspace, with
// the commands that open the graph-settings editor and the developer graph window.
class MainViewModel final :
    public Qv::AppShell::ViewModels::MainViewModelBase<Orvane::ViewModels::WorkspaceViewModel,
                                                       Orvane::Models::DefaultSettingsModel>
{
    Q_OBJECT

public:
    static inline const QString LoggerCategory = QStringLiteral("Orvane.ViewModels.MainViewModel");
    // Applies a theme variant ("Light" or "Dark") to the running application.
    using ThemeApplier = std::function<void(const QString &theme)>;

    MainViewModel(
        std::shared_ptr<Qv::DialogServices::IShowMessageDialogService> messageDialogs,
        std::shared_ptr<Orvane::Services::Interfaces::IShowWindowService> windows,
        std::shared_ptr<
            Qv::AppShell::ViewModels::IWorkspaceRepository<Orvane::ViewModels::WorkspaceViewModel>>
            repository,
        std::shared_ptr<Qv::AppServices::Core::IRecentFilesManager> recentFiles,
        std::shared_ptr<Qv::AppServices::Core::IDocumentHandlerService> documentHandler,
        std::shared_ptr<Qv::AppServices::Core::IActivityReportingService> activity,
        std::shared_ptr<Qv::Infrastructure::IThemeSettingsService> themeSettings,
        Qv::Platform::Logger logger = {},
        std::shared_ptr<Qv::DialogServices::IOperationFailureReporter> failureReporter = nullptr,
        std::shared_ptr<Qv::Infrastructure::IStartupDataGate> startupDataGate = nullptr,
        ThemeApplier applyTheme = {});

    // Available once the start-up data gate has opened, or at once without a gate.
    Qv::Platform::Command *OpenGraphSettingsEditorCmd() const
    {
        return m_OpenGraphSettingsEditorCmd;
    }
    Qv::Platform::Command *OpenGraphDevHarnessCmd() const { return m_OpenGraphDevHarnessCmd; }
    // Gates the developer entry of the main window's menu; never set.
    static constexpr bool ShowDevelopmentMenuItems() { return false; }

    // The start-up data load has ended (either way): the commands that wait for it re-read
    // their availability.
    void NotifyStartupDataLoaded();

protected:
    void ApplyThemeVariant(const QString &theme) override;

private:
    std::shared_ptr<Orvane::Services::Interfaces::IShowWindowService> m_Windows;
    std::shared_ptr<Qv::Infrastructure::IStartupDataGate> m_Gate;
    ThemeApplier m_ApplyTheme;
    Qv::Platform::Command *m_OpenGraphSettingsEditorCmd;
    Qv::Platform::Command *m_OpenGraphDevHarnessCmd;
};

} // namespace Orvane::ViewModels
