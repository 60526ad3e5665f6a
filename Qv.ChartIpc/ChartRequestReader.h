#pragma once

#include "ChartRequestEnvelope.h"

#include <QByteArrayView>

#include <cstddef>

namespace Qv::ChartIpc {

// The reading side of the chart-request format, for tests, fuzzing and the developer tools; the
// program itself never reads a request. Names match exactly, members come in any order, unknown
// members are skipped, numbers must be JSON numbers and enumerations integers
// (AmbiguousTimeResolution also by name); a request without Params is rejected.
class ChartRequestReader final
{
public:
    ChartRequestReader() = delete;

    // Larger input is refused before it is parsed.
    static constexpr std::size_t MaxInputBytes = 1024 * 1024;

    // Fails with JsonError (malformed text, a wrong kind of value, a missing Params, too much
    // input) or the converters' own errors.
    static ChartRequestEnvelope Read(QByteArrayView utf8);
};

} // namespace Qv::ChartIpc
