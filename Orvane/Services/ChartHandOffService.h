#pragma once

#include "Interfaces/IChartHandOffService.h"

#include <Qv.ChartIpc/ChartIpcClient.h>
#include <Qv.Platform/Clock.h>
#include <Qv.Platform/HostPlatform.h>
#include <Qv.Platform/Ipc/IPipeConnector.h>
#include <Qv.Platform/Logger.h>

#include <QString>
#include <QStringList>
#include <QThreadPool>
#include <QUuid>

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <stop_token>

namespace Orvane::Services {

// The process to start for Veltram.
struct LaunchStartInfo
{
    QString Program;
    QStringList Arguments;

    friend bool operator==(const LaunchStartInfo &, const LaunchStartInfo &) = default;
};

struct ChartHandOffOptions
{
    // How long after a launch a request that finds no pipe waits for it instead of launching
    // Veltram again; absent: ten seconds.
    std::optional<std::chrono::milliseconds> LaunchTimeout;
};

// What the service reaches outside itself; absent members take the running system.
struct ChartHandOffEnvironment
{
    std::shared_ptr<Qv::Platform::IHostPlatform> Platform;
    std::shared_ptr<Qv::Platform::Ipc::IPipeConnector> Connector;
    std::shared_ptr<Qv::Platform::IClock> Clock;
    // The id that names a request file.
    std::function<QUuid()> NewRequestId;
};

// Delivers chart requests to Veltram: over its pipe when it runs, else by starting it with the
// request in a file; for a while after such a start, further requests wait for its pipe instead.
// Requests go through one at a time, in the order they came, on a worker thread of their own.
class ChartHandOffService final : public Interfaces::IChartHandOffService
{
public:
    using LocateFunction = std::function<std::optional<QString>()>;
    // Starts Veltram with a request file; the started process's id where known.
    using LaunchFunction = std::function<std::optional<std::int64_t>(
        const QString &applicationPath, const QString &requestFilePath)>;
    using RegistryReader
        = std::function<std::optional<QString>(const QString &keyPath, const QString &valueName)>;
    using PathTest = std::function<bool(const QString &path)>;

    static inline const QString LoggerCategory
        = QStringLiteral("Orvane.Services.ChartHandOffService");
    static constexpr std::chrono::milliseconds DefaultLaunchTimeout{10'000};
    // How long one pipe attempt waits for the base name.
    static constexpr std::chrono::milliseconds ConnectTimeout{300};
    // The pause between pipe attempts while a launch window is open.
    static constexpr std::chrono::milliseconds RetryPause{250};

    // Absent arguments: the pipe client's default base name, LocateVeltram, LaunchVeltram, the
    // default options and the running system.
    explicit ChartHandOffService(Qv::Platform::Logger logger,
                                 std::optional<QString> pipeBaseName = std::nullopt,
                                 LocateFunction locate = {}, LaunchFunction launch = {},
                                 ChartHandOffOptions options = {},
                                 ChartHandOffEnvironment environment = {});
    // Stops, as Stop does.
    ~ChartHandOffService() override;
    ChartHandOffService(const ChartHandOffService &) = delete;
    ChartHandOffService &operator=(const ChartHandOffService &) = delete;

    QFuture<bool> TryForwardAsync(const Qv::ChartIpc::ChartRequestEnvelope &envelope) override;

    // For the program's exit: the waiting requests and the one under way end with false at their
    // next wait, later ones at once; returns when the worker is idle.
    void Stop();

    // Where Veltram is installed: on Windows the "InstallPath" of its settings key, else (only
    // when that value is missing or not text) the "InstallLocation" of its uninstall entry, joined
    // with "Veltram.exe", if that file exists; on macOS its bundle folder, if it exists; elsewhere
    // nothing. An empty install path means not installed.
    static std::optional<QString> LocateVeltram(bool isWindows, bool isMacOS,
                                                const RegistryReader &readRegistryString,
                                                const PathTest &fileExists,
                                                const PathTest &directoryExists);
    // The search on the running system.
    std::optional<QString> LocateVeltram() const;
    // The program and arguments that open Veltram with a request file.
    static LaunchStartInfo BuildLaunchStartInfo(const QString &applicationPath,
                                                const QString &requestFilePath, bool isMacOS);
    // Starts that process on the running system; IOError when it cannot be started.
    std::optional<std::int64_t> LaunchVeltram(const QString &applicationPath,
                                              const QString &requestFilePath);
    // Deletes the file; a file that is missing or cannot be deleted is left alone silently.
    static void TryDeleteRequestFile(const QString &path);

    // The registry key of Veltram's settings and the name of its uninstall entry, which must
    // match Veltram's installer.
    static inline const QString VeltramSettingsKey
        = QStringLiteral("HKEY_CURRENT_USER\\Software\\Tessaly\\Veltram");
    static inline const QString VeltramProductCode = QStringLiteral("Veltram");

private:
    bool ForwardOnGate(const QString &message, const std::stop_token &token);
    bool Forward(const QString &message, const std::stop_token &token);
    bool TrySend(const QString &message, const std::stop_token &token);
    bool RetryUntilLaunchDeadline(const QString &message, const std::stop_token &token);
    // Creates a new request file holding the bytes: exclusively, without following a link
    // planted at the name, readable by this user only; a taken name draws another id.
    QString CreateRequestFile(const QByteArray &bytes) const;
    void LogFailure(std::exception_ptr error) const;

    Qv::Platform::Logger m_Logger;
    std::optional<QString> m_PipeBaseName;
    LocateFunction m_Locate;
    LaunchFunction m_Launch;
    std::chrono::milliseconds m_LaunchTimeout;
    std::shared_ptr<Qv::Platform::IHostPlatform> m_Platform;
    std::shared_ptr<Qv::Platform::IClock> m_Clock;
    std::function<QUuid()> m_NewRequestId;
    Qv::ChartIpc::ChartIpcClient m_Client;
    // Read and written on the gate's thread only; monotonic, so that a change of the system
    // clock neither stretches nor cuts the window.
    Qv::Platform::IClock::TimePoint m_LaunchDeadline = Qv::Platform::IClock::TimePoint::min();
    std::stop_source m_Stop;
    // One thread: the gate that lets one request through at a time, in order.
    QThreadPool m_Gate;
};

} // namespace Orvane::Services
