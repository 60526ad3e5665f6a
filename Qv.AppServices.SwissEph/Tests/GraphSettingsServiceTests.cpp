#include <Qv.AppServices.SwissEph/Settings/GraphSettingsService.h>
#include <Qv.AppServices.SwissEph/Settings/RecordStudyCapabilities.h>
#include <Qv.Infrastructure/AppDataService.h>
#include <Qv.Infrastructure/TestSupport/FaultInjectingFileOperations.h>
#include <Qv.TestSupport/AsyncTest.h>
#include <Qv.TestSupport/CapturingLogSink.h>
#include <Qv.TestSupport/TestFolder.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QThread>

#include <gmock/gmock.h>

using namespace Qv::AppServices::SwissEph::Settings;
using namespace Qv::Infrastructure;
using namespace Qv::TestSupport;

class GraphSettingsFile : public testing::Test
{
protected:
    std::unique_ptr<GraphSettingsService> Make()
    {
        return std::make_unique<GraphSettingsService>(m_AppData, m_Log.Logger, m_Files);
    }
    QString FilePath() { return QDir(m_AppData.UserDataFolder()).filePath("GraphSettings.json"); }
    void WriteFile(const QByteArray &bytes) { ASSERT_TRUE(WriteFileBytes(FilePath(), bytes)); }
    QByteArray ReadFile() { return ReadFileBytes(FilePath()).value_or(QByteArray()); }

    QTemporaryDir m_Dir;
    AppDataService m_AppData{QStringLiteral("Orvane"), QStringLiteral("ZuZiva"), m_Dir.path()};
    std::shared_ptr<FaultInjectingFileOperations> m_Files
        = std::make_shared<FaultInjectingFileOperations>();
    CapturingLogger m_Log{QStringLiteral("Orvane.Services.GraphSettingsService")};
};

TEST_F(GraphSettingsFile, WithoutAFileTheDefaultsAreSavedInTableOrder)
{
    auto service = Make();
    RunUntilDone(service->LoadAsync());
    RunUntilDone(service->SaveAsync());
    const QByteArray expected = "{\r\n"
                                "  \"BodyColors\": {\r\n"
                                "    \"0\": \"#FFD09010\",\r\n"
                                "    \"1\": \"#FF7C8CA0\",\r\n"
                                "    \"2\": \"#FFC87818\",\r\n"
                                "    \"3\": \"#FF2FA36B\",\r\n"
                                "    \"4\": \"#FFD84040\",\r\n"
                                "    \"5\": \"#FF7B68EE\",\r\n"
                                "    \"6\": \"#FF8A6E52\",\r\n"
                                "    \"7\": \"#FF20B2AA\",\r\n"
                                "    \"8\": \"#FF4E7DE9\",\r\n"
                                "    \"9\": \"#FFB0487E\",\r\n"
                                "    \"55\": \"#FF9370DB\",\r\n"
                                "    \"10\": \"#FF7FA62B\",\r\n"
                                "    \"11\": \"#FF7FA62B\",\r\n"
                                "    \"12\": \"#FF8A8A8A\",\r\n"
                                "    \"13\": \"#FF8A8A8A\",\r\n"
                                "    \"14\": \"#FF2A7A4E\",\r\n"
                                "    \"15\": \"#FFC0642F\",\r\n"
                                "    \"16\": \"#FFA8854A\",\r\n"
                                "    \"17\": \"#FF5F8A5F\",\r\n"
                                "    \"18\": \"#FF85A052\",\r\n"
                                "    \"19\": \"#FFB77BA8\",\r\n"
                                "    \"20\": \"#FFD08A28\",\r\n"
                                "    \"40\": \"#FFB35CA0\",\r\n"
                                "    \"41\": \"#FF6A7060\",\r\n"
                                "    \"42\": \"#FF4A85C8\",\r\n"
                                "    \"43\": \"#FF9468D0\",\r\n"
                                "    \"44\": \"#FFCC7E58\",\r\n"
                                "    \"45\": \"#FF5E8496\",\r\n"
                                "    \"46\": \"#FFAA4838\",\r\n"
                                "    \"47\": \"#FF9C95D6\",\r\n"
                                "    \"1000\": \"#FF7E8CA0\",\r\n"
                                "    \"1001\": \"#FF7E8CA0\",\r\n"
                                "    \"1002\": \"#FF868680\",\r\n"
                                "    \"1003\": \"#FF868680\"\r\n"
                                "  },\r\n"
                                "  \"DefaultBodyColor\": \"#FF6B7280\"\r\n"
                                "}";
    EXPECT_EQ(ReadFile(), expected);
    EXPECT_EQ(service->Current(), GraphSettings());
}

