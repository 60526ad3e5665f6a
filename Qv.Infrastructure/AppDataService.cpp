#include "AppDataService.h"

#include <Qv.Platform/Exceptions.h>

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace Qv::Infrastructure {

using namespace Qv::Platform;

AppDataService::AppDataService(const QString &productName, const QString &sharedName,
                               const QString &localAppDataFolder)
{
    if (productName.trimmed().isEmpty())
        throw ArgumentNullError(QStringLiteral("productName"));
    const QString base
        = localAppDataFolder.isEmpty() ? LocalApplicationDataFolder() : localAppDataFolder;
    const QDir root(base);
    m_UserDataFolder = QDir::cleanPath(root.filePath(productName));
    m_SharedDataFolder
        = QDir::cleanPath(root.filePath(sharedName.trimmed().isEmpty() ? productName : sharedName));
}

QString AppDataService::LocalApplicationDataFolder()
{
    // GenericDataLocation is %LOCALAPPDATA% on Windows and ~/.local/share on Linux.
    return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
}

QString AppDataService::Ensure(const QString &folder, bool &created)
{
    if (created)
        return folder;
    if (!QFileInfo(folder).isDir() && !QDir().mkpath(folder))
        throw IOError(QStringLiteral("Could not create the folder '%1'.").arg(folder));
    created = true;
    return folder;
}

QString AppDataService::UserDataFolder()
{
    return Ensure(m_UserDataFolder, m_UserFolderCreated);
}

QString AppDataService::SharedDataFolder()
{
    return Ensure(m_SharedDataFolder, m_SharedFolderCreated);
}

QString AppDataService::GetThemeSettingsFilePath()
{
    return QDir(UserDataFolder()).filePath(QStringLiteral("ThemeSettings.json"));
}

} // namespace Qv::Infrastructure
