#include <Orvane/Services/ChartHandOffService.h>
#include <Qv.ChartIpc/ChartIpcProtocol.h>
#include <Qv.ChartIpc/ChartIpcSerializer.h>
#include <Qv.Platform/Exceptions.h>
#include <Qv.Platform/Ipc/LocalPipeConnector.h>
#include <Qv.TestSupport/CapturingLogSink.h>
#include <Qv.TestSupport/FakeHostPlatform.h>
#include <Qv.TestSupport/FakePipeConnector.h>
#include <Qv.TestSupport/FakeVeltramServer.h>

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gmock/gmock.h>

#include <atomic>
#include <condition_variable>
#include <limits>
#include <mutex>

namespace {

using namespace std::chrono_literals;
using Orvane::Services::ChartHandOffEnvironment;
using Orvane::Services::ChartHandOffOptions;
using Orvane::Services::ChartHandOffService;
using Qv::ChartIpc::ChartIpcProtocol;
using Qv::ChartIpc::ChartIpcSerializer;
using Qv::ChartIpc::ChartRequestEnvelope;
using Qv::ChartIpc::OpenMundaneChartRequest;
using Qv::Platform::LogLevel;
using Qv::TestSupport::CapturingLogger;
using Qv::TestSupport::FakeClock;
using Qv::TestSupport::FakeHostPlatform;
using Qv::TestSupport::FakePipeConnector;

const QString Base = ChartIpcProtocol::DefaultPipeBaseName;
const QString InstalledApplication = QStringLiteral("/opt/Veltram/Veltram");
const QString NotInstalledText
    = QStringLiteral("Veltram is not installed; the chart request was dropped");
const QString NeverReachableText
    = QStringLiteral("Veltram was launched but its chart-request pipe never became reachable; "
                     "the request was dropped");
const QString FailedText
    = QStringLiteral("Chart hand-off to Veltram failed; the request was dropped");
constexpr std::int64_t LaunchedProcessId = 5150;

ChartRequestEnvelope Request(double latitude = 51.4769)
{
    using namespace Qv::SwissEphemeris;
    const auto place = std::make_shared<const Location>(
        QStringLiteral("Zürich"), QStringLiteral("Europe/Zurich"), latitude, 8.54, 1340.0);
    return ChartRequestEnvelope::For(OpenMundaneChartRequest(
        Qv::ChartContracts::MundaneChartParams(Qv::Platform::DateTime(2024, 3, 5, 14, 30), place,
                                               ZodiacSystem::Tropical, CoordinateOrigin::Geocentric,
                                               ReferencePlane::Ecliptic),
        std::make_shared<const std::vector<Body>>(), std::make_shared<const std::vector<double>>(),
        std::nullopt));
}

struct Launch
{
    QString Application;
    QString RequestFile;
    QByteArray Content;
};

// The service over scripted pipes, a fake clock, a fake system and a recording launcher; the
// session id is 1, so each pipe attempt takes 300 + 50 ms where nothing listens.
struct HandOff : ::testing::Test
{
    QTemporaryDir Temp;
    std::shared_ptr<FakeClock> Clock = std::make_shared<FakeClock>();
    std::shared_ptr<FakePipeConnector> Connector = std::make_shared<FakePipeConnector>(Clock);
    std::shared_ptr<FakeHostPlatform> Platform = std::make_shared<FakeHostPlatform>();
    CapturingLogger Log{ChartHandOffService::LoggerCategory};
    std::optional<QString> Installed = InstalledApplication;
    std::atomic<int> Locates{0};
    std::vector<Launch> Launches;
    // Runs inside the launch function; may throw to make the launch fail.
    std::function<void()> OnLaunch;
    std::function<QUuid()> NewRequestId;
    std::unique_ptr<ChartHandOffService> Service;

    void SetUp() override
    {
        Platform->Temp = Temp.path();
        Platform->SessionId = 1;
        Service = MakeService({}, Connector, Clock);
    }

