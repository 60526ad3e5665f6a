#include "HostPlatform.h"

#include "Exceptions.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QProcess>

#ifdef Q_OS_WIN
#include "Internal/NativeWin32.h"
#endif

namespace Qv::Platform {

bool HostPlatform::IsWindows() const
{
#ifdef Q_OS_WIN
    return true;
#else
    return false;
#endif
}

bool HostPlatform::IsMacOS() const
{
#ifdef Q_OS_MACOS
    return true;
#else
    return false;
#endif
}

std::int64_t HostPlatform::CurrentProcessId() const
{
    return QCoreApplication::applicationPid();
}

std::optional<std::uint32_t> HostPlatform::ProcessIdToSessionId(std::int64_t processId) const
{
#ifdef Q_OS_WIN
    if (processId < 0 || processId > std::int64_t(UINT32_MAX))
        return std::nullopt;
    return Internal::SessionIdOfProcess(std::uint32_t(processId));
#else
    Q_UNUSED(processId);
    return std::nullopt;
#endif
}

bool HostPlatform::AllowSetForegroundWindow(std::int64_t processId)
{
#ifdef Q_OS_WIN
    return Internal::AllowForegroundFor(processId);
#else
    Q_UNUSED(processId);
    return false;
#endif
}

std::optional<QString> HostPlatform::ReadRegistryString(const QString &keyPath,
                                                        const QString &valueName) const
{
#ifdef Q_OS_WIN
    static const QString hive = QStringLiteral("HKEY_CURRENT_USER\\");
    if (!keyPath.startsWith(hive, Qt::CaseInsensitive))
        return std::nullopt;
    const auto value = Internal::ReadCurrentUserString(keyPath.mid(hive.size()).toStdWString(),
                                                       valueName.toStdWString());
    if (!value)
        return std::nullopt;
    return QString::fromStdWString(*value);
#else
    Q_UNUSED(keyPath);
    Q_UNUSED(valueName);
    return std::nullopt;
#endif
}

bool HostPlatform::FileExists(const QString &path) const
{
    const QFileInfo info(path);
    return info.exists() && !info.isDir();
}

bool HostPlatform::DirectoryExists(const QString &path) const
{
    return QFileInfo(path).isDir();
}

QString HostPlatform::TempPath() const
{
    return QDir::tempPath();
}

std::int64_t HostPlatform::StartDetached(const QString &program, const QStringList &arguments)
{
    qint64 processId = 0;
    if (!QProcess::startDetached(program, arguments, QString(), &processId))
        throw IOError(QStringLiteral("The program %1 could not be started.").arg(program));
    return processId;
}

std::shared_ptr<IHostPlatform> HostPlatform::Instance()
{
    // Never destroyed: services that hold it may be torn down among the statics at exit.
    static const auto *instance
        = new std::shared_ptr<IHostPlatform>(std::make_shared<HostPlatform>());
    return *instance;
}

} // namespace Qv::Platform
