#pragma once

#include <cstdint>

namespace Qv::SwissEphemeris {

// The unit of a study's time step; stored in files as its number.
enum class TimeUnit : std::int32_t {
    Seconds = 0,
    Minutes = 1,
    Hours = 2,
    Days = 3,
    Months = 4,
    Years = 5,
};

} // namespace Qv::SwissEphemeris
