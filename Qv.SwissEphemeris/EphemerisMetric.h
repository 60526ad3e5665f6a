#pragma once

#include <Qv.Library/EnumExtensions.h>

#include <array>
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

template<>
struct Qv::Library::EnumTraits<Qv::SwissEphemeris::EphemerisMetric>
{
    static constexpr std::array<EnumMember<SwissEphemeris::EphemerisMetric>, 5> Members{{
        {SwissEphemeris::EphemerisMetric::Longitude, "Longitude"},
        {SwissEphemeris::EphemerisMetric::SignPosition, "SignPosition"},
        {SwissEphemeris::EphemerisMetric::Latitude, "Latitude"},
        {SwissEphemeris::EphemerisMetric::Distance, "Distance"},
        {SwissEphemeris::EphemerisMetric::Speed, "Speed"},
    }};
};
