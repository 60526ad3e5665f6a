#pragma once

#include <QByteArray>
#include <QString>

#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>
#include <stop_token>

namespace Qv::Platform::Ipc {

// The client end of one connection to a local pipe server; closed when destroyed.
class IPipeConnection
{
public:
    virtual ~IPipeConnection() = default;
    // Writes every byte. Fails with IOError when the server has gone, with OperationCanceledError
    // when the token stops first.
    virtual void WriteAll(const QByteArray &bytes, std::stop_token token) = 0;
    // The server's process id, where the platform tells it.
    virtual std::optional<std::int64_t> ServerProcessId() const = 0;
};

// Opens write-only client connections to local pipe servers by name. Only a server of the
// current user is accepted, and the server cannot act in the client's name.
class IPipeConnector
{
public:
    virtual ~IPipeConnector() = default;
    // Waits for a server of that name to accept, at most the time-out. Fails with TimeoutError
    // when none did in time, UnauthorizedAccessError when the server belongs to another user,
    // OperationCanceledError when the token stopped first, IOError for any other failure.
    virtual std::unique_ptr<IPipeConnection>
    Connect(const QString &pipeName, std::chrono::milliseconds timeout, std::stop_token token) = 0;
};

} // namespace Qv::Platform::Ipc
