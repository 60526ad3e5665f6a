/*
 * Sends a message to a local pipe, first under the base name and then under a name derived for the
 * session. TrySend runs the two attempts against one time budget and turns the expected failures
 * into false, while TryDeliver handles a single connection. A false from TryDeliver lets the
 * second attempt go ahead; an exception from it ends the whole send.
 */
#include "ChartIpcClient.h"

#include "ChartIpcProtocol.h"
#include "ChartIpcSession.h"

#include <Qv.Platform/Exceptions.h>
#include <Qv.Platform/Ipc/LocalPipeConnector.h>

namespace Qv::ChartIpc {

ChartIpcClient::ChartIpcClient(std::shared_ptr<Platform::Ipc::IPipeConnector> connector,
                               std::shared_ptr<const Platform::IHostPlatform> platform,
                               std::shared_ptr<Platform::IClock> clock)
    : m_Connector(connector ? std::move(connector)
                            : std::make_shared<Platform::Ipc::LocalPipeConnector>())
    , m_Platform(platform ? std::move(platform) : Platform::HostPlatform::Instance())
    , m_Clock(clock ? std::move(clock) : Platform::SystemClock::Instance())
{ }

bool ChartIpcClient::TrySend(const QString &message, std::chrono::milliseconds connectTimeout,
                             std::stop_token token, const std::optional<QString> &pipeBaseName,
                             const PipeNameCallback &onSessionPipe,
                             const ConnectedCallback &onConnected) const
{
    try {
        const QString baseName = pipeBaseName.value_or(ChartIpcProtocol::DefaultPipeBaseName);
        // Read before the first attempt, so that the time it uses is charged to the second.
        const auto start = m_Clock->Now();
        if (TryDeliver(message, baseName, connectTimeout, token, onConnected))
            return true;
        const auto sessionName = ChartIpcSession::SessionPipeNameFor(baseName, *m_Platform);
        if (!sessionName)
            return false;
        const auto elapsed
            = std::chrono::duration_cast<std::chrono::milliseconds>(m_Clock->Now() - start);
        // With a time-out of 1000 ms and 990 ms used, 10 ms would be left and is raised to 50, so
        // the whole call can overrun the time-out slightly.
        const auto left = std::max(connectTimeout - elapsed, MinimumSessionAttempt);
        if (!TryDeliver(message, *sessionName, left, token, onConnected))
            return false;
        if (onSessionPipe)
            onSessionPipe(*sessionName);
        return true;
    } catch (const Platform::IOError &) {
        return false;
    } catch (const Platform::TimeoutError &) {
        return false;
    } catch (const Platform::OperationCanceledError &) {
        return false;
    } catch (const Platform::UnauthorizedAccessError &) {
        return false;
    }
}

bool ChartIpcClient::TryDeliver(const QString &message, const QString &pipeName,
                                std::chrono::milliseconds timeout, std::stop_token token,
                                const ConnectedCallback &onConnected) const
{
    std::unique_ptr<Platform::Ipc::IPipeConnection> connection;
    try {
        connection = m_Connector->Connect(pipeName, timeout, token);
    } catch (const Platform::Exception &error) {
        const bool expected = dynamic_cast<const Platform::IOError *>(&error)
                              || dynamic_cast<const Platform::TimeoutError *>(&error)
                              || dynamic_cast<const Platform::OperationCanceledError *>(&error)
                              || dynamic_cast<const Platform::UnauthorizedAccessError *>(&error);
        // After a stop even an expected failure is rethrown; returning false would make TrySend
        // start the session attempt.
        if (!expected || token.stop_requested())
            throw;
        return false;
    }
    // Runs at most once per TrySend, because once connected this method either returns true or
    // throws, and neither leads to another attempt.
    if (onConnected)
        onConnected(connection->ServerProcessId());
    // A failure here is outside the try block and propagates, so a message that may be partly
    // written is not sent again under the session name.
    connection->WriteAll(message.toUtf8(), token);
    return true;
}

} // namespace Qv::ChartIpc
