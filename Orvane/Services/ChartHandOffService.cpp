#include "ChartHandOffService.h"

#include <Qv.ChartIpc/ChartIpcSerializer.h>
#include <Qv.Platform/Exceptions.h>
#include <Qv.Platform/Ipc/LocalPipeConnector.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPromise>

namespace Orvane::Services {

using Qv::ChartIpc::ChartRequestEnvelope;
using Qv::Platform::IOError;

namespace {

const QString FailedText
    = QStringLiteral("Chart hand-off to Veltram failed; the request was dropped");
const QString NotInstalledText
    = QStringLiteral("Veltram is not installed; the chart request was dropped");
const QString NeverReachableText
    = QStringLiteral("Veltram was launched but its chart-request pipe never became reachable; "
                     "the request was dropped");

const QString InstallPathValue = QStringLiteral("InstallPath");
const QString InstallLocationValue = QStringLiteral("InstallLocation");
const QString UninstallKey = QStringLiteral(
    "HKEY_CURRENT_USER\\Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\");
const QString WindowsExecutable = QStringLiteral("Veltram.exe");
const QString MacBundle = QStringLiteral("/Applications/Veltram.app");
const QString ChartRequestSwitch = QStringLiteral("--chart-request");
const QString RequestFilePrefix = QStringLiteral("qv-chartrequest-");
const QString RequestFileSuffix = QStringLiteral(".json");
// Names are random; a clash is already rare, a run of them means something is wrong.
constexpr int RequestFileNameAttempts = 16;

QString JoinWindowsPath(const QString &folder, const QString &name)
{
    if (folder.endsWith(QLatin1Char('\\')) || folder.endsWith(QLatin1Char('/')))
        return folder + name;
    return folder + QLatin1Char('\\') + name;
}

} // namespace

ChartHandOffService::ChartHandOffService(Qv::Platform::Logger logger,
                                         std::optional<QString> pipeBaseName, LocateFunction locate,
                                         LaunchFunction launch, ChartHandOffOptions options,
                                         ChartHandOffEnvironment environment)
    : m_Logger(std::move(logger))
    , m_PipeBaseName(std::move(pipeBaseName))
    , m_Locate(std::move(locate))
    , m_Launch(std::move(launch))
    , m_LaunchTimeout(options.LaunchTimeout.value_or(DefaultLaunchTimeout))
    , m_Platform(environment.Platform ? std::move(environment.Platform)
                                      : Qv::Platform::HostPlatform::Instance())
    , m_Clock(environment.Clock ? std::move(environment.Clock)
                                : Qv::Platform::SystemClock::Instance())
    , m_NewRequestId(environment.NewRequestId ? std::move(environment.NewRequestId)
                                              : std::function<QUuid()>(&QUuid::createUuid))
    , m_Client(environment.Connector ? std::move(environment.Connector)
                                     : std::make_shared<Qv::Platform::Ipc::LocalPipeConnector>(),
               m_Platform, m_Clock)
{
    if (!m_Locate)
        m_Locate = [this] {
            return LocateVeltram();
        };
    if (!m_Launch)
        m_Launch = [this](const QString &applicationPath, const QString &requestFilePath) {
            return LaunchVeltram(applicationPath, requestFilePath);
        };
    m_Gate.setMaxThreadCount(1);
    m_Gate.setObjectName(QStringLiteral("ChartHandOff"));
}

ChartHandOffService::~ChartHandOffService()
{
    Stop();
}

void ChartHandOffService::Stop()
{
    m_Stop.request_stop();
    m_Gate.waitForDone();
}

QFuture<bool> ChartHandOffService::TryForwardAsync(const ChartRequestEnvelope &envelope)
{
    // The envelope may hold the study's own lists: it becomes text here, on the caller's
    // thread, and only the text goes on.
    QString message;
    try {
        message = Qv::ChartIpc::ChartIpcSerializer::Serialize(envelope);
    } catch (...) {
        LogFailure(std::current_exception());
        return QtFuture::makeReadyFuture(false);
    }
    auto promise = std::make_shared<QPromise<bool>>();
    QFuture<bool> future = promise->future();
    promise->start();
    m_Gate.start([this, promise, message = std::move(message), token = m_Stop.get_token()] {
        promise->addResult(ForwardOnGate(message, token));
        promise->finish();
    });
    return future;
}

bool ChartHandOffService::ForwardOnGate(const QString &message, const std::stop_token &token)
{
    try {
        return Forward(message, token);
    } catch (...) {
        LogFailure(std::current_exception());
        return false;
    }
}

bool ChartHandOffService::Forward(const QString &message, const std::stop_token &token)
{
    if (TrySend(message, token))
        return true;
    if (token.stop_requested())
        return false;
    if (m_Clock->Now() < m_LaunchDeadline)
        return RetryUntilLaunchDeadline(message, token);

    const auto applicationPath = m_Locate();
    if (!applicationPath) {
        m_Logger.LogInformation(NotInstalledText);
        return false;
    }
    const QString requestFile = CreateRequestFile(message.toUtf8());
    std::optional<std::int64_t> processId;
    try {
        processId = m_Launch(*applicationPath, requestFile);
    } catch (...) {
        TryDeleteRequestFile(requestFile);
        throw;
    }
    m_LaunchDeadline = m_Clock->Now() + m_LaunchTimeout;
    // Veltram alone, not every process, may take the foreground for the chart it opens.
    if (processId)
        m_Platform->AllowSetForegroundWindow(*processId);
    // The file stays: Veltram reads it after it has started.
    return true;
}

bool ChartHandOffService::TrySend(const QString &message, const std::stop_token &token)
{
    return m_Client.TrySend(message, ConnectTimeout, token, m_PipeBaseName, {},
                            [this](std::optional<std::int64_t> serverProcessId) {
                                if (serverProcessId)
                                    m_Platform->AllowSetForegroundWindow(*serverProcessId);
                            });
}

bool ChartHandOffService::RetryUntilLaunchDeadline(const QString &message,
                                                   const std::stop_token &token)
{
    while (m_Clock->Now() < m_LaunchDeadline) {
        if (TrySend(message, token))
            return true;
        if (!m_Clock->SleepFor(RetryPause, token))
            return false;
    }
    m_Logger.LogWarning(NeverReachableText);
    return false;
}

QString ChartHandOffService::CreateRequestFile(const QByteArray &bytes) const
{
    const QDir folder(m_Platform->TempPath());
    for (int attempt = 0; attempt < RequestFileNameAttempts; ++attempt) {
        const QString path = folder.filePath(
            RequestFilePrefix + m_NewRequestId().toString(QUuid::Id128) + RequestFileSuffix);
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly | QIODevice::NewOnly,
                       QFileDevice::ReadOwner | QFileDevice::WriteOwner)) {
            const QFileInfo taken(path);
            if (taken.exists() || taken.isSymLink())
                continue;
            throw IOError(QStringLiteral("The chart request file %1 could not be created: %2")
                              .arg(path, file.errorString()));
        }
        const bool written = file.write(bytes) == bytes.size() && file.flush();
        const QString error = file.errorString();
        file.close();
        if (!written || file.error() != QFileDevice::NoError) {
            TryDeleteRequestFile(path);
            throw IOError(QStringLiteral("The chart request file %1 could not be written: %2")
                              .arg(path, error));
        }
        return path;
    }
    throw IOError(
        QStringLiteral("No free name for a chart request file in %1.").arg(folder.path()));
}

