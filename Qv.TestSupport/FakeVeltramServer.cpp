#include "FakeVeltramServer.h"

#include <Qv.Platform/InterruptibleSleep.h>

#include <QLocalServer>
#include <QLocalSocket>

#include <memory>

namespace Qv::TestSupport {

namespace {

// How long a blocking wait lasts before the stop request is looked at again.
constexpr int PollMilliseconds = 20;

QByteArray ReadToEnd(QLocalSocket &socket, const std::stop_token &token)
{
    QByteArray bytes;
    while (!token.stop_requested()) {
        bytes += socket.readAll();
        if (socket.state() != QLocalSocket::ConnectedState)
            break;
        socket.waitForReadyRead(PollMilliseconds);
    }
    bytes += socket.readAll();
    return bytes;
}

} // namespace

FakeVeltramServer::FakeVeltramServer(QString socketPath, Options options)
    : m_SocketPath(std::move(socketPath))
    , m_Options(std::move(options))
{
    m_Thread.reset(QThread::create([this] { Serve(m_Stop.get_token()); }));
    m_Thread->start();
}

FakeVeltramServer::~FakeVeltramServer()
{
    m_Stop.request_stop();
    m_Thread->wait();
}

void FakeVeltramServer::Serve(const std::stop_token &token)
{
    if (!Platform::SleepFor(m_Options.AppearAfter, token))
        return;
    QLocalServer server;
    server.setSocketOptions(QLocalServer::UserAccessOption);
    QLocalServer::removeServer(m_SocketPath);
    const bool listening = server.listen(m_SocketPath);
    {
        std::lock_guard guard(m_Lock);
        m_Listening = listening;
        m_Failed = !listening;
        m_ErrorText = server.errorString();
    }
    m_Changed.notify_all();
    if (!listening)
        return;
    std::vector<std::unique_ptr<QLocalSocket>> heldOpen;
    while (!token.stop_requested()) {
        server.waitForNewConnection(PollMilliseconds);
        while (server.hasPendingConnections()) {
            std::unique_ptr<QLocalSocket> socket(server.nextPendingConnection());
            {
                std::lock_guard guard(m_Lock);
                ++m_Accepted;
            }
            switch (m_Options.Behavior) {
            case Mode::CloseOnAccept:
                socket->abort();
                break;
            case Mode::AcceptAndNeverRead:
                heldOpen.push_back(std::move(socket));
                break;
            case Mode::ReadAll: {
                const QByteArray message = ReadToEnd(*socket, token);
                if (m_Options.OnMessage)
                    m_Options.OnMessage(message);
                {
                    std::lock_guard guard(m_Lock);
                    m_Messages.push_back(message);
                }
                break;
            }
            }
            m_Changed.notify_all();
        }
    }
    heldOpen.clear();
    server.close();
}

bool FakeVeltramServer::WaitUntilListening(std::chrono::milliseconds limit) const
{
    std::unique_lock guard(m_Lock);
    return m_Changed.wait_for(guard, limit, [this] { return m_Listening || m_Failed; })
           && m_Listening;
}

bool FakeVeltramServer::WaitForMessages(std::size_t count, std::chrono::milliseconds limit) const
{
    std::unique_lock guard(m_Lock);
    return m_Changed.wait_for(guard, limit, [&] { return m_Messages.size() >= count; });
}

std::vector<QByteArray> FakeVeltramServer::Messages() const
{
    std::lock_guard guard(m_Lock);
    return m_Messages;
}

int FakeVeltramServer::AcceptedConnections() const
{
    std::lock_guard guard(m_Lock);
    return m_Accepted;
}

QString FakeVeltramServer::ErrorText() const
{
    std::lock_guard guard(m_Lock);
    return m_ErrorText;
}

} // namespace Qv::TestSupport
