#pragma once

#include <Qv.Library/EnumExtensions.h>

#include <array>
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

template<>
struct Qv::Library::EnumTraits<Qv::SwissEphemeris::BodyType>
{
    static constexpr std::array<EnumMember<SwissEphemeris::BodyType>, 9> Members{{
        {SwissEphemeris::BodyType::DiurnalAngle, "DiurnalAngle"},
        {SwissEphemeris::BodyType::Planet, "Planet"},
        {SwissEphemeris::BodyType::LunarAxis, "LunarAxis"},
        {SwissEphemeris::BodyType::Barycenter, "Barycenter"},
        {SwissEphemeris::BodyType::Asteroid, "Asteroid"},
        {SwissEphemeris::BodyType::Centaur, "Centaur"},
        {SwissEphemeris::BodyType::Uranian, "Uranian"},
        {SwissEphemeris::BodyType::MeanLunarAxis, "MeanLunarAxis"},
        {SwissEphemeris::BodyType::Undefined, "Undefined"},
    }};
};
