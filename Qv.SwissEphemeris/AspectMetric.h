#pragma once

#include <cstdint>

namespace Qv::SwissEphemeris {

// A value an aspect study can show for a pair of bodies.
enum class AspectMetric : std::int32_t {
    CycleAngle = 0,
    Phase = 1,
    Separation = 2,
};

} // namespace Qv::SwissEphemeris
