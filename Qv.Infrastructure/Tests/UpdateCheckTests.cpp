#include <Qv.Infrastructure/UpdateCheckService.h>
#include <Qv.TestSupport/AsyncTest.h>
#include <Qv.TestSupport/CapturingLogSink.h>
#include <Qv.TestSupport/FakeClock.h>

#include <QNetworkAccessManager>
#include <QSignalSpy>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTest>

#include <gmock/gmock.h>

using namespace Qv::Infrastructure;
using namespace Qv::Platform;
using namespace Qv::TestSupport;
using namespace std::chrono_literals;

namespace {

// A plain-HTTP server on 127.0.0.1 with one scripted answer; with no answer it holds every
// connection open without a word.
class ManifestServer
{
public:
    explicit ManifestServer(std::optional<std::pair<int, QByteArray>> answer)
        : m_Answer(std::move(answer))
    {
        m_Server.listen(QHostAddress::LocalHost, 0);
        QObject::connect(&m_Server, &QTcpServer::newConnection, &m_Server, [this] {
            while (QTcpSocket *socket = m_Server.nextPendingConnection()) {
                QObject::connect(socket, &QTcpSocket::readyRead, socket, [this, socket] {
                    m_Request += socket->readAll();
                    if (!m_Request.contains("\r\n\r\n") || !m_Answer)
                        return;
                    const auto &[status, body] = *m_Answer;
                    socket->write(QByteArray("HTTP/1.1 ") + QByteArray::number(status)
                                  + " X\r\nContent-Type: application/json\r\nContent-Length: "
                                  + QByteArray::number(body.size())
                                  + "\r\nConnection: close\r\n\r\n" + body);
                    socket->disconnectFromHost();
                });
            }
        });
    }
    QString Base() const
    {
        return QStringLiteral("http://127.0.0.1:%1/").arg(m_Server.serverPort());
    }
    const QByteArray &Request() const { return m_Request; }

private:
    QTcpServer m_Server;
    std::optional<std::pair<int, QByteArray>> m_Answer;
    QByteArray m_Request;
};

struct Check
{
    bool IsCurrent;
    QString LatestVersion;
    QString DownloadUrl;
    bool FailureLogged;
};

Check RunCheck(const ManifestServer &server, const QString &installed, bool silentServer = false)
{
    QNetworkAccessManager http;
    CapturingLogger log;
    auto clock = std::make_shared<FakeClock>();
    UpdateCheckService service(
        &http, QStringLiteral("orvane"), installed, log.Logger,
        {server.Base(), QStringLiteral("https://docs.example/"), QStringLiteral("win_x64")}, clock);
    TaskProbe<void> check(service.CheckForUpdatesAsync());
    if (silentServer) {
        // Let the request reach the server, then let 10 s pass without an answer.
        EXPECT_TRUE(QTest::qWaitFor([&] { return !server.Request().isEmpty(); }, 5000));
        EXPECT_FALSE(check.IsDone());
        clock->Advance(10s);
    }
    check.Wait();
    const auto entries = log.Sink->Entries();
    bool logged = false;
    for (const auto &e : entries)
        logged |= e.Level == LogLevel::Information
                  && e.Message
                         == QStringLiteral(
                             "Update check failed; assuming the installed version is current")
                  && !e.ErrorText.isEmpty();
    return {service.IsCurrent(), service.LatestVersion(), service.DownloadUrl(), logged};
}

} // namespace

