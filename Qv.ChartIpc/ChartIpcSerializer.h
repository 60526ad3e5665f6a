#pragma once

#include "ChartRequestEnvelope.h"

#include <QString>

namespace Qv::ChartIpc {

// A chart request as the text that travels over the pipe and into a request file.
class ChartIpcSerializer final
{
public:
    ChartIpcSerializer() = delete;

    // The whole message: printable ASCII only. A NaN or infinite number fails with ArgumentError.
    static QString Serialize(const ChartRequestEnvelope &envelope);
};

} // namespace Qv::ChartIpc
