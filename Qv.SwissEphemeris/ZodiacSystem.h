/*
 * Gives two zodiac choices fixed numbers and pairs each with a text name through an EnumTraits
 * specialization.
 */
#pragma once

#include <Qv.Library/EnumExtensions.h>

#include <array>
#include <cstdint>

namespace Qv::SwissEphemeris {

// The zodiac a study measures longitudes in.
enum class ZodiacSystem : std::int32_t {
    Tropical = 0,
    Sidereal = 1,
};

} // namespace Qv::SwissEphemeris

template<>
struct Qv::Library::EnumTraits<Qv::SwissEphemeris::ZodiacSystem>
{
    // A new enumerator needs its own row and a larger count.
    static constexpr std::array<EnumMember<SwissEphemeris::ZodiacSystem>, 2> Members{{
        {SwissEphemeris::ZodiacSystem::Tropical, "Tropical"},
        {SwissEphemeris::ZodiacSystem::Sidereal, "Sidereal"},
    }};
};
