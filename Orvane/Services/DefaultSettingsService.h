#pragma once

#include <Orvane.Core/DefaultSettingsModel.h>
#include <Qv.AppShell/Services/DefaultSettingsServiceBase.h>

namespace Orvane::Services {

// The application defaults of new studies in "DefaultSettings.json" of the per-user folder.
class DefaultSettingsService final :
    public Qv::AppShell::Services::DefaultSettingsServiceBase<Orvane::Models::DefaultSettingsModel>
{
public:
    static inline const QString LoggerCategory
        = QStringLiteral("Orvane.Services.DefaultSettingsService");

    // files replaces the real file system (tests make it fail).
    explicit DefaultSettingsService(Qv::Infrastructure::IAppDataService &appData,
                                    Qv::Platform::Logger logger = {},
                                    std::shared_ptr<Qv::Infrastructure::IFileOperations> files
                                    = Qv::Infrastructure::IFileOperations::System());
};

} // namespace Orvane::Services
