#pragma once

#include <Qv.Library/EnumExtensions.h>

#include <array>
#include <cstdint>

namespace Qv::SwissEphemeris {

// The unit of a study's time step; stored in files as its number.
enum class TimeUnit : std::int32_t {
    Seconds = 0,
    Minutes = 1,
    Hours = 2,
    Days = 3,
    Months = 4,
    Years = 5,
};

} // namespace Qv::SwissEphemeris

template<>
struct Qv::Library::EnumTraits<Qv::SwissEphemeris::TimeUnit>
{
    static constexpr std::array<EnumMember<SwissEphemeris::TimeUnit>, 6> Members{{
        {SwissEphemeris::TimeUnit::Seconds, "Seconds"},
        {SwissEphemeris::TimeUnit::Minutes, "Minutes"},
        {SwissEphemeris::TimeUnit::Hours, "Hours"},
        {SwissEphemeris::TimeUnit::Days, "Days"},
        {SwissEphemeris::TimeUnit::Months, "Months"},
        {SwissEphemeris::TimeUnit::Years, "Years"},
    }};
};
