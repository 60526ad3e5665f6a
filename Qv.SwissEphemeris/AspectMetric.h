#pragma once

#include <Qv.Library/EnumExtensions.h>

#include <array>
#include <cstdint>

namespace Qv::SwissEphemeris {

// A value an aspect study can show for a pair of bodies.
enum class AspectMetric : std::int32_t {
    CycleAngle = 0,
    Phase = 1,
    Separation = 2,
};

} // namespace Qv::SwissEphemeris

template<>
struct Qv::Library::EnumTraits<Qv::SwissEphemeris::AspectMetric>
{
    static constexpr std::array<EnumMember<SwissEphemeris::AspectMetric>, 3> Members{{
        {SwissEphemeris::AspectMetric::CycleAngle, "CycleAngle"},
        {SwissEphemeris::AspectMetric::Phase, "Phase"},
        {SwissEphemeris::AspectMetric::Separation, "Separation"},
    }};
};
