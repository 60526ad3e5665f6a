#pragma once

#include <Qv.Platform/HostPlatform.h>

#include <QString>

#include <optional>

namespace Qv::ChartIpc {

// The pipe name of the session this process runs in.
class ChartIpcSession final
{
public:
    ChartIpcSession() = delete;

    // The session-scoped name of the base name; nothing when the system tells no session id
    // (always so outside Windows).
    static std::optional<QString> SessionPipeNameFor(const QString &baseName,
                                                     const Platform::IHostPlatform &platform);
};

} // namespace Qv::ChartIpc