    std::unique_ptr<ChartHandOffService>
    MakeService(ChartHandOffOptions options,
                std::shared_ptr<Qv::Platform::Ipc::IPipeConnector> connector,
                std::shared_ptr<Qv::Platform::IClock> clock)
    {
        ChartHandOffEnvironment environment{
            Platform, std::move(connector), std::move(clock), [this] {
                return NewRequestId ? NewRequestId() : QUuid::createUuid();
            }};
        return std::make_unique<ChartHandOffService>(
            Log.Logger, std::nullopt,
            [this] {
                ++Locates;
                return Installed;
            },
            [this](const QString &application, const QString &file) -> std::optional<std::int64_t> {
                QFile written(file);
                written.open(QIODevice::ReadOnly);
                Launches.push_back({application, file, written.readAll()});
                if (OnLaunch)
                    OnLaunch();
                return LaunchedProcessId;
            },
            options, environment);
    }

    bool Forward(const ChartRequestEnvelope &envelope = Request())
    {
        auto future = Service->TryForwardAsync(envelope);
        future.waitForFinished();
        return future.result();
    }

    QStringList RequestFiles() const
    {
        return QDir(Temp.path()).entryList({QStringLiteral("qv-chartrequest-*")}, QDir::Files);
    }
    std::vector<std::chrono::milliseconds> BaseAttemptTimes() const
    {
        std::vector<std::chrono::milliseconds> times;
        for (const auto &attempt : Connector->Attempts())
            if (attempt.PipeName == Base)
                times.push_back(attempt.At);
        return times;
    }
    std::vector<LogLevel> LogLevels() const
    {
        std::vector<LogLevel> levels;
        for (const auto &entry : Log.Sink->Entries())
            levels.push_back(entry.Level);
        return levels;
    }
};

TEST_F(HandOff, APipeThatAcceptsTakesTheRequestAndNothingElseHappens)
{
    Connector->SetServer(Base, {0ms, FakePipeConnector::ServerBehavior::Accept, 31337});
    EXPECT_TRUE(Forward());
    ASSERT_EQ(Connector->Deliveries().size(), 1u);
    EXPECT_EQ(Connector->Deliveries()[0].Bytes, ChartIpcSerializer::Serialize(Request()).toUtf8());
    EXPECT_EQ(Locates, 0);
    EXPECT_TRUE(Launches.empty());
    EXPECT_TRUE(RequestFiles().empty());
    EXPECT_TRUE(Log.Sink->Entries().empty());
    // Only Veltram's own process may take the foreground.
    EXPECT_EQ(Platform->ForegroundGrants(), std::vector<std::int64_t>{31337});
}

TEST_F(HandOff, WithoutPipeOrInstallationTheRequestIsDropped)
{
    Installed.reset();
    EXPECT_FALSE(Forward());
    EXPECT_EQ(Clock->Elapsed(), 350ms);
    EXPECT_EQ(Log.Sink->Messages(), QStringList{NotInstalledText});
    EXPECT_EQ(LogLevels(), std::vector<LogLevel>{LogLevel::Information});
    EXPECT_TRUE(RequestFiles().empty());
    EXPECT_TRUE(Platform->ForegroundGrants().empty());
}

TEST_F(HandOff, AnInstalledVeltramIsLaunchedWithARequestFileThatStays)
{
    EXPECT_TRUE(Forward());
    ASSERT_EQ(Launches.size(), 1u);
    const QFileInfo file(Launches[0].RequestFile);
    EXPECT_EQ(Launches[0].Application, InstalledApplication);
    EXPECT_EQ(file.absolutePath(), QDir(Temp.path()).absolutePath());
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^qv-chartrequest-[0-9a-f]{32}\\.json$"))
                    .match(file.fileName())
                    .hasMatch())
        << file.fileName().toStdString();
    EXPECT_EQ(Launches[0].Content, ChartIpcSerializer::Serialize(Request()).toUtf8());
    EXPECT_EQ(RequestFiles(), QStringList{file.fileName()});
    // Readable and writable by this user only.
    const auto permissions = QFile::permissions(file.filePath());
    EXPECT_EQ(permissions & (QFileDevice::ReadOwner | QFileDevice::WriteOwner),
              QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    EXPECT_EQ(permissions
                  & (QFileDevice::ReadGroup | QFileDevice::WriteGroup | QFileDevice::ExeGroup
                     | QFileDevice::ReadOther | QFileDevice::WriteOther | QFileDevice::ExeOther
                     | QFileDevice::ExeOwner),
              0);
    EXPECT_TRUE(Log.Sink->Entries().empty());
    EXPECT_EQ(Platform->ForegroundGrants(), std::vector<std::int64_t>{LaunchedProcessId});
}

TEST_F(HandOff, InsideTheLaunchWindowARequestWaitsForThePipe)
{
    // Veltram opens its pipe 5 s after it was launched.
    OnLaunch = [this] {
        Connector->SetServer(
            Base, {Clock->Elapsed() + 5s, FakePipeConnector::ServerBehavior::Accept, std::nullopt});
    };
    ASSERT_TRUE(Forward());
    const auto launchedAt = Clock->Elapsed();
    Clock->Advance(3s);
    const auto askedAt = Clock->Elapsed();
    EXPECT_TRUE(Forward());
    EXPECT_EQ(Launches.size(), 1u);
    EXPECT_EQ(RequestFiles().size(), 1u);
    // One attempt, then attempts of 350 ms each followed by a 250 ms pause.
    const auto times = BaseAttemptTimes();
    const std::vector<std::chrono::milliseconds> expected
        = {0ms, askedAt, askedAt + 350ms, askedAt + 950ms, askedAt + 1550ms, askedAt + 2150ms};
    EXPECT_EQ(times, expected);
    EXPECT_GE(times.back(), launchedAt + 5s);
    EXPECT_TRUE(Log.Sink->Entries().empty());
}

TEST_F(HandOff, APipeThatNeverComesUpEndsTheWindowWithAWarning)
{
    ASSERT_TRUE(Forward());
    const auto deadline = Clock->Elapsed() + 10s;
    Clock->Advance(3s);
    EXPECT_FALSE(Forward());
    EXPECT_EQ(Launches.size(), 1u);
    EXPECT_EQ(Log.Sink->Messages(), QStringList{NeverReachableText});
    EXPECT_EQ(LogLevels(), std::vector<LogLevel>{LogLevel::Warning});
    // The deadline is tested before each attempt, never during one.
    EXPECT_LT(BaseAttemptTimes().back(), deadline);
    EXPECT_GE(Clock->Elapsed(), deadline);
    EXPECT_LT(Clock->Elapsed(), deadline + 600ms);
}

TEST_F(HandOff, AfterTheWindowARequestLaunchesAgain)
{
    ASSERT_TRUE(Forward());
    Clock->Advance(11s);
    EXPECT_TRUE(Forward());
    EXPECT_EQ(Locates, 2);
    ASSERT_EQ(Launches.size(), 2u);
    EXPECT_NE(Launches[0].RequestFile, Launches[1].RequestFile);
    EXPECT_EQ(RequestFiles().size(), 2u);
    EXPECT_TRUE(Log.Sink->Entries().empty());
}

TEST_F(HandOff, TheWindowKeepsToTheMonotonicClockWhenTheWallClockSteps)
{
    ASSERT_TRUE(Forward());
    // A wall clock stepped back an hour neither keeps the window open ...
    Clock->StepWallClock(-1h);
    Clock->Advance(11s);
    EXPECT_TRUE(Forward());
    EXPECT_EQ(Launches.size(), 2u);
    // ... nor, stepped forward, closes it early.
    Clock->StepWallClock(2h);
    Clock->Advance(3s);
    EXPECT_FALSE(Forward());
    EXPECT_EQ(Launches.size(), 2u);
    EXPECT_EQ(Log.Sink->Messages(), QStringList{NeverReachableText});
}

TEST_F(HandOff, AFailedLaunchDeletesTheFileAndTheNextRequestStartsAfresh)
{
    OnLaunch = [] {
        throw Qv::Platform::IOError(QStringLiteral("Veltram.exe is damaged."));
    };
    EXPECT_FALSE(Forward());
    ASSERT_EQ(Launches.size(), 1u);
    EXPECT_FALSE(QFile::exists(Launches[0].RequestFile));
    EXPECT_TRUE(RequestFiles().empty());
    const auto entries = Log.Sink->Entries();
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_EQ(entries[0].Level, LogLevel::Error);
    EXPECT_EQ(entries[0].Message, FailedText);
    EXPECT_THAT(entries[0].ErrorText.toStdString(),
                ::testing::HasSubstr("Veltram.exe is damaged."));

    OnLaunch = nullptr;
    EXPECT_TRUE(Forward());
    EXPECT_EQ(Launches.size(), 2u);
    EXPECT_EQ(Locates, 2);
}

TEST_F(HandOff, AFailureAnywhereIsLoggedAndGivesFalse)
{
    Service = std::make_unique<ChartHandOffService>(
        Log.Logger, std::nullopt,
        []() -> std::optional<QString> {
            throw Qv::Platform::UnauthorizedAccessError(QStringLiteral("Registry access denied."));
        },
        ChartHandOffService::LaunchFunction{}, ChartHandOffOptions{},
        ChartHandOffEnvironment{Platform, Connector, Clock, {}});
    EXPECT_FALSE(Forward());
    EXPECT_EQ(Log.Sink->Messages(), QStringList{FailedText});
}

TEST_F(HandOff, ARequestThatCannotBeWrittenSendsNothing)
{
    auto future = Service->TryForwardAsync(Request(std::numeric_limits<double>::quiet_NaN()));
    // Failed before anything was queued.
    EXPECT_TRUE(future.isFinished());
    EXPECT_FALSE(future.result());
    EXPECT_TRUE(Connector->Attempts().empty());
    EXPECT_TRUE(Launches.empty());
    const auto entries = Log.Sink->Entries();
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_EQ(entries[0].Level, LogLevel::Error);
    EXPECT_EQ(entries[0].Message, FailedText);
    EXPECT_THAT(entries[0].ErrorText.toStdString(), ::testing::HasSubstr("Latitude"));
}

TEST_F(HandOff, RequestsGoThroughOneAtATime)
{
    std::mutex lock;
    std::condition_variable changed;
    bool launching = false;
    bool released = false;
    OnLaunch = [&] {
        std::unique_lock guard(lock);
        launching = true;
        changed.notify_all();
        changed.wait(guard, [&] { return released; });
    };
    auto first = Service->TryForwardAsync(Request());
    {
        std::unique_lock guard(lock);
        ASSERT_TRUE(changed.wait_for(guard, 5s, [&] { return launching; }));
    }
    const auto attemptsDuringLaunch = Connector->Attempts().size();
    auto second = Service->TryForwardAsync(Request());
    QThread::msleep(50);
    EXPECT_EQ(Connector->Attempts().size(), attemptsDuringLaunch);
    {
        std::lock_guard guard(lock);
        released = true;
    }
    changed.notify_all();
    first.waitForFinished();
    second.waitForFinished();
    EXPECT_TRUE(first.result());
    EXPECT_GT(Connector->Attempts().size(), attemptsDuringLaunch);
}

TEST_F(HandOff, ATakenRequestFileNameIsNeverWrittenThrough)
{
    const QUuid taken = QUuid::createUuid();
    const QUuid free = QUuid::createUuid();
    std::vector<QUuid> ids{taken, free};
    NewRequestId = [&] {
        const QUuid id = ids.front();
        ids.erase(ids.begin());
        return id;
    };
    // A link planted at the first name must not lead the write elsewhere.
    QTemporaryDir elsewhere;
    const QString victim = QDir(elsewhere.path()).filePath(QStringLiteral("victim"));
    QFile victimFile(victim);
    ASSERT_TRUE(victimFile.open(QIODevice::WriteOnly));
    victimFile.write("untouched");
    victimFile.close();
    auto nameOf = [&](const QUuid &id) {
        return QDir(Temp.path())
            .filePath(QStringLiteral("qv-chartrequest-") + id.toString(QUuid::Id128)
                      + QStringLiteral(".json"));
    };
    ASSERT_TRUE(QFile::link(victim, nameOf(taken)));

    EXPECT_TRUE(Forward());
    ASSERT_EQ(Launches.size(), 1u);
    EXPECT_EQ(Launches[0].RequestFile, nameOf(free));
    QFile check(victim);
    ASSERT_TRUE(check.open(QIODevice::ReadOnly));
    EXPECT_EQ(check.readAll(), QByteArrayLiteral("untouched"));
}

// Real time: a hand-off waiting in its launch window and one queued behind it end at once.
TEST_F(HandOff, StoppingDropsPendingHandOffsQuickly)
{
    Service = MakeService({}, std::make_shared<Qv::Platform::Ipc::LocalPipeConnector>(Temp.path()),
                          Qv::Platform::SystemClock::Instance());
    Platform->SessionId.reset();
    ASSERT_TRUE(Forward());
    auto waiting = Service->TryForwardAsync(Request());
    auto queued = Service->TryForwardAsync(Request());
    QThread::msleep(100);
    const auto start = std::chrono::steady_clock::now();
    Service->Stop();
    EXPECT_LT(std::chrono::steady_clock::now() - start, 2s);
    EXPECT_FALSE(waiting.result());
    EXPECT_FALSE(queued.result());
    EXPECT_FALSE(Service->TryForwardAsync(Request()).result());
    EXPECT_EQ(Launches.size(), 1u);
    EXPECT_TRUE(Log.Sink->Entries().empty());
}

#ifndef Q_OS_WIN
// Real socket: the fake Veltram receives exactly the message's bytes.
TEST_F(HandOff, AFakeVeltramReceivesTheMessage)
{
    Service = MakeService({}, std::make_shared<Qv::Platform::Ipc::LocalPipeConnector>(Temp.path()),
                          Qv::Platform::SystemClock::Instance());
    const Qv::TestSupport::FakeVeltramServer veltram(QDir(Temp.path()).filePath(Base));
    ASSERT_TRUE(veltram.WaitUntilListening());
    EXPECT_TRUE(Forward());
    ASSERT_TRUE(veltram.WaitForMessages(1));
    EXPECT_EQ(veltram.Messages().at(0), ChartIpcSerializer::Serialize(Request()).toUtf8());
    EXPECT_EQ(Locates, 0);
}
#endif

// Locating with a fake registry that can hold text or numbers.
TEST(LocateVeltram, FindsTheInstalledProgram)
{
    const QString settings = ChartHandOffService::VeltramSettingsKey;
    const QString uninstall
        = QStringLiteral("HKEY_CURRENT_USER\\Software\\Microsoft\\Windows\\CurrentVersion\\"
                         "Uninstall\\")
          + ChartHandOffService::VeltramProductCode;
    struct Value
    {
        QString Key;
        QString Name;
        std::optional<QString> Text; // absent: a number
    };
    struct Case
    {
        const char *Name;
        bool Windows;
        bool MacOS;
        std::vector<Value> Registry;
        std::set<QString> Files;
        std::set<QString> Folders;
        std::optional<QString> Expected;
    };
    const QString appFolder = QStringLiteral("C:\\Apps\\Veltram");
    const QString exe = QStringLiteral("C:\\Apps\\Veltram\\Veltram.exe");
    const QString otherExe = QStringLiteral("D:\\Veltram\\Veltram.exe");
    const QString bundle = QStringLiteral("/Applications/Veltram.app");
    const std::vector<Case> cases = {
        {"the install path", true, false, {{settings, "InstallPath", appFolder}}, {exe}, {}, exe},
        {"an install path ending in a separator",
         true,
         false,
         {{settings, "InstallPath", appFolder + "\\"}},
         {exe},
         {},
         exe},
        {"the uninstall entry when the install path is missing",
         true,
         false,
         {{uninstall, "InstallLocation", "D:\\Veltram"}},
         {otherExe},
         {},
         otherExe},
        {"an install path stored as a number",
         true,
         false,
         {{settings, "InstallPath", std::nullopt}, {uninstall, "InstallLocation", "D:\\Veltram"}},
         {otherExe},
         {},
         otherExe},
        {"an empty install path",
         true,
         false,
         {{settings, "InstallPath", ""}, {uninstall, "InstallLocation", "D:\\Veltram"}},
         {otherExe},
         {},
         std::nullopt},
        {"a folder without the program",
         true,
         false,
         {{settings, "InstallPath", appFolder}},
         {},
         {appFolder},
         std::nullopt},
        {"nothing in the registry", true, false, {}, {exe}, {}, std::nullopt},
        {"the macOS bundle", false, true, {}, {}, {bundle}, bundle},
        {"no macOS bundle", false, true, {}, {}, {}, std::nullopt},
        {"another system",
         false,
         false,
         {{settings, "InstallPath", appFolder}},
         {exe},
         {bundle},
         std::nullopt},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.Name);
        const auto found = ChartHandOffService::LocateVeltram(
            c.Windows, c.MacOS,
            [&](const QString &key, const QString &name) -> std::optional<QString> {
                for (const Value &value : c.Registry)
                    if (value.Key == key && value.Name == name)
                        return value.Text;
                return std::nullopt;
            },
            [&](const QString &path) { return c.Files.count(path) > 0; },
            [&](const QString &path) { return c.Folders.count(path) > 0; });
        EXPECT_EQ(found, c.Expected);
    }
}

