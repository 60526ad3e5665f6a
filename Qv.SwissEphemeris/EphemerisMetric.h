#pragma once

#include <cstdint>

namespace Qv::SwissEphemeris {

// A value an ephemeris study can show for a body.
enum class EphemerisMetric : std::int32_t {
    Longitude = 0,
    SignPosition = 1,
    Latitude = 2,
    Distance = 3,
    Speed = 4,
};

} // namespace Qv::SwissEphemeris