TEST_F(GraphSettingsFile, EachMemberOfTheFileReplacesItsWholeValue)
{
    struct Case
    {
        const char *Name;
        QByteArray File;
        std::optional<GraphSettings::BodyColorTable> Table; // none: the built-in table
        QString DefaultColor;
        bool Announced;
    };
    const QString builtIn = QStringLiteral("#FF6B7280");
    const Case cases[] = {
        {"only the default colour", R"({"DefaultBodyColor":"#FF000000"})", std::nullopt,
         QStringLiteral("#FF000000"), true},
        {"a table of one body", R"({"BodyColors":{"4":"#FF112233"},"Other":[1]})",
         GraphSettings::BodyColorTable{{4, QStringLiteral("#FF112233")}}, builtIn, true},
        {"null members are repaired", R"({"BodyColors":null,"DefaultBodyColor":null})",
         std::nullopt, builtIn, true},
        {"an invalid colour is kept", R"({"BodyColors":{"-1":"red"}})",
         GraphSettings::BodyColorTable{{-1, QStringLiteral("red")}}, builtIn, true},
        {"a key that is no body number", R"({"BodyColors":{"4x":"#FF112233"}})", std::nullopt,
         builtIn, false},
        {"a key beyond 32 bits", R"({"BodyColors":{"2147483648":"#FF112233"}})", std::nullopt,
         builtIn, false},
        {"keys spelled differently for one body",
         R"({"BodyColors":{"1":"#FF000001","4":"#FF000004","01":"#FF000002","0":"#FF000000",)"
         R"("-0":"#FF00000F"}})",
         GraphSettings::BodyColorTable{{1, QStringLiteral("#FF000002")},
                                       {4, QStringLiteral("#FF000004")},
                                       {0, QStringLiteral("#FF00000F")}},
         builtIn, true},
        {"a colour that is no text", R"({"DefaultBodyColor":5})", std::nullopt, builtIn, false},
        {"the file holds null", "null", std::nullopt, builtIn, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.Name);
        WriteFile(c.File);
        auto service = Make();
        int announced = 0;
        service->AddChangedHandler([&](auto &) { ++announced; });
        RunUntilDone(service->LoadAsync());
        EXPECT_EQ(service->Current().BodyColors(),
                  c.Table.value_or(GraphSettings::CreateDefaultBodyColors()));
        EXPECT_EQ(service->Current().DefaultBodyColor(), c.DefaultColor);
        EXPECT_EQ(announced, c.Announced ? 1 : 0);
    }
    WriteFile(R"({"BodyColors":{"-1":"red"}})");
    auto service = Make();
    RunUntilDone(service->LoadAsync());
    EXPECT_EQ(service->Current().ColorOf(0), QStringLiteral("#FF6B7280"));
    EXPECT_EQ(service->Current().ColorOf(-1), QStringLiteral("red"));
}

