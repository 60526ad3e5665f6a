#pragma once

#include <bit>
#include <cmath>
#include <cstddef>
#include <cstdint>

// Value equality and hashing of doubles for value types: NaN equals NaN there, so that a value
// holding NaN still equals its own copy.
namespace Qv::Platform {

// Numerically equal, or both NaN.
inline bool SameDouble(double a, double b) noexcept
{
    return a == b || (std::isnan(a) && std::isnan(b));
}

// Consistent with SameDouble: every NaN hashes alike and so do +0 and -0.
inline std::size_t HashDouble(double v) noexcept
{
    if (std::isnan(v))
        return 0x7ff8'0000'0000'0001ull;
    if (v == 0.0)
        return 0;
    return static_cast<std::size_t>(std::bit_cast<std::uint64_t>(v) * 0x9E37'79B9'7F4A'7C15ull);
}

// Mixes a value's hash into a running one.
inline std::size_t HashCombine(std::size_t seed, std::size_t value) noexcept
{
    return seed ^ (value + 0x9E37'79B9'7F4A'7C15ull + (seed << 6) + (seed >> 2));
}

} // namespace Qv::Platform
