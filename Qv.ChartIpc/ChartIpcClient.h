#pragma once

#include <Qv.Platform/Clock.h>
#include <Qv.Platform/HostPlatform.h>
#include <Qv.Platform/Ipc/IPipeConnector.h>

#include <QString>

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <stop_token>

namespace Qv::ChartIpc {

// Delivers one chart request to a running Veltram: one message per connection, the UTF-8 bytes of
// the text and nothing else, the end of the message being the close. Calls block the calling
// thread, so they belong on a worker; the client keeps no state between calls and logs nothing.
class ChartIpcClient final
{
public:
    using PipeNameCallback = std::function<void(const QString &pipeName)>;
    // Called once connected, before the bytes are written, with the server's process id where
    // the platform tells it.
    using ConnectedCallback = std::function<void(std::optional<std::int64_t> serverProcessId)>;

    // Absent arguments: the platform's own pipes, the running system, the system clock.
    explicit ChartIpcClient(std::shared_ptr<Platform::Ipc::IPipeConnector> connector = {},
                            std::shared_ptr<const Platform::IHostPlatform> platform = {},
                            std::shared_ptr<Platform::IClock> clock = {});

    // Tries the base name (the default one when none is given) for the whole time-out, then the
    // session's name for what is left of it, but at least 50 ms; onSessionPipe hears the session
    // name when that one took the message. False when neither took it: no server in time, a
    // server of another user, a server that went away while being written to, or a stop.
    // Other failures propagate.
    bool TrySend(const QString &message, std::chrono::milliseconds connectTimeout,
                 std::stop_token token = {}, const std::optional<QString> &pipeBaseName = {},
                 const PipeNameCallback &onSessionPipe = {},
                 const ConnectedCallback &onConnected = {}) const;

    // Writes the message to that one pipe: true once written; false when no connection could be
    // made in time (or the server belongs to another user) and the token was not stopped. A
    // failed write, and any failure after a stop, propagate.
    bool TryDeliver(const QString &message, const QString &pipeName,
                    std::chrono::milliseconds timeout, std::stop_token token = {},
                    const ConnectedCallback &onConnected = {}) const;

    // The shortest time the session-scoped name is given.
    static constexpr std::chrono::milliseconds MinimumSessionAttempt{50};

private:
    std::shared_ptr<Platform::Ipc::IPipeConnector> m_Connector;
    std::shared_ptr<const Platform::IHostPlatform> m_Platform;
    std::shared_ptr<Platform::IClock> m_Clock;
};

} // namespace Qv::ChartIpc
