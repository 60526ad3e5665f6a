#include "ChartIpcProtocol.h"

namespace Qv::ChartIpc {

QString ChartIpcProtocol::SessionPipeName(const QString &baseName, std::uint32_t sessionId)
{
    return baseName + QStringLiteral(".session-") + QString::number(sessionId);
}

} // namespace Qv::ChartIpc
