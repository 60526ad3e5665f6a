/*
 * Checks the log file that FileLoggerProvider writes and the handlers that report errors nobody
 * caught. Loggers made by one provider share its file, which is created with the first line that
 * reaches the minimum level. Before a line would pass the size limit, the file becomes the .old
 * generation and a new one begins. If the folder cannot be used, the provider falls silent and
 * throws nothing. The handlers keep one logger for the process, so a test that installs them must
 * detach them before its provider goes.
 */
#include <Qv.TestSupport/TestFolder.h>

#include <Qv.Infrastructure/FileLoggerProvider.h>
#include <Qv.Infrastructure/LastResortExceptionHandlers.h>
#include <Qv.Platform/Async.h>
#include <Qv.Platform/Exceptions.h>

#include <QRegularExpression>

#include <gmock/gmock.h>

#include <thread>

using namespace Qv::Infrastructure;
using namespace Qv::Platform;
using Qv::TestSupport::TestFolder;

namespace {

// Neither folder in this path exists in a fresh TestFolder, so the provider has to create both.
QString LogPath(const TestFolder &folder)
{
    return folder.Path(QStringLiteral("Orvane/Logs/Orvane.log"));
}

// The suffix ".old" reads the previous generation.
QByteArray ReadLog(const TestFolder &folder, const QString &suffix = {})
{
    return folder.Read(QStringLiteral("Orvane/Logs/Orvane.log") + suffix);
}

// The prefix every line starts with: local time with offset, then the level code.
const QRegularExpression LinePrefix(QStringLiteral(
    "^\\d{4}-\\d{2}-\\d{2} \\d{2}:\\d{2}:\\d{2}\\.\\d{3} [+-]\\d{2}:\\d{2} \\[[A-Z?]{3}\\] "));

} // namespace

TEST(FileLogger, WritesOnlyFromTheMinimumLevelAndCreatesNothingBefore)
{
    TestFolder folder;
    FileLoggerProvider provider(LogPath(folder));
    const Logger logger
        = provider.CreateLogger(QStringLiteral("Qv.Infrastructure.ThemeSettingsService"));
    // The provider is made without a level here, and its default lets nothing below Warning
    // through.
    logger.LogInformation(QStringLiteral("not written"));
    logger.LogDebug(QStringLiteral("not written"));
    // Neither making the provider nor a line that is filtered out may touch the disk.
    EXPECT_TRUE(folder.Entries().isEmpty());

    logger.LogWarning(QStringLiteral("Theme setting could not be saved"),
                      std::make_exception_ptr(IOError(QStringLiteral("disk full"))));
    // Braces in a message (a path, say) are text, not placeholders.
    provider.CreateLogger(QStringLiteral("Orvane.App"))
        .LogCritical(QStringLiteral("Zürich {0} {}"));

    const QByteArray log = ReadLog(folder);
    EXPECT_FALSE(log.startsWith("\xEF\xBB\xBF"));
    const QList<QByteArray> lines = log.split('\n');
    // Two messages and one error make three lines. Each ends in a line break, so splitting gives a
    // fourth, empty part.
    ASSERT_EQ(lines.size(), 4) << log.toStdString();
    for (int i = 0; i < 3; ++i)
        EXPECT_TRUE(lines[i].endsWith('\r'));
    EXPECT_TRUE(LinePrefix.match(QString::fromUtf8(lines[0])).hasMatch()) << lines[0].toStdString();
    EXPECT_TRUE(lines[0].endsWith(" [WRN] Qv.Infrastructure.ThemeSettingsService: Theme setting "
                                  "could not be saved\r"));
    // The error follows on a line of its own, with its type and message but without time or level.
    EXPECT_EQ(lines[1], QByteArray("Qv::Platform::IOError: disk full\r"));
    EXPECT_TRUE(lines[2].endsWith(" [CRT] Orvane.App: Z\xC3\xBCrich {0} {}\r"));
    EXPECT_EQ(lines[3], QByteArray());
}

