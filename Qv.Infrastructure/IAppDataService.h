#pragma once

#include <QString>

namespace Qv::Infrastructure {

// The per-user and shared data folders, each created the first time it is asked for.
class IAppDataService
{
public:
    virtual ~IAppDataService() = default;
    virtual QString UserDataFolder() = 0;
    virtual QString SharedDataFolder() = 0;
    // The per-user folder (ensured) joined with "ThemeSettings.json".
    virtual QString GetThemeSettingsFilePath() = 0;
};

} // namespace Qv::Infrastructure
