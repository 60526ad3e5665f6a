#pragma once

#include <cmath>
#include <cstdint>

namespace Qv::RecordGenerators::Factories::Internal {

// Shortcuts for the exact decimal settling of record values, for the common case where double
// arithmetic provably gives the same digits: the value is small enough that its product carries
// no visible rounding error, and its digits beyond the cut are far enough from a carry that
// settling to 7 decimals cannot change them. Each returns false when the exact path must decide.
// Inline, as they run for every value of every record.
//
// Settling to 7 decimals moves a value by at most 5e-8 (plus 5e-16 of it from the 15 significant
// digits): half a unit of 1e-7, which is 0.005 of the 1e-5 unit and 1.8e-4 of an arc second.
// The margins below keep every value whose scaled fraction lies closer than that to a whole
// unit for the exact path; the magnitude limits keep the scaled product's own error below 1e-6.
// The scaled products are never negative and stay far below 2^63, so cutting them to an integer
// is their floor.

// The value settled to 7 decimals, wrapped below 360 when asked and cut toward zero to 5
// decimals, as an integer count of 1e-5.
inline bool TryTruncatedUnits(double value, bool wrapAt360, std::int64_t &units)
{
    const double magnitude = std::fabs(value);
    if (!(magnitude < 1e4))
        return false;
    const double scaled = magnitude * 1e5;
    std::int64_t n = std::int64_t(scaled);
    const double fraction = scaled - double(n);
    if (fraction < 0.006 || fraction > 0.994)
        return false;
    // The settled value is 360 or more exactly when its cut is.
    if (wrapAt360 && value > 0 && n >= 36'000'000)
        n -= 36'000'000;
    units = value < 0 ? -n : n;
    return true;
}

// The settled, wrapped longitude in whole arc seconds, floored, for a longitude in [0, 360).
inline bool TryLongitudeArcSeconds(double longitude, std::int32_t &arcSeconds)
{
    if (!(longitude >= 0 && longitude < 360))
        return false;
    const double scaled = longitude * 3600.0;
    const auto whole = std::int32_t(scaled);
    const double fraction = scaled - double(whole);
    if (fraction < 0.001 || fraction > 0.999)
        return false;
    arcSeconds = whole;
    return true;
}

} // namespace Qv::RecordGenerators::Factories::Internal
