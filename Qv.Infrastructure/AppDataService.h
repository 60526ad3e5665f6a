#pragma once

#include "IAppDataService.h"

namespace Qv::Infrastructure {

// Names the per-user folder (the product's) and the shared folder inside the local
// application-data folder, and creates each once per instance, on first use.
class AppDataService final : public IAppDataService
{
public:
    // An empty sharedName puts both folders in one. localAppDataFolder replaces the
    // operating system's folder (tests point it at a temporary folder).
    explicit AppDataService(const QString &productName, const QString &sharedName = {},
                            const QString &localAppDataFolder = {});

    QString UserDataFolder() override;
    QString SharedDataFolder() override;
    QString GetThemeSettingsFilePath() override;

    // The operating system's per-user local application-data folder, neither created nor
    // checked.
    static QString LocalApplicationDataFolder();

private:
    static QString Ensure(const QString &folder, bool &created);

    QString m_UserDataFolder;
    QString m_SharedDataFolder;
    bool m_UserFolderCreated = false;
    bool m_SharedFolderCreated = false;
};

} // namespace Qv::Infrastructure
