#pragma once

#include <cmath>

namespace Qv::SwissEphemeris::Internal {

// Value equality of doubles in which NaN equals NaN.
inline bool SameDouble(double a, double b)
{
    return a == b || (std::isnan(a) && std::isnan(b));
}

} // namespace Qv::SwissEphemeris::Internal
