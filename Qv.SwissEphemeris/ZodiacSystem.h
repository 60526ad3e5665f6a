#pragma once

#include <cstdint>

namespace Qv::SwissEphemeris {

// The zodiac a study measures longitudes in.
enum class ZodiacSystem : std::int32_t {
    Tropical = 0,
    Sidereal = 1,
};

} // namespace Qv::SwissEphemeris
