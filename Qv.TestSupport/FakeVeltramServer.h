#pragma once

#include <QByteArray>
#include <QString>
#include <QThread>

#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <functional>
#include <memory>
#include <mutex>
#include <stop_token>
#include <vector>

namespace Qv::TestSupport {

// A stand-in for Veltram's chart-request pipe on a Unix-domain socket path, served from a thread
// of its own so that clients may block while it works. The socket is open to its own user only.
class FakeVeltramServer final
{
public:
    enum class Mode {
        // Reads each connection to its end and records the bytes as one message.
        ReadAll,
        // Closes each connection as soon as it is accepted.
        CloseOnAccept,
        // Accepts connections and keeps them open without reading a byte.
        AcceptAndNeverRead,
    };

    struct Options
    {
        Mode Behavior = Mode::ReadAll;
        // How long after construction the socket appears.
        std::chrono::milliseconds AppearAfter{0};
        // Called on the server's thread with each message read.
        std::function<void(const QByteArray &)> OnMessage;
    };

    explicit FakeVeltramServer(QString socketPath, Options options);
    explicit FakeVeltramServer(QString socketPath)
        : FakeVeltramServer(std::move(socketPath), Options{})
    { }
    // Stops serving and removes the socket.
    ~FakeVeltramServer();
    FakeVeltramServer(const FakeVeltramServer &) = delete;
    FakeVeltramServer &operator=(const FakeVeltramServer &) = delete;

    const QString &SocketPath() const { return m_SocketPath; }
    // Waits until the socket listens; false when it failed or the limit passed. The default
    // limits are generous for a loaded machine: a passing wait ends with the event.
    bool WaitUntilListening(std::chrono::milliseconds limit = std::chrono::seconds(30)) const;
    // Waits until at least count messages were read.
    bool WaitForMessages(std::size_t count,
                         std::chrono::milliseconds limit = std::chrono::seconds(30)) const;
    std::vector<QByteArray> Messages() const;
    int AcceptedConnections() const;
    // Why listening failed, when it did.
    QString ErrorText() const;

private:
    void Serve(const std::stop_token &token);

    QString m_SocketPath;
    Options m_Options;
    mutable std::mutex m_Lock;
    mutable std::condition_variable m_Changed;
    bool m_Listening = false;
    bool m_Failed = false;
    QString m_ErrorText;
    int m_Accepted = 0;
    std::vector<QByteArray> m_Messages;
    std::stop_source m_Stop;
    // A QThread, so that the sockets' notifiers may be made there (they are never used).
    std::unique_ptr<QThread> m_Thread;
};

} // namespace Qv::TestSupport
