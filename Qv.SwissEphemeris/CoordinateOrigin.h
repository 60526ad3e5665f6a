#pragma once

#include <cstdint>

namespace Qv::SwissEphemeris {

// Where positions are seen from.
enum class CoordinateOrigin : std::int32_t {
    Geocentric = 0,
    Topocentric = 1,
    Heliocentric = 2,
};

} // namespace Qv::SwissEphemeris
