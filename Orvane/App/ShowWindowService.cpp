#include "ShowWindowService.h"

#include "Registrations.h"

#include <Orvane/ViewModels/GraphDevHarnessViewModel.h>
#include <Orvane/ViewModels/GraphSettingsViewModel.h>
#include <Orvane/Views/DefaultSettingsEditorView.h>
#include <Orvane/Views/GraphDevHarnessWindow.h>
#include <Orvane/Views/GraphSettingsWindowManager.h>
#include <Qv.AppServices.Core/ApplicationVersion.h>
#include <Qv.AppServices.SwissEph/ReferenceData/Interfaces/ILocationsDataService.h>
#include <Qv.AppServices.SwissEph/ReferenceData/Interfaces/ILocationsExchangeService.h>
#include <Qv.AppServices.SwissEph/Settings/IGraphSettingsService.h>
#include <Qv.DialogServices/IOperationFailureReporter.h>
#include <Qv.DialogServices/IShowMessageDialogService.h>
#include <Qv.Dialogs.Core/NameDataEntryDialog.h>
#include <Qv.Dialogs.SwissEph/LocationsEditorView.h>
#include <Qv.Platform/Async.h>
#include <Qv.Platform/Exceptions.h>
#include <Qv.Platform/Logger.h>

#include <QCoro/QCoroSignal>

