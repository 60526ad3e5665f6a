#include "ChartIpcSession.h"

#include "ChartIpcProtocol.h"

namespace Qv::ChartIpc {

std::optional<QString> ChartIpcSession::SessionPipeNameFor(const QString &baseName,
                                                           const Platform::IHostPlatform &platform)
{
    const auto sessionId = platform.ProcessIdToSessionId(platform.CurrentProcessId());
    if (!sessionId)
        return std::nullopt;
    return ChartIpcProtocol::SessionPipeName(baseName, *sessionId);
}

} // namespace Qv::ChartIpc