TEST(UpdateCheck, ManifestCases)
{
    struct Case
    {
        const char *name;
        int status;
        QByteArray body;
        const char *installed;
        Check expected;
    };
    const Case cases[] = {
        {"same version, lower-case members",
         200,
         R"({"platforms":{"win_x64":{"version":"1.4.0","url":"https://x/1.4.0"}}})",
         "1.4.0",
         {true, "1.4.0", "https://x/1.4.0", false}},
        {"older published version still counts",
         200,
         R"({"Platforms":{"win_x64":{"Version":"1.4.0","Url":"u","Signature":"s"}}})",
         "1.4.1",
         {false, "1.4.0", "u", false}},
        {"newer published version",
         200,
         R"({"Platforms":{"macos_arm64":{"Version":"9"},"win_x64":{"Version":"1.5.0"}}})",
         "1.4.0",
         {false, "1.5.0", "", false}},
        {"platform key in other case",
         200,
         R"({"Platforms":{"WIN_X64":{"Version":"2.0"}}})",
         "1.4.0",
         {true, "", "", false}},
        {"no platforms", 200, R"({"Other":1})", "1.4.0", {true, "", "", false}},
        {"null manifest", 200, "null", "1.4.0", {true, "", "", false}},
        {"entry without version",
         200,
         R"({"Platforms":{"win_x64":{"Url":"u"}}})",
         "1.4.0",
         {true, "", "", false}},
        {"entry with null version",
         200,
         R"({"Platforms":{"win_x64":{"Version":null}}})",
         "1.4.0",
         {true, "", "", false}},
        {"entry with empty version",
         200,
         R"({"Platforms":{"win_x64":{"Version":""}}})",
         "1.4.0",
         {true, "", "", false}},
        {"null entry", 200, R"({"Platforms":{"win_x64":null}})", "1.4.0", {true, "", "", false}},
        {"version of the wrong kind",
         200,
         R"({"Platforms":{"win_x64":{"Version":140}}})",
         "1.4.0",
         {true, "", "", true}},
        {"malformed JSON", 200, R"({"Platforms":)", "1.4.0", {true, "", "", true}},
        {"not found", 404, "{}", "1.4.0", {true, "", "", true}},
        {"server error",
         500,
         R"({"Platforms":{"win_x64":{"Version":"2"}}})",
         "1.4.0",
         {true, "", "", true}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        ManifestServer server(std::make_pair(c.status, c.body));
        const Check got = RunCheck(server, QString::fromLatin1(c.installed));
        EXPECT_EQ(got.IsCurrent, c.expected.IsCurrent);
        EXPECT_EQ(got.LatestVersion, c.expected.LatestVersion);
        EXPECT_EQ(got.DownloadUrl, c.expected.DownloadUrl);
        EXPECT_EQ(got.FailureLogged, c.expected.FailureLogged);
        EXPECT_TRUE(
            server.Request().startsWith("GET /orvane/release/latest-version.json HTTP/1.1\r\n"))
            << server.Request().toStdString();
    }
}

TEST(UpdateCheck, AServerThatDoesNotAnswerIsGivenUpAfterTenSeconds)
{
    ManifestServer silent(std::nullopt);
    const Check got = RunCheck(silent, QStringLiteral("1.4.0"), true);
    EXPECT_TRUE(got.IsCurrent);
    EXPECT_TRUE(got.FailureLogged);
}

TEST(UpdateCheck, NoServerAtAllIsAFailedCheck)
{
    QTcpServer closed;
    closed.listen(QHostAddress::LocalHost, 0);
    const quint16 port = closed.serverPort();
    closed.close();
    QNetworkAccessManager http;
    CapturingLogger log;
    UpdateCheckService service(
        &http, QStringLiteral("orvane"), QStringLiteral("1.0"), log.Logger,
        {QStringLiteral("http://127.0.0.1:%1").arg(port), QString(), QString()},
        std::make_shared<FakeClock>());
    RunUntilDone(service.CheckForUpdatesAsync());
    EXPECT_TRUE(service.IsCurrent());
    EXPECT_EQ(log.Sink->Messages(),
              QStringList{"Update check failed; assuming the installed version is current"});
}

TEST(UpdateCheck, AddressesJoinWithOneSlash)
{
    QNetworkAccessManager http;
    UpdateCheckService service(
        &http, QStringLiteral("orvane"), QStringLiteral("1.0"), {},
        {QStringLiteral("https://dl.example/"), QStringLiteral("https://docs.example"), QString()},
        std::make_shared<FakeClock>());
    EXPECT_EQ(service.ManifestAddress(),
              QStringLiteral("https://dl.example/orvane/release/latest-version.json"));
    EXPECT_EQ(service.UpdatePageUrl(),
              QStringLiteral("https://docs.example/downloads/orvane/download-and-install"));
#if defined(Q_OS_MACOS)
    EXPECT_EQ(service.PlatformKey(), QStringLiteral("macos_arm64"));
#else
    EXPECT_EQ(service.PlatformKey(), QStringLiteral("win_x64"));
#endif
    // The product's own endpoints are HTTPS.
    const auto defaults = UpdateCheckService::DefaultEndpoints();
    EXPECT_TRUE(defaults.DownloadBase.startsWith(QStringLiteral("https://")));
    EXPECT_TRUE(defaults.DocumentationBase.startsWith(QStringLiteral("https://")));
}
