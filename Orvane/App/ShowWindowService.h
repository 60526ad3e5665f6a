#pragma once

#include <Orvane/Services/Interfaces/IShowWindowService.h>
#include <Orvane/ViewModels/DefaultSettingsEditorViewModel.h>

#include <Qv.AppServices.Core/ShowWindowServiceBase.h>
#include <Qv.Platform/ServiceContainer.h>

#include <QPointer>
#include <QWidget>

#include <functional>

namespace Orvane::App {

// Opens the program's windows and dialogs over the main window, with the services they need
// resolved from the container when they open. An error while a window opens is reported with
// the operation's text and goes no further: a broken window never ends the program.
class ShowWindowService final :
    public Orvane::Services::Interfaces::IShowWindowService,
    public Qv::AppServices::Core::ShowWindowServiceBase
{
public:
    using OwnerFunction = std::function<QWidget *()>;

    // The editor factory gives a new default-settings editor view model on every call.
    ShowWindowService(StorageProviderFactory storageProviderFactory,
                      Orvane::ViewModels::DefaultSettingsEditorFactory defaultSettingsEditorFactory,
                      Qv::Platform::ServiceContainer &services, OwnerFunction owner);

    QCoro::Task<void> ShowLocationsEditor() override;
    QCoro::Task<void> ShowDefaultSettingsEditor() override;
    QCoro::Task<void> ShowAboutDialog() override;
    void ShowGraphSettingsEditor() override;
    void ShowGraphDevHarness() override;

    // The trimmed name when the user saves; "" when the dialog is cancelled or closed.
    QCoro::Task<QString> ShowNameEntryDialogAsync() override;
    QCoro::Task<QString> ShowNameEntryDialogAsync(QString initialName) override;

    QCoro::Task<std::optional<QString>>
    ShowSaveFileDialogAsync(QString title, QString suggestedFileName, QString defaultExtension,
                            QString fileTypeName, QStringList patterns, QStringList mimeTypes,
                            QStringList appleTypeIdentifiers) override;
    QCoro::Task<std::optional<QString>>
    ShowOpenFileDialogAsync(QString title, QString fileTypeName, QStringList patterns,
                            QStringList mimeTypes, QStringList appleTypeIdentifiers) override;

private:
    // Runs open (which shows a window and may fail); a failure is reported, not thrown.
    void OpenGuarded(const QString &operation, const std::function<void()> &open);
    void ReportUnavailable(const QString &window, const QString &operation);

    Orvane::ViewModels::DefaultSettingsEditorFactory m_DefaultSettingsEditorFactory;
    Qv::Platform::ServiceContainer &m_Services;
    OwnerFunction m_Owner;
};

} // namespace Orvane::App
