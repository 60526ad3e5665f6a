#pragma once

#include "FakeClock.h"

#include <Qv.Platform/Ipc/IPipeConnector.h>

#include <QByteArray>
#include <QString>

#include <chrono>
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <vector>

namespace Qv::TestSupport {

// Pipe servers scripted on a fake clock. A connect waits (sleeping on the clock) until the named
// server is up or the time-out has passed, so retry schedules run instantly and exactly.
class FakePipeConnector final : public Platform::Ipc::IPipeConnector
{
public:
    enum class ServerBehavior {
        // Takes the message.
        Accept,
        // Accepts the connection, then the write fails as if the server had gone.
        FailWrite,
        // Runs as another user: the connect is refused.
        OtherUser,
    };
    struct Server
    {
        // Fake-clock time (FakeClock::Elapsed) from which the server accepts.
        std::chrono::milliseconds UpAt{0};
        ServerBehavior Behavior = ServerBehavior::Accept;
        std::optional<std::int64_t> ProcessId;
    };
    struct Attempt
    {
        QString PipeName;
        std::chrono::milliseconds Timeout;
        // Fake-clock time of the attempt's start.
        std::chrono::milliseconds At;
    };
    struct Delivery
    {
        QString PipeName;
        QByteArray Bytes;
    };

    explicit FakePipeConnector(std::shared_ptr<FakeClock> clock);

    void SetServer(const QString &pipeName, Server server);
    void RemoveServer(const QString &pipeName);
    std::vector<Attempt> Attempts() const;
    std::vector<Delivery> Deliveries() const;

    std::unique_ptr<Platform::Ipc::IPipeConnection> Connect(const QString &pipeName,
                                                            std::chrono::milliseconds timeout,
                                                            std::stop_token token) override;

private:
    class Connection;

    std::shared_ptr<FakeClock> m_Clock;
    mutable std::mutex m_Lock;
    std::map<QString, Server> m_Servers;
    std::vector<Attempt> m_Attempts;
    std::vector<Delivery> m_Deliveries;
};

} // namespace Qv::TestSupport
