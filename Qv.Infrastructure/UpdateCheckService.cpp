#include "UpdateCheckService.h"

#include "ProductEndpoints.h"

#include <Qv.Platform/Exceptions.h>
#include <Qv.Platform/HostPlatform.h>

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QPointer>

#include <coroutine>
#include <stop_token>

namespace Qv::Infrastructure {

using namespace Qv::Platform;

namespace {

QString OptionalText(const Json::Value &object, const char *name, const std::string &path)
{
    const auto *member = Json::FindMemberIgnoreCase(object, name);
    if (!member)
        return {};
    return Json::ReadNullableString(*member, Json::Member(path, name)).value_or(QString());
}

// Resumes the awaiting coroutine when the reply has finished (with or without an error).
class ReplyFinished
{
public:
    explicit ReplyFinished(QNetworkReply *reply)
        : m_Reply(std::make_shared<QPointer<QNetworkReply>>(reply))
    { }
    bool await_ready() const noexcept { return !*m_Reply || (*m_Reply)->isFinished(); }
    void await_suspend(std::coroutine_handle<> handle)
    {
        QObject::connect(
            m_Reply->data(), &QNetworkReply::finished, m_Reply->data(),
            [handle] { handle.resume(); }, Qt::SingleShotConnection);
    }
    void await_resume() const noexcept { }

private:
    // Shared, so that a copy of the awaiter is harmless.
    std::shared_ptr<QPointer<QNetworkReply>> m_Reply;
};

} // namespace

UpdateManifest UpdateManifest::Read(const Json::Value &value)
{
    UpdateManifest manifest;
    Json::RequireObject(value, "$");
    const auto *platforms = Json::FindMemberIgnoreCase(value, "Platforms");
    if (!platforms || platforms->is_null())
        return manifest;
    Json::RequireObject(*platforms, "$.Platforms");
    for (auto it = platforms->begin(); it != platforms->end(); ++it) {
        const std::string path = Json::Member("$.Platforms", it.key());
        const QString key = QString::fromStdString(it.key());
        if (it.value().is_null())
            continue;
        Json::RequireObject(it.value(), path);
        manifest.Platforms[key]
            = {OptionalText(it.value(), "Version", path), OptionalText(it.value(), "Url", path),
               OptionalText(it.value(), "Signature", path)};
    }
    return manifest;
}

UpdateCheckService::Endpoints UpdateCheckService::DefaultEndpoints()
{
    return {QString::fromLatin1(ProductEndpoints::DownloadBaseAddress),
            QString::fromLatin1(ProductEndpoints::DocumentationBaseAddress), QString()};
}

QString UpdateCheckService::JoinUrl(const QString &base, const QString &path)
{
    QString left = base;
    while (left.endsWith(QLatin1Char('/')))
        left.chop(1);
    QString right = path;
    while (right.startsWith(QLatin1Char('/')))
        right.remove(0, 1);
    return left + QLatin1Char('/') + right;
}

UpdateCheckService::UpdateCheckService(QNetworkAccessManager *http, QString productPathSegment,
                                       QString installedVersion, Logger logger)
    : UpdateCheckService(http, std::move(productPathSegment), std::move(installedVersion),
                         std::move(logger), DefaultEndpoints(), SystemClock::Instance())
{ }

UpdateCheckService::UpdateCheckService(QNetworkAccessManager *http, QString productPathSegment,
                                       QString installedVersion, Logger logger, Endpoints endpoints,
                                       std::shared_ptr<IClock> clock)
    : m_Http(http)
    , m_InstalledVersion(std::move(installedVersion))
    , m_Logger(std::move(logger))
    , m_Clock(std::move(clock))
{
    if (!m_Http)
        throw ArgumentNullError(QStringLiteral("httpClient"));
    if (!m_Clock)
        throw ArgumentNullError(QStringLiteral("clock"));
    m_ManifestAddress = JoinUrl(JoinUrl(endpoints.DownloadBase, productPathSegment),
                                QStringLiteral("release/latest-version.json"));
    m_UpdatePageUrl
        = JoinUrl(JoinUrl(JoinUrl(endpoints.DocumentationBase, QStringLiteral("downloads")),
                          productPathSegment),
                  QStringLiteral("download-and-install"));
    if (!endpoints.PlatformKey.isEmpty()) {
        m_PlatformKey = endpoints.PlatformKey;
    } else {
        m_PlatformKey = HostPlatform::Instance()->IsMacOS() ? QStringLiteral("macos_arm64")
                                                            : QStringLiteral("win_x64");
    }
}

QCoro::Task<UpdateManifest> UpdateCheckService::FetchManifestAsync()
{
    std::stop_source timeout;
    CancellationTimer timer(*m_Clock, timeout, Timeout);

    QNetworkRequest request{QUrl(m_ManifestAddress)};
    // Qt's defaults stand: certificates are verified, and no redirect leads to a less safe
    // scheme.
    QNetworkReply *reply = m_Http->get(request);
    std::unique_ptr<QNetworkReply, void (*)(QNetworkReply *)> owned(
        reply, [](QNetworkReply *r) { r->deleteLater(); });
    QPointer<QNetworkReply> guard(reply);
    std::stop_callback abortOnTimeout(timeout.get_token(), [guard] {
        QMetaObject::invokeMethod(
            guard.data(),
            [guard] {
                if (guard)
                    guard->abort();
            },
            Qt::QueuedConnection);
    });

    ReplyFinished finished(reply);
    co_await finished;

    if (timeout.stop_requested())
        throw TimeoutError(
            QStringLiteral("The update check did not complete within %1 seconds.")
                .arg(std::chrono::duration_cast<std::chrono::seconds>(Timeout).count()));
    if (reply->error() != QNetworkReply::NoError)
        throw IOError(reply->errorString());
    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    if (status < 200 || status > 299)
        throw IOError(QStringLiteral("The update server answered with status %1.").arg(status));
    const Json::Value value = Json::Parse(reply->readAll());
    if (value.is_null())
        co_return UpdateManifest{};
    co_return UpdateManifest::Read(value);
}

QCoro::Task<void> UpdateCheckService::CheckForUpdatesAsync()
{
    std::exception_ptr failure;
    try {
        auto fetching = FetchManifestAsync();
        const UpdateManifest manifest = co_await std::move(fetching);
        const auto entry = manifest.Platforms.find(m_PlatformKey);
        // An entry without a usable version is no news: announcing "Version  is available"
        // would be wrong, so it counts as no entry at all.
        if (entry != manifest.Platforms.end() && !entry->second.Version.isEmpty()) {
            m_LatestVersion = entry->second.Version;
            m_DownloadUrl = entry->second.Url;
            m_IsCurrent = m_InstalledVersion == entry->second.Version;
        }
    } catch (...) {
        failure = std::current_exception();
    }
    if (failure)
        m_Logger.LogInformation(
            QStringLiteral("Update check failed; assuming the installed version is current"),
            failure);
}

} // namespace Qv::Infrastructure
