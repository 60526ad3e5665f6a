#pragma once

#include "DefaultSettingsViewModel.h"

#include <Qv.AppShell/ViewModels/DefaultSettingsEditorViewModelCore.h>

namespace Orvane::ViewModels {

// The default-settings editor: the application defaults and the open workspace's defaults side
// by side, each a DefaultSettingsViewModel. A new one is made for every opening of the editor.
class DefaultSettingsEditorViewModel final :
    public Qv::AppShell::ViewModels::DefaultSettingsEditorViewModelBase<
        Orvane::Models::DefaultSettingsModel, DefaultSettingsViewModel>
{
    Q_OBJECT

public:
    DefaultSettingsEditorViewModel(
        std::shared_ptr<Qv::AppShell::Services::Interfaces::IDefaultSettingsService<
            Orvane::Models::DefaultSettingsModel>>
            defaultSettingsService,
        Qv::AppShell::ViewModels::WorkspaceViewModelBase<Orvane::Models::DefaultSettingsModel>
            *workspaceViewModel,
        std::shared_ptr<Qv::DialogServices::IShowMessageDialogService> messageDialogs,
        std::shared_ptr<Qv::DialogServices::IOperationFailureReporter> failureReporter,
        QObject *parent = nullptr);

private:
    // Builds a settings view model over one live settings object; one for every editor.
    static const Factory &SettingsViewModelFactory();
};

// Makes a new editor view model on every call (the editor's window service opens one per
// showing).
using DefaultSettingsEditorFactory
    = std::function<std::shared_ptr<DefaultSettingsEditorViewModel>()>;

} // namespace Orvane::ViewModels
