#include <Qv.Infrastructure/FileOperations.h>
#include <Qv.Platform/Exceptions.h>
#include <Qv.TestSupport/TestFolder.h>

#include <QFile>

#include <gmock/gmock.h>

#if defined(Q_OS_UNIX)
#include <sys/stat.h>
#endif

using namespace Qv::Infrastructure;

TEST(SystemFileOperations, AFileUpToTheLimitReadsInPiecesAndALargerOneIsRefusedUnread)
{
    Qv::TestSupport::TestFolder folder;
    folder.Write(QStringLiteral("five"), "12345");
    auto files = IFileOperations::System();
    const QString five = folder.Path(QStringLiteral("five"));

    const auto reader = files->OpenForReading(five, 5, {});
    EXPECT_EQ(Qv::Platform::FileSystem::ReadToEnd(*reader), QByteArray("12345"));
    reader->Rewind();
    EXPECT_EQ(Qv::Platform::FileSystem::ReadToEnd(*reader), QByteArray("12345"));

    const std::string tooLarge = QStringLiteral("The file '%1' is larger than 4 bytes and cannot "
                                                "be opened.")
                                     .arg(five)
                                     .toStdString();
    EXPECT_THAT([&] { files->OpenForReading(five, 4, {}); },
                testing::ThrowsMessage<Qv::Platform::InvalidDataError>(testing::StrEq(tooLarge)));
    // A file that grows past the limit while it is read is refused when the growth arrives.
    const auto growing = files->OpenForReading(five, 5, {});
    folder.Write(QStringLiteral("five"), "123456");
    EXPECT_THAT([&] { Qv::Platform::FileSystem::ReadToEnd(*growing); },
                testing::ThrowsMessage<Qv::Platform::InvalidDataError>(testing::StrEq(
                    QString::fromStdString(tooLarge)
                        .replace(QStringLiteral("4 bytes"), QStringLiteral("5 bytes"))
                        .toStdString())));
    // A missing file keeps the file system's own error.
    EXPECT_THROW(files->OpenForReading(folder.Path(QStringLiteral("none")), 4, {}),
                 Qv::Platform::FileNotFoundError);

    std::stop_source stop;
    const auto stopped = files->OpenForReading(five, 6, stop.get_token());
    stop.request_stop();
    char piece[3];
    EXPECT_THROW(stopped->Read(piece, sizeof piece), Qv::Platform::OperationCanceledError);
    EXPECT_THROW(files->OpenForReading(five, 6, stop.get_token()),
                 Qv::Platform::OperationCanceledError);
}

#if defined(Q_OS_UNIX)
// What is no file once links are followed would hold the read forever (a named pipe without a
// writer) or feed it without end (a device): each is refused at once, by name.
TEST(SystemFileOperations, OpeningRefusesWhatIsNoRegularFileByName)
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
        EXPECT_THAT([&] { IFileOperations::System()->OpenForReading(c.Path, 1 << 20, {}); },
                    testing::ThrowsMessage<Qv::Platform::IOError>(
                        testing::StrEq(QStringLiteral("Could not read '%1': it is %2, not a file.")
                                           .arg(c.Path, QLatin1String(c.Kind))
                                           .toStdString())));
    }
}
#endif
