#pragma once

#include <QString>
#include <QStringList>

#include <cstdint>
#include <memory>
#include <optional>

namespace Qv::Platform {

// The operating-system facilities of handing work to another desktop program: which system runs,
// sessions, the foreground permission, settings in the registry, file checks, the temporary
// folder and starting a program. Where a system lacks a facility, the call finds nothing or does
// nothing.
class IHostPlatform
{
public:
    virtual ~IHostPlatform() = default;

    virtual bool IsWindows() const = 0;
    virtual bool IsMacOS() const = 0;
    virtual std::int64_t CurrentProcessId() const = 0;
    // The logon session of a process (Windows); nothing where the call fails or there is none.
    virtual std::optional<std::uint32_t> ProcessIdToSessionId(std::int64_t processId) const = 0;
    // Lets the process (any process for -1) bring a window to the foreground (Windows); false
    // when refused or without a counterpart.
    virtual bool AllowSetForegroundWindow(std::int64_t processId) = 0;
    // A text value of the current user's registry: the key path begins with
    // "HKEY_CURRENT_USER\". Nothing when the key or the value is missing, the value is not text,
    // the path names another hive, or there is no registry.
    virtual std::optional<QString> ReadRegistryString(const QString &keyPath,
                                                      const QString &valueName) const = 0;
    virtual bool FileExists(const QString &path) const = 0;
    virtual bool DirectoryExists(const QString &path) const = 0;
    // The user's temporary folder.
    virtual QString TempPath() const = 0;
    // Starts the program directly, never through a shell, each argument passed as one; returns
    // its process id. IOError when it could not be started.
    virtual std::int64_t StartDetached(const QString &program, const QStringList &arguments) = 0;
};

// The running system's facilities.
class HostPlatform final : public IHostPlatform
{
public:
    bool IsWindows() const override;
    bool IsMacOS() const override;
    std::int64_t CurrentProcessId() const override;
    std::optional<std::uint32_t> ProcessIdToSessionId(std::int64_t processId) const override;
    bool AllowSetForegroundWindow(std::int64_t processId) override;
    std::optional<QString> ReadRegistryString(const QString &keyPath,
                                              const QString &valueName) const override;
    bool FileExists(const QString &path) const override;
    bool DirectoryExists(const QString &path) const override;
    QString TempPath() const override;
    std::int64_t StartDetached(const QString &program, const QStringList &arguments) override;

    // The process's shared instance.
    static std::shared_ptr<IHostPlatform> Instance();
};

} // namespace Qv::Platform
