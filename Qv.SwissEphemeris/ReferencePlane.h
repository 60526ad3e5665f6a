#pragma once

#include <cstdint>

namespace Qv::SwissEphemeris {

// The plane positions are measured in: ecliptic longitude/latitude or right ascension/declination.
enum class ReferencePlane : std::int32_t {
    Ecliptic = 0,
    Equatorial = 1,
};

} // namespace Qv::SwissEphemeris
