#pragma once

#include <Qv.AppShell/Services/Interfaces/IDefaultSettingsService.h>
#include <Qv.AppShell/ViewModels/IWorkspaceRepository.h>
#include <Qv.Platform/Logger.h>
#include <Qv.Platform/ServiceContainer.h>

#include <QString>

QT_BEGIN_NAMESPACE
class QWidget;
QT_END_NAMESPACE

namespace Orvane::Models {
class DefaultSettingsModel;
}
namespace Orvane::ViewModels {
class WorkspaceViewModel;
}

namespace Orvane::App {

struct AppOptions;

// The registrations of App::BuildServices, one step per kind of service, in the order it runs
// them. Each step lives in the file named after what it registers (AddStores in
// StoreRegistrations.cpp); the container makes each service on its first request, so a step may
// name services that a later step registers.
namespace Registrations {

// The per-user data folder, and the log file "Logs/Orvane.log" in it with the logger factory.
void AddLogging(Qv::Platform::ServiceContainer &services, const AppOptions &options);
// Message dialogs, the failure reporter, the prompts owned by the main window and the file
// dialogs.
void AddDialogs(Qv::Platform::ServiceContainer &services);
// What the program keeps in files: the locations (with their import and export), recent files,
// theme, graph and default settings, and the workspaces.
void AddStores(Qv::Platform::ServiceContainer &services);
// The two preset lists, each over its file.
void AddPresets(Qv::Platform::ServiceContainer &services);
// What the studies and their screens use: the activity report, export, clipboard, the chart
// hand-off, the graphs' palettes, and the bundle of them that study view models reach.
void AddStudyServices(Qv::Platform::ServiceContainer &services);
// The main window's view model with the window service (which also opens the studies' dialogs),
// the documentation, the update check, the start-up data gate and the default-settings editor.
void AddShell(Qv::Platform::ServiceContainer &services);

// The shell's services as the program registers them, over its own workspace and settings.
using IWorkspaceRepository
    = Qv::AppShell::ViewModels::IWorkspaceRepository<ViewModels::WorkspaceViewModel>;
using IDefaultSettingsService
    = Qv::AppShell::Services::Interfaces::IDefaultSettingsService<Models::DefaultSettingsModel>;

// The logger of a category; the null logger when the container has no logger factory.
Qv::Platform::Logger LoggerOf(Qv::Platform::ServiceContainer &services, const QString &category);
// The logger of a class's own category, the one the class declares (T::LoggerCategory).
template<typename T>
Qv::Platform::Logger LoggerFor(Qv::Platform::ServiceContainer &services)
{
    return LoggerOf(services, T::LoggerCategory);
}

// The running application's main window; nullptr before it exists. Dialogs, file dialogs and
// the clipboard go through it.
QWidget *CurrentMainWindow();

} // namespace Registrations

} // namespace Orvane::App
