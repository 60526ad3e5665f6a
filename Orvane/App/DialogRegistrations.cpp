#include "App.h"
#include "Registrations.h"

#include <Orvane/ViewModels/WorkspaceViewModel.h>
#include <Qv.AppServices.Core/ShowWindowServiceBase.h>
#include <Qv.DialogServices/OperationFailureReporter.h>
#include <Qv.Dialogs.Core/DialogConfirmationPrompt.h>
#include <Qv.Dialogs.Core/DialogPresetSaveErrorNotifier.h>
#include <Qv.MessageDialogs/Services/ShowMessageDialogService.h>
#include <Qv.Platform.Widgets/FileDialogStorageProvider.h>

#include <QWidget>

namespace Orvane::App::Registrations {

using Qv::Platform::ServiceContainer;
using namespace Qv::DialogServices;

namespace {

// The file the open workspace was read from or saved to; empty while it has none.
QString ActiveWorkspaceFile()
{
    App *app = App::Current();
    if (!app)
        return {};
    auto repository = app->Services().GetService<IWorkspaceRepository>();
    return repository ? repository->ActiveFilePath() : QString();
}

} // namespace

void AddDialogs(ServiceContainer &services)
{
    services.AddSingleton<IShowMessageDialogService>([](ServiceContainer &) {
        return std::make_shared<Qv::MessageDialogs::Services::ShowMessageDialogService>();
    });
    services.AddSingleton<IOperationFailureReporter>([](ServiceContainer &c) {
        return std::make_shared<OperationFailureReporter>(
            c.GetRequiredService<IShowMessageDialogService>(),
            LoggerFor<OperationFailureReporter>(c));
    });

    const std::function<QObject *()> owner = [] {
        return static_cast<QObject *>(CurrentMainWindow());
    };
    using namespace Qv::AppServices::Core::Presets;
    services.AddSingleton<IConfirmationPrompt>([owner](ServiceContainer &c) {
        return std::make_shared<Qv::Dialogs::Core::DialogConfirmationPrompt>(
            c.GetRequiredService<IShowMessageDialogService>(), owner);
    });
    services.AddSingleton<IPresetSaveErrorNotifier>([owner](ServiceContainer &c) {
        return std::make_shared<Qv::Dialogs::Core::DialogPresetSaveErrorNotifier>(
            c.GetRequiredService<IOperationFailureReporter>(), owner);
    });

    // The open and save dialogs, over the main window, start in the workspace file's folder.
    using StorageProviderFactory
        = Qv::AppServices::Core::ShowWindowServiceBase::StorageProviderFactory;
    services.AddInstance(std::make_shared<StorageProviderFactory>(
        []() -> std::shared_ptr<Qv::Platform::IStorageProvider> {
            QWidget *window = CurrentMainWindow();
            if (!window)
                return nullptr;
            return std::make_shared<Qv::Platform::Widgets::FileDialogStorageProvider>(
                window, &ActiveWorkspaceFile);
        }));
}

} // namespace Orvane::App::Registrations
