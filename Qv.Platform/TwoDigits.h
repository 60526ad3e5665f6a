#pragma once

#include <QString>

#include <cstdint>
#include <cstdlib>

namespace Qv::Platform {

// A whole number with at least two digits, the minus sign before them: 7 gives "07", -7 "-07",
// 123 "123". Hours, minutes, degrees and dates are written with it.
inline QString TwoDigits(std::int32_t value)
{
    const QString digits = QString::number(std::abs(std::int64_t(value))).rightJustified(2, u'0');
    return value < 0 ? QStringLiteral("-") + digits : digits;
}

} // namespace Qv::Platform
