#pragma once

#include "IPipeConnector.h"

#include <QString>

#include <cstdint>
#include <optional>

namespace Qv::Platform::Ipc {

// The platform's own local pipes. On Windows a named pipe "\\.\pipe\<name>" (the server's owner
// must be this user; the server cannot impersonate the client). Elsewhere a Unix-domain socket
// "<folder>/<name>", whose peer must run as this user.
class LocalPipeConnector final : public IPipeConnector
{
public:
    // folder: where the sockets lie (ignored on Windows); empty: DefaultFolder().
    // expectedPeerUid: the user a socket's server must run as; absent: this process's user.
    explicit LocalPipeConnector(QString folder = {},
                                std::optional<std::uint32_t> expectedPeerUid = {});

    // The per-user runtime folder (XDG_RUNTIME_DIR on Linux).
    static QString DefaultFolder();
    // Where a pipe of that name is reached: the socket's path, or the Windows pipe path.
    QString AddressOf(const QString &pipeName) const;

    std::unique_ptr<IPipeConnection> Connect(const QString &pipeName,
                                             std::chrono::milliseconds timeout,
                                             std::stop_token token) override;

private:
    QString m_Folder;
    std::optional<std::uint32_t> m_ExpectedPeerUid;
};

} // namespace Qv::Platform::Ipc
