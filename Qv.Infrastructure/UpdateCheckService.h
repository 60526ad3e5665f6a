#pragma once

#include <Qv.Platform/Clock.h>
#include <Qv.Platform/JsonReader.h>
#include <Qv.Platform/Logger.h>

#include <QCoro/QCoroTask>

#include <QString>

#include <chrono>
#include <map>
#include <memory>

class QNetworkAccessManager;

namespace Qv::Infrastructure {

// One published build, as the manifest names it; each text empty when absent or null.
struct PlatformVersionInfo
{
    QString Version;
    QString Url;
    QString Signature;
};

// {"Platforms": {"win_x64" | "macos_arm64": {"Version", "Url", "Signature"}}}; member names are
// matched without regard to case, platform keys exactly.
struct UpdateManifest
{
    std::map<QString, PlatformVersionInfo> Platforms;

    // Kinds are checked strictly: JsonError for anything else than the shape above.
    static UpdateManifest Read(const Qv::Platform::Json::Value &value);
};

class IUpdateCheckService
{
public:
    virtual ~IUpdateCheckService() = default;
    // Fetches the manifest and updates the properties; never fails.
    virtual QCoro::Task<void> CheckForUpdatesAsync() = 0;
    virtual bool IsCurrent() const = 0;
    virtual QString LatestVersion() const = 0;
    virtual QString DownloadUrl() const = 0;
    virtual QString UpdatePageUrl() const = 0;
};

// Asks the download endpoint, once per start, for the latest published version of this
// platform's build and tells whether the running version is that one.
class UpdateCheckService final : public IUpdateCheckService
{
public:
    struct Endpoints
    {
        QString DownloadBase;
        QString DocumentationBase;
        // Empty: by the operating system ("macos_arm64" on macOS, "win_x64" elsewhere).
        QString PlatformKey;
    };

    static constexpr std::chrono::milliseconds Timeout = std::chrono::seconds(10);
    static inline const QString LoggerCategory
        = QStringLiteral("Qv.Infrastructure.UpdateCheckService");

    // The HTTP client stays owned by the caller and must outlive the service.
    UpdateCheckService(QNetworkAccessManager *http, QString productPathSegment,
                       QString installedVersion, Qv::Platform::Logger logger = {});
    UpdateCheckService(QNetworkAccessManager *http, QString productPathSegment,
                       QString installedVersion, Qv::Platform::Logger logger, Endpoints endpoints,
                       std::shared_ptr<Qv::Platform::IClock> clock);

    QCoro::Task<void> CheckForUpdatesAsync() override;
    bool IsCurrent() const override { return m_IsCurrent; }
    QString LatestVersion() const override { return m_LatestVersion; }
    QString DownloadUrl() const override { return m_DownloadUrl; }
    QString UpdatePageUrl() const override { return m_UpdatePageUrl; }
    QString ManifestAddress() const { return m_ManifestAddress; }
    QString PlatformKey() const { return m_PlatformKey; }

    static Endpoints DefaultEndpoints();
    // base and path joined with exactly one "/" between them.
    static QString JoinUrl(const QString &base, const QString &path);

private:
    QCoro::Task<UpdateManifest> FetchManifestAsync();

    QNetworkAccessManager *m_Http;
    QString m_ManifestAddress;
    QString m_InstalledVersion;
    QString m_PlatformKey;
    Qv::Platform::Logger m_Logger;
    std::shared_ptr<Qv::Platform::IClock> m_Clock;
    bool m_IsCurrent = true;
    QString m_LatestVersion;
    QString m_DownloadUrl;
    QString m_UpdatePageUrl;
};

} // namespace Qv::Infrastructure
