#include <Orvane/Services/DefaultSettingsService.h>
#include <Qv.Infrastructure/AppDataService.h>
#include <Qv.TestSupport/AsyncTest.h>
#include <Qv.TestSupport/TestFolder.h>

#include <QDir>
#include <QFileInfo>

#include <gtest/gtest.h>

using Orvane::Models::DefaultSettingsModel;
using Orvane::Services::DefaultSettingsService;
using Qv::SwissEphemeris::TimeUnit;

namespace {

class DefaultSettingsServiceFixture : public ::testing::Test
{
protected:
    QString FilePath()
    {
        return QDir(Folders.UserDataFolder()).filePath(QStringLiteral("DefaultSettings.json"));
    }

    Qv::TestSupport::TestFolder Folder;
    Qv::Infrastructure::AppDataService Folders{QStringLiteral("Orvane"), QStringLiteral("ZuZiva"),
                                               Folder.Root()};
};

TEST_F(DefaultSettingsServiceFixture, SavedDefaultsReadBackInANewProcess)
{
    {
        DefaultSettingsService service(Folders);
        auto settings = service.GetSettings();
        settings->SetLocation(std::make_shared<Qv::SwissEphemeris::Location>(
            QStringLiteral("Kyoto, Japan"), QStringLiteral("Asia/Tokyo"), 35.01164, 135.76803,
            164));
        settings->SetZodiacSystem(Qv::SwissEphemeris::ZodiacSystem::Sidereal);
        settings->SetStartDateTime(Qv::Platform::DateTime(1990, 5, 6));
        settings->SetStartTime(std::chrono::hours(6) + std::chrono::minutes(30));
        settings->SetInterval(12);
        settings->SetTimeUnit(TimeUnit::Hours);
        Qv::TestSupport::RunUntilDone(service.SaveAsync());
    }

    DefaultSettingsService reread(Folders);
    const auto settings = reread.GetSettings();
    ASSERT_TRUE(settings->Location());
    EXPECT_EQ(settings->Location()->Name(), QStringLiteral("Kyoto, Japan"));
    EXPECT_EQ(settings->ZodiacSystem(), Qv::SwissEphemeris::ZodiacSystem::Sidereal);
    EXPECT_EQ(settings->StartDateTime(), Qv::Platform::DateTime(1990, 5, 6));
    EXPECT_EQ(settings->StartTime(), Qv::Platform::TimeSpan(std::chrono::minutes(390)));
    EXPECT_EQ(settings->Interval(), 12);
    EXPECT_EQ(settings->TimeUnit(), TimeUnit::Hours);
}

TEST_F(DefaultSettingsServiceFixture, AnUnreadableFileGivesTheBuiltInDefaults)
{
    QDir().mkpath(QFileInfo(FilePath()).path());
    ASSERT_TRUE(Qv::TestSupport::WriteFileBytes(FilePath(), "{\"Interval\": \"twelve\""));

    DefaultSettingsService service(Folders);
    const auto settings = service.GetSettings();
    EXPECT_EQ(settings->Interval(), 1);
    EXPECT_EQ(settings->TimeUnit(), TimeUnit::Days);
    ASSERT_TRUE(settings->Location());
    EXPECT_EQ(settings->Location()->Name(), QStringLiteral("New York, NY"));
}

} // namespace
