#pragma once

#include <cstdint>

namespace Qv::SwissEphemeris {

// Selects one value of a computed position.
enum class BodyMetric : std::int32_t {
    Longitude = 0,
    Latitude = 1,
    Distance = 2,
    LongitudeSpeed = 3,
    LatitudeSpeed = 4,
    DistanceSpeed = 5,
};

} // namespace Qv::SwissEphemeris
