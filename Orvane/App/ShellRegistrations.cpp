#include "Registrations.h"
#include "ShowWindowService.h"

#include <Orvane/ViewModels/DefaultSettingsEditorViewModel.h>
#include <Orvane/ViewModels/MainViewModel.h>
#include <Qv.AppServices.Core/ApplicationVersion.h>
#include <Qv.AppServices.Core/DocumentHandlerService.h>
#include <Qv.Infrastructure/ProductEndpoints.h>
#include <Qv.Infrastructure/StartupDataGate.h>
#include <Qv.Infrastructure/UpdateCheckService.h>
#include <Qv.Platform.Widgets/ThemeRegistry.h>

#include <QNetworkAccessManager>

namespace Orvane::App::Registrations {

using Orvane::Services::Interfaces::IShowWindowService;
using Orvane::ViewModels::DefaultSettingsEditorFactory;
using Orvane::ViewModels::DefaultSettingsEditorViewModel;
using Orvane::ViewModels::MainViewModel;
using Qv::DialogServices::IOperationFailureReporter;
using Qv::DialogServices::IShowMessageDialogService;
using Qv::Platform::ServiceContainer;
using namespace Qv::AppServices::Core;
using namespace Qv::Infrastructure;

namespace {

// The documentation's address: the documentation site followed by "/orvane".
QString DocumentationPage()
{
    QString base = QString::fromLatin1(ProductEndpoints::DocumentationBaseAddress);
    while (base.endsWith(QLatin1Char('/')))
        base.chop(1);
    return base + QStringLiteral("/orvane");
}

} // namespace

void AddShell(ServiceContainer &services)
{
    services.AddSingleton<IShowWindowService>([](ServiceContainer &c) {
        return std::make_shared<ShowWindowService>(
            *c.GetRequiredService<ShowWindowServiceBase::StorageProviderFactory>(),
            *c.GetRequiredService<DefaultSettingsEditorFactory>(), c, &CurrentMainWindow);
    });
    services.AddSingleton<IStudyDialogService>(
        [](ServiceContainer &c) { return c.GetRequiredService<IShowWindowService>(); });
    services.AddSingleton<IDocumentHandlerService>([](ServiceContainer &) {
        return std::make_shared<DocumentHandlerService>(DocumentationPage());
    });
    services.AddSingleton<QNetworkAccessManager>(
        [](ServiceContainer &) { return std::make_shared<QNetworkAccessManager>(); });
    services.AddSingleton<IUpdateCheckService>([](ServiceContainer &c) {
        return std::make_shared<UpdateCheckService>(
            c.GetRequiredService<QNetworkAccessManager>().get(), QStringLiteral("orvane"),
            ApplicationVersion::Get(), LoggerFor<UpdateCheckService>(c));
    });
    services.AddSingleton<StartupDataGate>(
        [](ServiceContainer &) { return std::make_shared<StartupDataGate>(); });
    services.AddSingleton<IStartupDataGate>(
        [](ServiceContainer &c) { return c.GetRequiredService<StartupDataGate>(); });

    services.AddSingleton<MainViewModel>([](ServiceContainer &c) {
        return std::make_shared<MainViewModel>(
            c.GetRequiredService<IShowMessageDialogService>(),
            c.GetRequiredService<IShowWindowService>(),
            c.GetRequiredService<IWorkspaceRepository>(),
            c.GetRequiredService<IRecentFilesManager>(),
            c.GetRequiredService<IDocumentHandlerService>(),
            c.GetRequiredService<IActivityReportingService>(),
            c.GetRequiredService<IThemeSettingsService>(), LoggerFor<MainViewModel>(c),
            c.GetRequiredService<IOperationFailureReporter>(),
            c.GetRequiredService<IStartupDataGate>(), [](const QString &theme) {
                using Qv::Platform::Widgets::ThemeVariant;
                Qv::Platform::Widgets::ThemeRegistry::Current().SetVariant(
                    theme == MainViewModel::DarkTheme() ? ThemeVariant::Dark : ThemeVariant::Light);
            });
    });
    // A new editor over the current defaults on every request.
    services.AddTransient<DefaultSettingsEditorViewModel>([](ServiceContainer &c) {
        return std::make_shared<DefaultSettingsEditorViewModel>(
            c.GetRequiredService<IDefaultSettingsService>(),
            c.GetRequiredService<MainViewModel>()->WorkspaceViewModel(),
            c.GetRequiredService<IShowMessageDialogService>(),
            c.GetRequiredService<IOperationFailureReporter>());
    });
    services.AddSingleton<DefaultSettingsEditorFactory>([](ServiceContainer &c) {
        ServiceContainer *container = &c;
        return std::make_shared<DefaultSettingsEditorFactory>([container] {
            return container->GetRequiredService<DefaultSettingsEditorViewModel>();
        });
    });
}

} // namespace Orvane::App::Registrations