TEST(LocateVeltram, TheDefaultSearchAsksTheSystem)
{
    auto platform = std::make_shared<FakeHostPlatform>();
    platform->Windows = true;
    platform->Registry[{ChartHandOffService::VeltramSettingsKey, QStringLiteral("InstallPath")}]
        = QStringLiteral("C:\\Veltram");
    platform->Files.insert(QStringLiteral("C:\\Veltram\\Veltram.exe"));
    const ChartHandOffService service(Qv::Platform::Logger(), std::nullopt, {}, {}, {},
                                      {platform, {}, {}, {}});
    EXPECT_EQ(service.LocateVeltram(), QStringLiteral("C:\\Veltram\\Veltram.exe"));
}

TEST(LaunchVeltram, StartsTheProgramDirectlyWithTheRequestFile)
{
    const QString file = QStringLiteral("/tmp/my requests/qv-chartrequest-0.json");
    EXPECT_EQ(
        ChartHandOffService::BuildLaunchStartInfo(
            QStringLiteral("C:\\Program Files\\V\\Veltram.exe"), file, false),
        (Orvane::Services::LaunchStartInfo{QStringLiteral("C:\\Program Files\\V\\Veltram.exe"),
                                           {QStringLiteral("--chart-request"), file}}));
    EXPECT_EQ(ChartHandOffService::BuildLaunchStartInfo(QStringLiteral("/Applications/Veltram.app"),
                                                        file, true),
              (Orvane::Services::LaunchStartInfo{
                  QStringLiteral("open"),
                  {QStringLiteral("-a"), QStringLiteral("/Applications/Veltram.app"),
                   QStringLiteral("--args"), QStringLiteral("--chart-request"), file}}));

    auto platform = std::make_shared<FakeHostPlatform>();
    ChartHandOffService service(Qv::Platform::Logger(), std::nullopt, {}, {}, {},
                                {platform, {}, {}, {}});
    EXPECT_EQ(service.LaunchVeltram(QStringLiteral("/opt/Veltram"), file), 9000);
    platform->MacOS = true;
    // The process started on macOS is the launcher, not Veltram.
    EXPECT_EQ(service.LaunchVeltram(QStringLiteral("/Applications/Veltram.app"), file),
              std::nullopt);
    const auto started = platform->StartedProcesses();
    ASSERT_EQ(started.size(), 2u);
    EXPECT_EQ(started[0].Program, QStringLiteral("/opt/Veltram"));
    EXPECT_EQ(started[1].Program, QStringLiteral("open"));
}

} // namespace
