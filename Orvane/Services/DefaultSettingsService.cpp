#include "DefaultSettingsService.h"

#include <Orvane/Serialization/OrvaneJsonSerializerContext.h>

namespace Orvane::Services {

DefaultSettingsService::DefaultSettingsService(
    Qv::Infrastructure::IAppDataService &appData, Qv::Platform::Logger logger,
    std::shared_ptr<Qv::Infrastructure::IFileOperations> files)
    : Qv::AppShell::Services::DefaultSettingsServiceBase<Models::DefaultSettingsModel>(
        appData, Orvane::JsonConverters::OrvaneJsonSerializerContext::DefaultSettingsModel(),
        std::move(logger), std::move(files))
{ }

} // namespace Orvane::Services