TEST_F(GraphSettingsFile, EachBodyIsWrittenOnceUnderItsPlainNumber)
{
    WriteFile(R"({"BodyColors":{"01":"#FF000001","1":"#FF000002","-0":"#FF00000F"}})");
    auto service = Make();
    RunUntilDone(service->LoadAsync());
    RunUntilDone(service->SaveAsync());
    EXPECT_EQ(ReadFile(), QByteArray("{\r\n  \"BodyColors\": {\r\n    \"1\": \"#FF000002\",\r\n"
                                     "    \"0\": \"#FF00000F\"\r\n  },\r\n"
                                     "  \"DefaultBodyColor\": \"#FF6B7280\"\r\n}"));

    // A table holding a body twice (set in code) is written with the colour ColorOf gives.
    RunUntilDone(service->ApplyAsync([](GraphSettings &settings) {
        settings.SetBodyColors(GraphSettings::BodyColorTable{{7, QStringLiteral("#FF000007")},
                                                             {7, QStringLiteral("#FF000070")}});
    }));
    RunUntilDone(service->SaveAsync());
    auto reloaded = Make();
    RunUntilDone(reloaded->LoadAsync());
    EXPECT_EQ(reloaded->Current().BodyColors(),
              (GraphSettings::BodyColorTable{{7, QStringLiteral("#FF000007")}}));
}

TEST_F(GraphSettingsFile, AThrowingListenerIsLoggedAndTheOthersStillRun)
{
    auto service = Make();
    QStringList calls;
    service->AddChangedHandler([&](auto &) {
        calls.push_back(QStringLiteral("first"));
        throw std::runtime_error("broken listener");
    });
    const int second = service->AddChangedHandler([&](auto &) { calls.push_back("second"); });
    {
        QObject context;
        service->AddChangedHandler([&](auto &) { calls.push_back("gone"); }, &context);
    }
    RunUntilDone(service->ApplyAsync([](GraphSettings &s) { s.SetBodyColor(4, "#FF010203"); }));
    EXPECT_EQ(calls, (QStringList{"first", "second"}));
    EXPECT_EQ(service->Current().ColorOf(4), QStringLiteral("#FF010203"));
    const auto entries = m_Log.Sink->Entries();
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_EQ(entries[0].Level, Qv::Platform::LogLevel::Error);
    EXPECT_EQ(entries[0].Message, QStringLiteral("A graph settings Changed subscriber threw; the "
                                                 "remaining subscribers still run"));

    service->RemoveChangedHandler(second);
    RunUntilDone(service->ApplyAsync([](GraphSettings &) {}));
    EXPECT_EQ(calls.size(), 3);
}

TEST_F(GraphSettingsFile, ChangesMadeOnAnotherThreadAreAnnouncedOnTheUiThread)
{
    auto service = Make();
    QThread *seenOn = nullptr;
    service->AddChangedHandler([&](auto &) { seenOn = QThread::currentThread(); });
    std::unique_ptr<QThread> worker(QThread::create([&] {
        RunUntilDone(
            service->ApplyAsync([](GraphSettings &s) { s.SetDefaultBodyColor("#FF000001"); }));
    }));
    worker->start();
    worker->wait();
    EXPECT_EQ(seenOn, nullptr);
    ProcessPendingEvents();
    EXPECT_EQ(seenOn, QThread::currentThread());
}

TEST_F(GraphSettingsFile, AFailedSaveKeepsTheDocumentAndTheFileAndTheNextSaveWrites)
{
    WriteFile(R"({"DefaultBodyColor":"#FF000000"})");
    auto service = Make();
    RunUntilDone(service->LoadAsync());
    RunUntilDone(service->ApplyAsync([](GraphSettings &s) { s.SetBodyColor(0, "#FFFFFFFF"); }));
    m_Files->SetFault([](const FaultInjectingFileOperations::Call &call) {
        return call.Op == FaultInjectingFileOperations::Operation::CreateForWriting
                   ? FaultInjectingFileOperations::AccessDenied(call.Path)
                   : nullptr;
    });
    EXPECT_THROW(RunUntilDone(service->SaveAsync()), Qv::Platform::UnauthorizedAccessError);
    EXPECT_EQ(ReadFile(), QByteArray(R"({"DefaultBodyColor":"#FF000000"})"));
    EXPECT_EQ(service->Current().ColorOf(0), QStringLiteral("#FFFFFFFF"));

    m_Files->SetFault({});
    RunUntilDone(service->SaveAsync());
    auto reloaded = Make();
    RunUntilDone(reloaded->LoadAsync());
    EXPECT_EQ(reloaded->Current(), service->Current());
}

TEST(RecordStudyCapabilities, SubHourUnitsOnlyWhenAllowed)
{
    using Qv::SwissEphemeris::TimeUnit;
    for (const bool allow : {false, true}) {
        const RecordStudyCapabilities capabilities{allow, true};
        for (const TimeUnit unit : {TimeUnit::Seconds, TimeUnit::Minutes, TimeUnit::Hours,
                                    TimeUnit::Days, TimeUnit::Months, TimeUnit::Years}) {
            SCOPED_TRACE(static_cast<int>(unit));
            const bool subHour = unit == TimeUnit::Seconds || unit == TimeUnit::Minutes;
            EXPECT_EQ(capabilities.IsTimeUnitAllowed(unit), allow || !subHour);
        }
    }
    EXPECT_EQ((RecordStudyCapabilities{true, false}), (RecordStudyCapabilities{true, false}));
    EXPECT_NE((RecordStudyCapabilities{true, false}), (RecordStudyCapabilities{true, true}));
    EXPECT_EQ((RecordStudyCapabilities{true, false}).ToString(),
              QStringLiteral("RecordStudyCapabilities { AllowSubHourTimeUnits = True, "
                             "IncludeDiurnalAngles = False }"));
}
