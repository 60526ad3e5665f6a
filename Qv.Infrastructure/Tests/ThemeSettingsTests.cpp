#include <Qv.TestSupport/TestFolder.h>

#include <Qv.Infrastructure/AppDataService.h>
#include <Qv.Infrastructure/TestSupport/FaultInjectingFileOperations.h>
#include <Qv.Infrastructure/ThemeSettingsService.h>
#include <Qv.TestSupport/AsyncTest.h>
#include <Qv.TestSupport/CapturingLogSink.h>
#include <Qv.TestSupport/FakeClock.h>

#include <gmock/gmock.h>

using namespace Qv::Infrastructure;
using namespace Qv::Platform;
using namespace Qv::TestSupport;
using Qv::TestSupport::TestFolder;
using testing::ElementsAre;

namespace {

class Theme : public testing::Test
{
protected:
    ThemeSettingsService Make()
    {
        return ThemeSettingsService(m_AppData, m_Log.Logger, m_Files, m_Clock);
    }
    void PutTheme(const QByteArray &bytes)
    {
        m_AppData.UserDataFolder();
        m_Folder.Write(QStringLiteral("Orvane/ThemeSettings.json"), bytes);
    }
    QByteArray StoredTheme() const
    {
        return m_Folder.Read(QStringLiteral("Orvane/ThemeSettings.json"));
    }

    TestFolder m_Folder;
    AppDataService m_AppData{QStringLiteral("Orvane"), QStringLiteral("ZuZiva"), m_Folder.Root()};
    CapturingLogger m_Log{QStringLiteral("Qv.Infrastructure.ThemeSettingsService")};
    std::shared_ptr<FaultInjectingFileOperations> m_Files
        = std::make_shared<FaultInjectingFileOperations>();
    std::shared_ptr<FakeClock> m_Clock = std::make_shared<FakeClock>();
};

} // namespace

TEST_F(Theme, StoredNamesMapToLightOrDark)
{
    struct Case
    {
        const char *name;
        std::optional<QByteArray> content;
        const char *theme;
        bool malformed;
    };
    const Case cases[] = {
        {"missing", std::nullopt, "Dark", false},
        {"Light", QByteArray("\"Light\""), "Light", false},
        {"Dark", QByteArray("\"Dark\""), "Dark", false},
        {"light in lower case", QByteArray("\"light\""), "Dark", false},
        {"another word", QByteArray("\"Blue\""), "Dark", false},
        {"null", QByteArray("null"), "Dark", false},
        {"empty", QByteArray(""), "Dark", false},
        {"a number", QByteArray("1"), "Dark", true},
        {"broken", QByteArray("\"Li"), "Dark", true},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        QFile::remove(m_Folder.Path(QStringLiteral("Orvane/ThemeSettings.json")));
        if (c.content)
            PutTheme(*c.content);
        m_Log.Sink->Clear();
        EXPECT_EQ(Make().LoadTheme(), QString::fromLatin1(c.theme));
        const bool warnedMalformed
            = m_Log.Sink->Messages().join(QString()).contains(QStringLiteral("malformed"));
        EXPECT_EQ(warnedMalformed, c.malformed);
    }
}

TEST_F(Theme, SavesTheNameAsOneCompactString)
{
    auto service = Make();
    RunUntilDone(service.SaveThemeAsync(QStringLiteral("Dark")), m_Clock.get());
    EXPECT_EQ(StoredTheme(), QByteArray("\"Dark\""));
    EXPECT_EQ(StoredTheme().size(), 6);
    RunUntilDone(service.SaveThemeAsync(QStringLiteral("Light")), m_Clock.get());
    EXPECT_EQ(StoredTheme(), QByteArray("\"Light\""));
    EXPECT_EQ(service.LoadTheme(), QStringLiteral("Light"));
}

TEST_F(Theme, AnUnusableFileIsBackedUpWhenTheThemeIsToggled)
{
    PutTheme("1");
    auto service = Make();
    EXPECT_EQ(service.LoadTheme(), QStringLiteral("Dark"));
    RunUntilDone(service.SaveThemeAsync(QStringLiteral("Light")), m_Clock.get());
    EXPECT_EQ(m_Folder.Read(QStringLiteral("Orvane/ThemeSettings.json.bak")), QByteArray("1"));
    EXPECT_EQ(StoredTheme(), QByteArray("\"Light\""));
}

TEST_F(Theme, AFailedSaveIsLoggedAndNeverThrown)
{
    m_Files->SetFault([](const FaultInjectingFileOperations::Call &call) -> std::exception_ptr {
        return call.Op == FaultInjectingFileOperations::Operation::CreateForWriting
                   ? FaultInjectingFileOperations::AccessDenied(call.Path)
                   : nullptr;
    });
    auto service = Make();
    EXPECT_NO_THROW(RunUntilDone(service.SaveThemeAsync(QStringLiteral("Light")), m_Clock.get()));
    const auto entries = m_Log.Sink->Entries();
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_EQ(entries[0].Level, LogLevel::Warning);
    EXPECT_EQ(entries[0].Message, QStringLiteral("Theme setting could not be saved"));
    EXPECT_THAT(entries[0].ErrorText.toStdString(), testing::HasSubstr("UnauthorizedAccessError"));
}