TEST(FileLogger, LevelCodes)
{
    const std::pair<LogLevel, const char *> cases[] = {
        {LogLevel::Trace, "TRC"},       {LogLevel::Debug, "DBG"},
        {LogLevel::Information, "INF"}, {LogLevel::Warning, "WRN"},
        {LogLevel::Error, "ERR"},       {LogLevel::Critical, "CRT"},
        {LogLevel::None, "???"},        {static_cast<LogLevel>(42), "???"},
    };
    for (const auto &[level, code] : cases)
        EXPECT_EQ(FileLoggerProvider::LevelCode(level), QString::fromLatin1(code));
}

TEST(FileLogger, AnOversizeFileIsMovedAsideBeforeTheFirstLine)
{
    TestFolder folder;
    QDir().mkpath(folder.Path(QStringLiteral("Orvane/Logs")));
    // One byte over the limit, so the file must move before anything is added. The older .old file
    // is overwritten, not kept.
    const QByteArray big(FileLoggerProvider::DefaultMaxFileSize + 1, 'x');
    folder.Write(QStringLiteral("Orvane/Logs/Orvane.log"), big);
    folder.Write(QStringLiteral("Orvane/Logs/Orvane.log.old"), "older");
    FileLoggerProvider provider(LogPath(folder));
    provider.CreateLogger(QStringLiteral("C")).LogError(QStringLiteral("first"));
    EXPECT_EQ(ReadLog(folder, QStringLiteral(".old")), big);
    EXPECT_TRUE(ReadLog(folder).endsWith(" [ERR] C: first\r\n"));
}

TEST(FileLogger, ALineThatWouldPassTheLimitRollsTheFile)
{
    TestFolder folder;
    QDir().mkpath(folder.Path(QStringLiteral("Orvane/Logs")));
    // Within the limit as it stands, but the 602 bytes to come would make 1048602 and pass it.
    folder.Write(QStringLiteral("Orvane/Logs/Orvane.log"), QByteArray(1048000, 'x'));
    folder.Write(QStringLiteral("Orvane/Logs/Orvane.log.old"), "an earlier generation");
    FileLoggerProvider provider(LogPath(folder));
    const Logger logger = provider.CreateLogger(QStringLiteral("Cat"));
    // 30 characters of time, " [WRN] ", "Cat", ": " and the message: 600 bytes in all.
    const int messageLength = 600 - 30 - 7 - 3 - 2;
    // The message has 600 - 42 = 558 characters. The line break adds two bytes, which gives the
    // 602 checked below.
    logger.LogWarning(QString(messageLength, QLatin1Char('m')));
    EXPECT_EQ(ReadLog(folder).size(), 602);
    EXPECT_EQ(ReadLog(folder, QStringLiteral(".old")).size(), 1048000);

    // A line that fits goes on in the same file.
    logger.LogWarning(QStringLiteral("short"));
    EXPECT_TRUE(ReadLog(folder).endsWith("Cat: short\r\n"));
    EXPECT_GT(ReadLog(folder).size(), 602);
}

TEST(FileLogger, ALineLongerThanTheLimitGetsAFileOfItsOwn)
{
    TestFolder folder;
    // The small limit of 100 bytes lets a single line exceed it.
    FileLoggerProvider provider(LogPath(folder), LogLevel::Warning, 100);
    const Logger logger = provider.CreateLogger(QStringLiteral("C"));
    logger.LogWarning(QString(200, QLatin1Char('a')));
    // The line is written whole, neither cut nor dropped, although no file could hold it within
    // the limit.
    EXPECT_GT(ReadLog(folder).size(), 200);
    logger.LogWarning(QStringLiteral("b"));
    // The long line has moved aside in one piece, and the short one starts a new file.
    EXPECT_GT(ReadLog(folder, QStringLiteral(".old")).size(), 200);
    EXPECT_TRUE(ReadLog(folder).endsWith("C: b\r\n"));
}

