#pragma once

#include <Qv.Library/EnumExtensions.h>

#include <array>
#include <cstdint>

namespace Qv::SwissEphemeris {

// Where positions are seen from.
enum class CoordinateOrigin : std::int32_t {
    Geocentric = 0,
    Topocentric = 1,
    Heliocentric = 2,
};

} // namespace Qv::SwissEphemeris

template<>
struct Qv::Library::EnumTraits<Qv::SwissEphemeris::CoordinateOrigin>
{
    static constexpr std::array<EnumMember<SwissEphemeris::CoordinateOrigin>, 3> Members{{
        {SwissEphemeris::CoordinateOrigin::Geocentric, "Geocentric"},
        {SwissEphemeris::CoordinateOrigin::Topocentric, "Topocentric"},
        {SwissEphemeris::CoordinateOrigin::Heliocentric, "Heliocentric"},
    }};
};
