#pragma once

#include <cstdint>

namespace Qv::SwissEphemeris {

// The class of a body. Stored as its number; there is no member 2.
enum class BodyType : std::int32_t {
    DiurnalAngle = 0,
    Planet = 1,
    LunarAxis = 3,
    Barycenter = 4,
    Asteroid = 5,
    Centaur = 6,
    Uranian = 7,
    MeanLunarAxis = 8,
    Undefined = 127,
};

} // namespace Qv::SwissEphemeris
