#include <Qv.ChartIpc/ChartRequestReader.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <gmock/gmock.h>

#if defined(Q_OS_UNIX)
#include <sys/stat.h>

namespace {

using ::testing::HasSubstr;

// What is no request file is refused at once, before any connection is tried: a named pipe
// without a writer would hold the tool forever, a device would be read without end.
TEST(ChartSendTool, RefusesWhatIsNoRequestFileWithoutWaitingOnIt)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString fifo = dir.filePath(QStringLiteral("fifo"));
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    const QString zero = dir.filePath(QStringLiteral("zero"));
    ASSERT_TRUE(QFile::link(QStringLiteral("/dev/zero"), zero));
    const QString large = dir.filePath(QStringLiteral("large.json"));
    {
        QFile file(large);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        ASSERT_TRUE(file.resize(qint64(Qv::ChartIpc::ChartRequestReader::MaxInputBytes) + 1));
    }
    const struct
    {
        QString path;
        const char *says;
    } cases[] = {
        {fifo, "it is a named pipe, not a file"},
        {zero, "it is a device, not a file"},
        {dir.path(), "it is a folder, not a file"},
        {large, "is larger than"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.path.toStdString());
        QProcess tool;
        tool.start(
            QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("chart-send")),
            {QStringLiteral("--socket"), dir.filePath(QStringLiteral("socket")),
             QStringLiteral("--timeout"), QStringLiteral("60000"), c.path});
        ASSERT_TRUE(tool.waitForStarted());
        if (!tool.waitForFinished(60000)) {
            tool.kill();
            tool.waitForFinished();
            ADD_FAILURE() << "the tool did not end";
            continue;
        }
        EXPECT_EQ(tool.exitCode(), 2);
        EXPECT_THAT(QString::fromUtf8(tool.readAllStandardError()).toStdString(),
                    HasSubstr(c.says));
        EXPECT_EQ(tool.readAllStandardOutput(), QByteArray());
    }
}

} // namespace
#endif
