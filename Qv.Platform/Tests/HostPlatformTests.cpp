#include <Qv.Platform/Exceptions.h>
#include <Qv.Platform/HostPlatform.h>

#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <gmock/gmock.h>

namespace {

using Qv::Platform::HostPlatform;

TEST(HostPlatform, ChecksFilesAndFolders)
{
    QTemporaryDir folder;
    const QString file = QDir(folder.path()).filePath(QStringLiteral("a file"));
    QFile(file).open(QIODevice::WriteOnly);
    HostPlatform platform;
    EXPECT_TRUE(platform.FileExists(file));
    EXPECT_FALSE(platform.FileExists(folder.path()));
    EXPECT_TRUE(platform.DirectoryExists(folder.path()));
    EXPECT_FALSE(platform.DirectoryExists(file));
    EXPECT_FALSE(platform.FileExists(file + QStringLiteral(".missing")));
    EXPECT_FALSE(platform.TempPath().isEmpty());
}

#ifndef Q_OS_WIN

TEST(HostPlatform, WithoutWindowsThereIsNoSessionRegistryOrForeground)
{
    HostPlatform platform;
    EXPECT_FALSE(platform.IsWindows());
    EXPECT_FALSE(platform.ProcessIdToSessionId(platform.CurrentProcessId()).has_value());
    EXPECT_FALSE(
        platform
            .ReadRegistryString(QStringLiteral("HKEY_CURRENT_USER\\Software\\Tessaly\\Veltram"),
                                QStringLiteral("InstallPath"))
            .has_value());
    EXPECT_FALSE(platform.AllowSetForegroundWindow(-1));
}

// Each argument reaches the program whole, blanks and quotes included: no shell splits them.
TEST(HostPlatform, StartsAProgramWithItsArgumentsAsAList)
{
    const QString touch = QStandardPaths::findExecutable(QStringLiteral("touch"));
    if (touch.isEmpty())
        GTEST_SKIP() << "no touch program";
    QTemporaryDir folder;
    const QString programFolder = QDir(folder.path()).filePath(QStringLiteral("with blank"));
    ASSERT_TRUE(QDir().mkpath(programFolder));
    const QString program = QDir(programFolder).filePath(QStringLiteral("touch copy"));
    ASSERT_TRUE(QFile::copy(touch, program));
    const QString target = QDir(folder.path()).filePath(QStringLiteral("a 'quoted' name; $x"));

    HostPlatform platform;
    EXPECT_GT(platform.StartDetached(program, {target}), 0);
    EXPECT_TRUE(QTest::qWaitFor([&] { return QFile::exists(target); }, 5000));

    EXPECT_THROW(
        platform.StartDetached(QDir(folder.path()).filePath(QStringLiteral("missing")), {}),
        Qv::Platform::IOError);
}

#endif

} // namespace
