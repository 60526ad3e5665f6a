#include "Registrations.h"

#include <Orvane/Services/DefaultSettingsService.h>
#include <Orvane/ViewModels/WorkspaceRepository.h>
#include <Qv.AppServices.Core/RecentFilesManager.h>
#include <Qv.AppServices.SwissEph/ReferenceData/LocationsDataService.h>
#include <Qv.AppServices.SwissEph/ReferenceData/LocationsExchangeService.h>
#include <Qv.AppServices.SwissEph/Settings/GraphSettingsService.h>
#include <Qv.Infrastructure/IAppDataService.h>
#include <Qv.Infrastructure/ThemeSettingsService.h>
#include <Qv.Platform/TimeZones/DefaultTimeZoneLookup.h>

namespace Orvane::App::Registrations {

using Qv::Infrastructure::IAppDataService;
using Qv::Platform::ServiceContainer;
using namespace Qv::AppServices::SwissEph;

void AddStores(ServiceContainer &services)
{
    services.AddSingleton<ReferenceData::Interfaces::ILocationsDataService>(
        [](ServiceContainer &c) {
            return std::make_shared<ReferenceData::LocationsDataService>(
                *c.GetRequiredService<IAppDataService>(), Qv::Platform::DefaultTimeZoneLookup(),
                LoggerFor<ReferenceData::LocationsDataService>(c));
        });
    services.AddSingleton<ReferenceData::Interfaces::ILocationsExchangeService>(
        [](ServiceContainer &) {
            return std::make_shared<ReferenceData::LocationsExchangeService>(
                Qv::Platform::DefaultTimeZoneLookup());
        });
    using Qv::AppServices::Core::RecentFilesManager;
    services.AddSingleton<Qv::AppServices::Core::IRecentFilesManager>([](ServiceContainer &c) {
        return std::make_shared<RecentFilesManager>(*c.GetRequiredService<IAppDataService>(),
                                                    LoggerFor<RecentFilesManager>(c));
    });
    using Qv::Infrastructure::ThemeSettingsService;
    services.AddSingleton<Qv::Infrastructure::IThemeSettingsService>([](ServiceContainer &c) {
        return std::make_shared<ThemeSettingsService>(*c.GetRequiredService<IAppDataService>(),
                                                      LoggerFor<ThemeSettingsService>(c));
    });
    services.AddSingleton<Settings::IGraphSettingsService>([](ServiceContainer &c) {
        return std::make_shared<Settings::GraphSettingsService>(
            *c.GetRequiredService<IAppDataService>(), LoggerFor<Settings::GraphSettingsService>(c));
    });
    using Orvane::Services::DefaultSettingsService;
    services.AddSingleton<IDefaultSettingsService>([](ServiceContainer &c) {
        return std::make_shared<DefaultSettingsService>(*c.GetRequiredService<IAppDataService>(),
                                                        LoggerFor<DefaultSettingsService>(c));
    });
    using Orvane::ViewModels::WorkspaceRepository;
    services.AddSingleton<IWorkspaceRepository>([](ServiceContainer &c) {
        return std::make_shared<WorkspaceRepository>(
            c.GetRequiredService<IDefaultSettingsService>(), nullptr,
            LoggerFor<WorkspaceRepository>(c));
    });
}

} // namespace Orvane::App::Registrations