TEST(FileLogger, AnUnusableLogFolderSilencesTheLoggerForGood)
{
    TestFolder folder;
    QDir().mkpath(folder.Path(QStringLiteral("Orvane")));
    folder.Write(QStringLiteral("Orvane/Logs"), "a file in the folder's place");
    FileLoggerProvider provider(LogPath(folder));
    const Logger logger = provider.CreateLogger(QStringLiteral("C"));
    // Must not throw: a log that cannot be written may not disturb the program.
    logger.LogError(QStringLiteral("lost"));
    // Even once the obstacle is gone, the provider does not try again.
    QFile::remove(folder.Path(QStringLiteral("Orvane/Logs")));
    logger.LogError(QStringLiteral("lost too"));
    EXPECT_FALSE(folder.Exists(QStringLiteral("Orvane/Logs")));

    FileLoggerProvider disposed(folder.Path(QStringLiteral("other.log")));
    // A provider can still be asked for loggers after disposal, but these write nothing and create
    // no file.
    disposed.Dispose();
    disposed.CreateLogger(QStringLiteral("C")).LogError(QStringLiteral("after disposal"));
    EXPECT_FALSE(folder.Exists(QStringLiteral("other.log")));
}

TEST(LastResortHandlers, InstallTwiceLogsEachEventOnceThroughTheSecondLogger)
{
    TestFolder folder;
    FileLoggerProvider provider(LogPath(folder));
    EXPECT_THAT([] { LastResortExceptionHandlers::Install(Logger()); },
                testing::Throws<ArgumentNullError>(testing::Property(
                    &ArgumentError::ParamName, testing::Eq(QStringLiteral("logger")))));
    // The second call replaces this logger. If both stayed in use, each event would be logged
    // twice and the line count below would be wrong.
    LastResortExceptionHandlers::Install(provider.CreateLogger(QStringLiteral("First")));
    LastResortExceptionHandlers::Install(provider.CreateLogger(QStringLiteral("Orvane.App")));

    // The coroutine is called at once and nobody awaits its task, so its error can reach only the
    // handler. The lambda captures nothing and may therefore vanish before the task ends.
    Async::FireAndForget([]() -> QCoro::Task<void> {
        throw FormatError(QStringLiteral("bad"));
        co_return;
    }());
    LastResortExceptionHandlers::ReportUnhandled(
        std::make_exception_ptr(IOError(QStringLiteral("boom"))), false);
    // The handlers outlive this test but the provider does not, so they must let go of its logger.
    LastResortExceptionHandlers::Detach();

    const QList<QByteArray> lines = ReadLog(folder).split('\n');
    // Two events with two lines each, and the empty part after the last line break.
    ASSERT_EQ(lines.size(), 5);
    EXPECT_TRUE(lines[0].endsWith(" [ERR] Orvane.App: Unobserved task exception\r"));
    EXPECT_EQ(lines[1], QByteArray("Qv::Platform::FormatError: bad\r"));
    EXPECT_TRUE(lines[2].endsWith(" [CRT] Orvane.App: Unhandled exception (terminating: False)\r"));
    EXPECT_EQ(lines[3], QByteArray("Qv::Platform::IOError: boom\r"));
}

TEST(LastResortHandlersDeathTest, AnUnhandledErrorOnABackgroundThreadIsLoggedAsCritical)
{
    TestFolder folder;
    // The block runs in a child process, while the folder is made before it so that the parent can
    // read the log the child left. The error leaves the thread's function and ends the process, so
    // join never returns normally. The empty pattern accepts any error output.
    EXPECT_DEATH(
        {
            FileLoggerProvider provider(LogPath(folder));
            LastResortExceptionHandlers::Install(
                provider.CreateLogger(QStringLiteral("Orvane.App")));
            std::thread worker([] { throw IOError(QStringLiteral("worker failed")); });
            worker.join();
        },
        "");
    const QList<QByteArray> lines = ReadLog(folder).split('\n');
    ASSERT_GE(lines.size(), 2);
    // Here the process really ends, hence True, unlike the event reported by hand in the test
    // above.
    EXPECT_TRUE(lines[0].endsWith(" [CRT] Orvane.App: Unhandled exception (terminating: True)\r"));
    EXPECT_EQ(lines[1], QByteArray("Qv::Platform::IOError: worker failed\r"));
}
