#pragma once

#include <cstdint>

namespace Qv::SwissEphemeris {

// How a body moves in longitude.
enum class MotionState : std::int32_t {
    Direct = 0,
    Retrograde = 1,
    Stationary = 2,
};

} // namespace Qv::SwissEphemeris
