#include "FakePipeConnector.h"

#include <Qv.Platform/Exceptions.h>

namespace Qv::TestSupport {

using namespace std::chrono_literals;

class FakePipeConnector::Connection final : public Platform::Ipc::IPipeConnection
{
public:
    Connection(FakePipeConnector &owner, QString pipeName, Server server)
        : m_Owner(owner)
        , m_PipeName(std::move(pipeName))
        , m_Server(server)
    { }

    void WriteAll(const QByteArray &bytes, std::stop_token token) override
    {
        if (token.stop_requested())
            throw Platform::OperationCanceledError();
        if (m_Server.Behavior == ServerBehavior::FailWrite)
            throw Platform::IOError(QStringLiteral("The pipe is being closed."));
        std::lock_guard guard(m_Owner.m_Lock);
        m_Owner.m_Deliveries.push_back({m_PipeName, bytes});
    }

    std::optional<std::int64_t> ServerProcessId() const override { return m_Server.ProcessId; }

private:
    FakePipeConnector &m_Owner;
    QString m_PipeName;
    Server m_Server;
};

FakePipeConnector::FakePipeConnector(std::shared_ptr<FakeClock> clock)
    : m_Clock(std::move(clock))
{ }

void FakePipeConnector::SetServer(const QString &pipeName, Server server)
{
    std::lock_guard guard(m_Lock);
    m_Servers[pipeName] = server;
}

void FakePipeConnector::RemoveServer(const QString &pipeName)
{
    std::lock_guard guard(m_Lock);
    m_Servers.erase(pipeName);
}

std::vector<FakePipeConnector::Attempt> FakePipeConnector::Attempts() const
{
    std::lock_guard guard(m_Lock);
    return m_Attempts;
}

std::vector<FakePipeConnector::Delivery> FakePipeConnector::Deliveries() const
{
    std::lock_guard guard(m_Lock);
    return m_Deliveries;
}

std::unique_ptr<Platform::Ipc::IPipeConnection>
FakePipeConnector::Connect(const QString &pipeName, std::chrono::milliseconds timeout,
                           std::stop_token token)
{
    const auto start = m_Clock->Elapsed();
    std::optional<Server> server;
    {
        std::lock_guard guard(m_Lock);
        m_Attempts.push_back({pipeName, timeout, start});
        if (const auto it = m_Servers.find(pipeName); it != m_Servers.end())
            server = it->second;
    }
    if (token.stop_requested())
        throw Platform::OperationCanceledError();
    if (!server || server->UpAt >= start + timeout) {
        m_Clock->SleepFor(timeout, token);
        throw Platform::TimeoutError(QStringLiteral("No server at %1.").arg(pipeName));
    }
    if (server->UpAt > start)
        m_Clock->SleepFor(server->UpAt - start, token);
    if (server->Behavior == ServerBehavior::OtherUser)
        throw Platform::UnauthorizedAccessError(
            QStringLiteral("The server at %1 belongs to another user.").arg(pipeName));
    return std::make_unique<Connection>(*this, pipeName, *server);
}

} // namespace Qv::TestSupport
