/*
 * Checks AppDataService against a throwaway base folder. The constructor receives the product
 * name, an optional shared name and the base, and leaves the disk alone. Each folder getter
 * creates its folder on the first read and afterwards answers without looking at the disk again. A
 * creation that fails is not remembered as done, so the same instance can recover.
 */
#include <Qv.TestSupport/TestFolder.h>

#include <Qv.Infrastructure/AppDataService.h>
#include <Qv.Platform/Exceptions.h>

#include <QFileInfo>
#include <QStandardPaths>

#include <gmock/gmock.h>

using namespace Qv::Infrastructure;
using namespace Qv::Platform;
using Qv::TestSupport::TestFolder;

TEST(AppDataService, FoldersAreNamedAtOnceAndCreatedOnFirstRead)
{
    TestFolder base;
    AppDataService service(QStringLiteral("Orvane"), QStringLiteral("ZuZiva"),
                           base.Path(QStringLiteral("Local")));
    EXPECT_TRUE(base.Entries().isEmpty());

    const QString user = service.UserDataFolder();
    EXPECT_EQ(user, base.Path(QStringLiteral("Local/Orvane")));
    EXPECT_TRUE(QFileInfo(user).isDir());
    EXPECT_FALSE(base.Exists(QStringLiteral("Local/ZuZiva")));
    // Reading the user folder has not created the shared one: each getter makes only its own
    // folder.
    EXPECT_EQ(service.SharedDataFolder(), base.Path(QStringLiteral("Local/ZuZiva")));
    EXPECT_TRUE(base.Exists(QStringLiteral("Local/ZuZiva")));
    EXPECT_EQ(service.GetThemeSettingsFilePath(),
              base.Path(QStringLiteral("Local/Orvane/ThemeSettings.json")));

    // The disk is checked once per instance: a folder deleted afterwards is not noticed.
    QDir(user).removeRecursively();
    EXPECT_EQ(service.UserDataFolder(), user);
    EXPECT_FALSE(QFileInfo(user).isDir());
}

TEST(AppDataService, WithoutASharedNameBothFoldersCoincide)
{
    TestFolder base;
    AppDataService service(QStringLiteral("Orvane"), {}, base.Root());
    EXPECT_EQ(service.SharedDataFolder(), service.UserDataFolder());
}

TEST(AppDataService, RejectsAMissingProductNameAndReportsAFolderThatCannotBeMade)
{
    // The braces matter: with parentheses, service(QString()) would declare a function and nothing
    // would be constructed or thrown.
    EXPECT_THAT([] { AppDataService service{QString()}; },
                testing::Throws<ArgumentNullError>(testing::Property(
                    &ArgumentError::ParamName, testing::Eq(QStringLiteral("productName")))));

    TestFolder base;
    // A plain file at the folder's path makes creating the directory fail.
    base.Write(QStringLiteral("Orvane"), "a file where the folder should be");
    AppDataService service(QStringLiteral("Orvane"), {}, base.Root());
    EXPECT_THROW(service.UserDataFolder(), IOError);
    // The flag stays unset, so the next read tries again.
    QFile::remove(base.Path(QStringLiteral("Orvane")));
    EXPECT_NO_THROW(service.UserDataFolder());
}

TEST(AppDataService, TheDefaultBaseIsTheGenericDataLocation)
{
    EXPECT_EQ(AppDataService::LocalApplicationDataFolder(),
              QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation));
}
