#pragma once

#include <Qv.Library/EnumExtensions.h>

#include <array>
#include <cstdint>

namespace Qv::SwissEphemeris {

// The plane positions are measured in: ecliptic longitude/latitude or right ascension/declination.
enum class ReferencePlane : std::int32_t {
    Ecliptic = 0,
    Equatorial = 1,
};

} // namespace Qv::SwissEphemeris

template<>
struct Qv::Library::EnumTraits<Qv::SwissEphemeris::ReferencePlane>
{
    static constexpr std::array<EnumMember<SwissEphemeris::ReferencePlane>, 2> Members{{
        {SwissEphemeris::ReferencePlane::Ecliptic, "Ecliptic"},
        {SwissEphemeris::ReferencePlane::Equatorial, "Equatorial"},
    }};
};