namespace Orvane::App {

using Qv::DialogServices::IOperationFailureReporter;
using Qv::DialogServices::IShowMessageDialogService;

ShowWindowService::ShowWindowService(
    StorageProviderFactory storageProviderFactory,
    Orvane::ViewModels::DefaultSettingsEditorFactory defaultSettingsEditorFactory,
    Qv::Platform::ServiceContainer &services, OwnerFunction owner)
    : ShowWindowServiceBase(std::move(storageProviderFactory))
    , m_DefaultSettingsEditorFactory(std::move(defaultSettingsEditorFactory))
    , m_Services(services)
    , m_Owner(std::move(owner))
{ }

void ShowWindowService::OpenGuarded(const QString &operation, const std::function<void()> &open)
{
    try {
        open();
    } catch (...) {
        auto reporter = m_Services.GetService<IOperationFailureReporter>();
        if (reporter)
            Qv::Platform::Async::FireAndForget(
                reporter->ReportAsync(std::current_exception(), operation, m_Owner()));
    }
}

void ShowWindowService::ReportUnavailable(const QString &window, const QString &operation)
{
    auto reporter = m_Services.GetService<IOperationFailureReporter>();
    if (reporter)
        Qv::Platform::Async::FireAndForget(reporter->ReportMessageAsync(
            QStringLiteral("The %1 is not part of this build yet.").arg(window), operation,
            m_Owner()));
}

QCoro::Task<void> ShowWindowService::ShowLocationsEditor()
{
    OpenGuarded(QStringLiteral("opening the locations editor"), [this] {
        using namespace Qv::AppServices::SwissEph::ReferenceData::Interfaces;
        auto data = m_Services.GetRequiredService<ILocationsDataService>();
        auto dialogs = m_Services.GetRequiredService<IShowMessageDialogService>();
        auto exchange = m_Services.GetRequiredService<ILocationsExchangeService>();
        auto reporter = m_Services.GetRequiredService<IOperationFailureReporter>();
        auto *view = new Qv::Dialogs::SwissEph::LocationsEditorView(
            std::move(data), std::move(dialogs), std::move(exchange), std::move(reporter),
            m_Owner());
        view->setAttribute(Qt::WA_DeleteOnClose);
        view->setWindowModality(Qt::WindowModal);
        view->show();
    });
    co_return;
}

QCoro::Task<void> ShowWindowService::ShowDefaultSettingsEditor()
{
    OpenGuarded(QStringLiteral("opening the default settings editor"), [this] {
        if (!m_DefaultSettingsEditorFactory)
            throw Qv::Platform::InvalidOperationError(
                QStringLiteral("No default-settings editor factory was given."));
        auto *view = new Orvane::Views::DefaultSettingsEditorView(m_DefaultSettingsEditorFactory(),
                                                                  m_Owner());
        view->setAttribute(Qt::WA_DeleteOnClose);
        view->setWindowModality(Qt::WindowModal);
        view->open();
    });
    co_return;
}

QCoro::Task<void> ShowWindowService::ShowAboutDialog()
{
    auto dialogs = m_Services.GetService<IShowMessageDialogService>();
    if (!dialogs)
        co_return;
    const QString text = QStringLiteral("Orvane %1\n\nEphemerides of the Sun, Moon, planets, "
                                        "nodes, asteroids and Uranian points over a span of "
                                        "dates, with the aspects between them.")
                             .arg(Qv::AppServices::Core::ApplicationVersion::Get());
    auto dialog = dialogs->ShowInfoDialogAsync(QStringLiteral("About Orvane"), text, m_Owner());
    co_await std::move(dialog);
}

void ShowWindowService::ShowGraphSettingsEditor()
{
    OpenGuarded(QStringLiteral("opening the graph settings"), [this] {
        auto settings
            = m_Services
                  .GetRequiredService<Qv::AppServices::SwissEph::Settings::IGraphSettingsService>();
        auto dialogs = m_Services.GetRequiredService<IShowMessageDialogService>();
        Orvane::Views::GraphSettingsWindowManager::Show(
            std::move(settings), std::move(dialogs),
            Registrations::LoggerFor<Orvane::ViewModels::GraphSettingsViewModel>(m_Services),
            m_Owner());
    });
}

void ShowWindowService::ShowGraphDevHarness()
{
    OpenGuarded(QStringLiteral("opening the developer graph window"), [this] {
        auto *window = new Orvane::Views::GraphDevHarnessWindow(m_Owner());
        window->setAttribute(Qt::WA_DeleteOnClose);
        // The view model lives and goes with its window.
        window->SetViewModel(new Orvane::ViewModels::GraphDevHarnessViewModel(window));
        window->show();
    });
}

QCoro::Task<QString> ShowWindowService::ShowNameEntryDialogAsync()
{
    return ShowNameEntryDialogAsync(QString());
}

QCoro::Task<QString> ShowWindowService::ShowNameEntryDialogAsync(QString initialName)
{
    QPointer<Qv::Dialogs::Core::NameDataEntryDialog> dialog
        = new Qv::Dialogs::Core::NameDataEntryDialog(m_Owner());
    if (!initialName.isNull())
        dialog->SetText(initialName);
    dialog->setWindowModality(Qt::WindowModal);
    dialog->open();
    co_await qCoro(dialog.data(), &QDialog::finished);
    const QString text = dialog ? dialog->Text() : QString();
    if (dialog)
        dialog->deleteLater();
    co_return text;
}

QCoro::Task<std::optional<QString>> ShowWindowService::ShowSaveFileDialogAsync(
    QString title, QString suggestedFileName, QString defaultExtension, QString fileTypeName,
    QStringList patterns, QStringList mimeTypes, QStringList appleTypeIdentifiers)
{
    return ShowWindowServiceBase::ShowSaveFileDialogAsync(
        std::move(title), std::move(suggestedFileName), std::move(defaultExtension),
        std::move(fileTypeName), std::move(patterns), std::move(mimeTypes),
        std::move(appleTypeIdentifiers));
}

QCoro::Task<std::optional<QString>>
ShowWindowService::ShowOpenFileDialogAsync(QString title, QString fileTypeName,
                                           QStringList patterns, QStringList mimeTypes,
                                           QStringList appleTypeIdentifiers)
{
    return ShowWindowServiceBase::ShowOpenFileDialogAsync(std::move(title), std::move(fileTypeName),
                                                          std::move(patterns), std::move(mimeTypes),
                                                          std::move(appleTypeIdentifiers));
}

} // namespace Orvane::App