void ChartHandOffService::TryDeleteRequestFile(const QString &path)
{
    QFile::remove(path);
}

std::optional<QString> ChartHandOffService::LocateVeltram(bool isWindows, bool isMacOS,
                                                          const RegistryReader &readRegistryString,
                                                          const PathTest &fileExists,
                                                          const PathTest &directoryExists)
{
    if (isWindows) {
        auto folder = readRegistryString(VeltramSettingsKey, InstallPathValue);
        if (!folder)
            folder = readRegistryString(UninstallKey + VeltramProductCode, InstallLocationValue);
        if (!folder || folder->isEmpty())
            return std::nullopt;
        const QString executable = JoinWindowsPath(*folder, WindowsExecutable);
        if (!fileExists(executable))
            return std::nullopt;
        return executable;
    }
    if (isMacOS) {
        if (!directoryExists(MacBundle))
            return std::nullopt;
        return MacBundle;
    }
    return std::nullopt;
}

std::optional<QString> ChartHandOffService::LocateVeltram() const
{
    const auto &platform = *m_Platform;
    return LocateVeltram(
        platform.IsWindows(), platform.IsMacOS(),
        [&](const QString &key, const QString &value) {
            return platform.ReadRegistryString(key, value);
        },
        [&](const QString &path) { return platform.FileExists(path); },
        [&](const QString &path) { return platform.DirectoryExists(path); });
}

LaunchStartInfo ChartHandOffService::BuildLaunchStartInfo(const QString &applicationPath,
                                                          const QString &requestFilePath,
                                                          bool isMacOS)
{
    if (isMacOS)
        return {QStringLiteral("open"),
                {QStringLiteral("-a"), applicationPath, QStringLiteral("--args"),
                 ChartRequestSwitch, requestFilePath}};
    return {applicationPath, {ChartRequestSwitch, requestFilePath}};
}

std::optional<std::int64_t> ChartHandOffService::LaunchVeltram(const QString &applicationPath,
                                                               const QString &requestFilePath)
{
    const bool isMacOS = m_Platform->IsMacOS();
    const LaunchStartInfo info = BuildLaunchStartInfo(applicationPath, requestFilePath, isMacOS);
    const std::int64_t processId = m_Platform->StartDetached(info.Program, info.Arguments);
    // On macOS the started process is the "open" launcher, not Veltram.
    if (isMacOS)
        return std::nullopt;
    return processId;
}

void ChartHandOffService::LogFailure(std::exception_ptr error) const
{
    m_Logger.LogError(FailedText, std::move(error));
}

} // namespace Orvane::Services
