#pragma once

#include <QString>

#include <cstdint>

namespace Qv::ChartIpc {

// The names of Veltram's chart-request pipe.
class ChartIpcProtocol final
{
public:
    ChartIpcProtocol() = delete;

    static inline const QString DefaultPipeBaseName = QStringLiteral("qv.veltram.chartrequests");

    // "<base>.session-<id>": the pipe of one logon session.
    static QString SessionPipeName(const QString &baseName, std::uint32_t sessionId);
};

} // namespace Qv::ChartIpc
