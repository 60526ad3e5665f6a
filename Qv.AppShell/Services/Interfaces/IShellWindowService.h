#pragma once

#include <Qv.AppServices.Core/IStudyDialogService.h>

#include <QCoro/QCoroTask>

namespace Qv::AppShell::Services::Interfaces {

// The shell's window service: the study dialogs, the other windows of the program and the
// workspace file dialogs, all modal over the main window. Each Show...() task completes when
// its window has closed.
class IShellWindowService : public AppServices::Core::IStudyDialogService
{
public:
    virtual QCoro::Task<void> ShowLocationsEditor() = 0;
    virtual QCoro::Task<void> ShowDefaultSettingsEditor() = 0;
    virtual QCoro::Task<void> ShowAboutDialog() = 0;
    // The open-file dialog: the chosen local path, or none when the user cancels or there is no
    // main window.
    virtual QCoro::Task<std::optional<QString>>
    ShowOpenFileDialogAsync(QString title, QString fileTypeName, QStringList patterns,
                            QStringList mimeTypes, QStringList appleTypeIdentifiers)
        = 0;
};

} // namespace Qv::AppShell::Services::Interfaces
