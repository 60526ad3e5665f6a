#include "DefaultSettingsEditorViewModel.h"

namespace Orvane::ViewModels {

DefaultSettingsEditorViewModel::DefaultSettingsEditorViewModel(
    std::shared_ptr<
        Qv::AppShell::Services::Interfaces::IDefaultSettingsService<Models::DefaultSettingsModel>>
        defaultSettingsService,
    Qv::AppShell::ViewModels::WorkspaceViewModelBase<Models::DefaultSettingsModel>
        *workspaceViewModel,
    std::shared_ptr<Qv::DialogServices::IShowMessageDialogService> messageDialogs,
    std::shared_ptr<Qv::DialogServices::IOperationFailureReporter> failureReporter, QObject *parent)
    : DefaultSettingsEditorViewModelBase(std::move(defaultSettingsService), workspaceViewModel,
                                         std::move(messageDialogs), SettingsViewModelFactory(),
                                         std::move(failureReporter), parent)
{ }

const DefaultSettingsEditorViewModel::Factory &
DefaultSettingsEditorViewModel::SettingsViewModelFactory()
{
    static const Factory factory = [](std::shared_ptr<Models::DefaultSettingsModel> live) {
        return std::make_unique<DefaultSettingsViewModel>(std::move(live));
    };
    return factory;
}

} // namespace Orvane::ViewModels
