#include <Qv.Platform/Exceptions.h>
#include <Qv.Platform/Ipc/LocalPipeConnector.h>
#include <Qv.TestSupport/FakeVeltramServer.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gmock/gmock.h>

#include <thread>

namespace {

using namespace std::chrono_literals;
using Qv::Platform::Ipc::LocalPipeConnector;
using Qv::TestSupport::FakeVeltramServer;
using Mode = FakeVeltramServer::Mode;

#ifndef Q_OS_WIN

// How long a connect may take to reach a server that listens: only a bound, a passing connect
// returns at once, so it is generous for a loaded machine.
constexpr std::chrono::milliseconds ListeningServerWait = 30s;

// Real Unix-domain sockets in a temporary folder, served by the fake Veltram.
struct LocalPipeConnectorFixture : ::testing::Test
{
    QTemporaryDir Folder;
    LocalPipeConnector Connector{Folder.path()};
    QString Path(const char *name) const { return QDir(Folder.path()).filePath(name); }

    // Connects to "veltram" and writes the bytes.
    void Deliver(const QByteArray &bytes, std::chrono::milliseconds timeout = ListeningServerWait)
    {
        auto connection = Connector.Connect(QStringLiteral("veltram"), timeout, {});
        connection->WriteAll(bytes, {});
    }
};

TEST_F(LocalPipeConnectorFixture, TheServerReceivesExactlyTheBytesWritten)
{
    const FakeVeltramServer server(Path("veltram"));
    ASSERT_TRUE(server.WaitUntilListening()) << server.ErrorText().toStdString();
    const QByteArray first = QByteArrayLiteral("{\"A\":1}");
    const QByteArray second(300'000, 'x');
    Deliver(first);
    Deliver(second);
    ASSERT_TRUE(server.WaitForMessages(2));
    EXPECT_EQ(server.Messages(), (std::vector<QByteArray>{first, second}));
}

TEST_F(LocalPipeConnectorFixture, AConnectWaitsForAServerThatAppearsInTime)
{
    FakeVeltramServer::Options options;
    options.AppearAfter = 150ms;
    const FakeVeltramServer server(Path("veltram"), options);
    Deliver(QByteArrayLiteral("late"));
    ASSERT_TRUE(server.WaitForMessages(1));
    EXPECT_EQ(server.Messages().at(0), QByteArrayLiteral("late"));
}

TEST_F(LocalPipeConnectorFixture, NoServerInTimeIsATimeOut)
{
    // A file nobody listens on is as good as none.
    QFile leftOver(Path("stale"));
    ASSERT_TRUE(leftOver.open(QIODevice::WriteOnly));
    leftOver.close();
    for (const char *name : {"missing", "stale"}) {
        SCOPED_TRACE(name);
        const auto start = std::chrono::steady_clock::now();
        EXPECT_THROW(Connector.Connect(QString::fromLatin1(name), 100ms, {}),
                     Qv::Platform::TimeoutError);
        EXPECT_GE(std::chrono::steady_clock::now() - start, 100ms);
    }
}

TEST_F(LocalPipeConnectorFixture, AServerThatNeverReadsStillTakesAMessage)
{
    const FakeVeltramServer server(Path("veltram"), {Mode::AcceptAndNeverRead, 0ms, {}});
    ASSERT_TRUE(server.WaitUntilListening());
    EXPECT_NO_THROW(Deliver(QByteArrayLiteral("{}")));
}

TEST_F(LocalPipeConnectorFixture, AStopEndsAWriteThatWaitsForRoom)
{
    const FakeVeltramServer server(Path("veltram"), {Mode::AcceptAndNeverRead, 0ms, {}});
    ASSERT_TRUE(server.WaitUntilListening());
    auto connection = Connector.Connect(QStringLiteral("veltram"), ListeningServerWait, {});
    // Far more than the socket buffers hold.
    const QByteArray bytes(16 * 1024 * 1024, 'x');
    std::stop_source stop;
    std::jthread stopper([&] {
        std::this_thread::sleep_for(100ms);
        stop.request_stop();
    });
    EXPECT_THROW(connection->WriteAll(bytes, stop.get_token()),
                 Qv::Platform::OperationCanceledError);
}

TEST_F(LocalPipeConnectorFixture, AStopEndsTheWaitForAServer)
{
    std::stop_source stop;
    std::jthread stopper([&] {
        std::this_thread::sleep_for(50ms);
        stop.request_stop();
    });
    EXPECT_THROW(Connector.Connect(QStringLiteral("veltram"), 60s, stop.get_token()),
                 Qv::Platform::OperationCanceledError);
}

TEST_F(LocalPipeConnectorFixture, AServerOfAnotherUserIsRefused)
{
    const FakeVeltramServer server(Path("veltram"));
    ASSERT_TRUE(server.WaitUntilListening());
    LocalPipeConnector expectingSomeoneElse(Folder.path(), QFileInfo(Folder.path()).ownerId() + 1);
    EXPECT_THROW(expectingSomeoneElse.Connect(QStringLiteral("veltram"), ListeningServerWait, {}),
                 Qv::Platform::UnauthorizedAccessError);
    // The server may or may not have seen the refused connection close; either way no byte
    // reached it.
    for (const QByteArray &message : server.Messages())
        EXPECT_TRUE(message.isEmpty());
}

TEST_F(LocalPipeConnectorFixture, TheServersProcessIsKnown)
{
    const FakeVeltramServer server(Path("veltram"));
    ASSERT_TRUE(server.WaitUntilListening());
    auto connection = Connector.Connect(QStringLiteral("veltram"), ListeningServerWait, {});
    EXPECT_EQ(connection->ServerProcessId(), QCoreApplication::applicationPid());
}

#endif

TEST(LocalPipeConnector, ANameIsOnePathElement)
{
    QTemporaryDir folder;
    LocalPipeConnector connector(folder.path());
    for (const char *name : {"", ".", "..", "a/b", "a\\b", "../veltram"}) {
        SCOPED_TRACE(name);
        EXPECT_THROW(connector.Connect(QString::fromLatin1(name), 10ms, {}),
                     Qv::Platform::ArgumentError);
    }
}

} // namespace
