#include <Qv.Infrastructure/FileOperations.h>
#include <Qv.Platform/Exceptions.h>
#include <Qv.TestSupport/TestFolder.h>

#include <QFile>

#include <gmock/gmock.h>

#if defined(Q_OS_UNIX)
#include <sys/stat.h>
#endif

using namespace Qv::Infrastructure;

TEST(SystemFileOperations, ReadAllTakesARegularFileUpToTheLimitAndRefusesALargerOneUnread)
{
    Qv::TestSupport::TestFolder folder;
    folder.Write(QStringLiteral("five"), "12345");
    auto files = IFileOperations::System();
    const QString five = folder.Path(QStringLiteral("five"));

    EXPECT_EQ(files->ReadAll(five, 5, {}), QByteArray("12345"));
    EXPECT_THAT([&] { files->ReadAll(five, 4, {}); },
                testing::ThrowsMessage<Qv::Platform::InvalidDataError>(testing::StrEq(
                    QStringLiteral("The file '%1' is larger than 4 bytes and cannot be opened.")
                        .arg(five)
                        .toStdString())));
    // A missing file keeps the file system's own error.
    EXPECT_THROW(files->ReadAll(folder.Path(QStringLiteral("none")), 4, {}),
                 Qv::Platform::FileNotFoundError);

    std::stop_source stop;
    stop.request_stop();
    EXPECT_THROW(files->ReadAll(five, 5, stop.get_token()), Qv::Platform::OperationCanceledError);
}

#if defined(Q_OS_UNIX)
// What is no file once links are followed would hold the read forever (a named pipe without a
// writer) or feed it without end (a device): each is refused at once, by name.
TEST(SystemFileOperations, ReadAllRefusesWhatIsNoRegularFileByName)
{
    Qv::TestSupport::TestFolder folder;
    const QString pipe = folder.Path(QStringLiteral("pipe.orvane"));
    ASSERT_EQ(::mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
    const QString zero = folder.Path(QStringLiteral("zero.orvane"));
    ASSERT_TRUE(QFile::link(QStringLiteral("/dev/zero"), zero));
    const QString linkToPipe = folder.Path(QStringLiteral("link.orvane"));
    ASSERT_TRUE(QFile::link(pipe, linkToPipe));
    const QString sub = folder.Path(QStringLiteral("folder.orvane"));
    ASSERT_TRUE(QDir().mkdir(sub));

    const struct
    {
        QString Path;
        const char *Kind;
    } cases[] = {
        {pipe, "a named pipe"},
        {zero, "a device"},
        {linkToPipe, "a named pipe"},
        {sub, "a folder"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.Path.toStdString());
        EXPECT_THAT([&] { IFileOperations::System()->ReadAll(c.Path, 1 << 20, {}); },
                    testing::ThrowsMessage<Qv::Platform::IOError>(
                        testing::StrEq(QStringLiteral("Could not read '%1': it is %2, not a file.")
                                           .arg(c.Path, QLatin1String(c.Kind))
                                           .toStdString())));
    }
}
#endif
