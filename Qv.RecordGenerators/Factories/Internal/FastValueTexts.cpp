#include "FastValueTexts.h"

#include <cmath>

namespace Qv::RecordGenerators::Factories::Internal {

// Settling to 7 decimals moves a value by at most 5e-8 (plus 5e-16 of it from the 15 significant
// digits): half a unit of 1e-7, which is 0.005 of the 1e-5 unit and 1.8e-4 of an arc second.
// The margins below keep every value whose scaled fraction lies closer than that to a whole
// unit for the exact path; the magnitude limits keep the scaled product's own error below 1e-6.

bool TryTruncatedUnits(double value, bool wrapAt360, std::int64_t &units)
{
    const double magnitude = std::fabs(value);
    if (!(magnitude < 1e4))
        return false;
    const double scaled = magnitude * 1e5;
    const double whole = std::floor(scaled);
    const double fraction = scaled - whole;
    if (fraction < 0.006 || fraction > 0.994)
        return false;
    std::int64_t n = std::int64_t(whole);
    // The settled value is 360 or more exactly when its cut is.
    if (wrapAt360 && value > 0 && n >= 36'000'000)
        n -= 36'000'000;
    units = value < 0 ? -n : n;
    return true;
}

bool TryLongitudeArcSeconds(double longitude, std::int32_t &arcSeconds)
{
    if (!(longitude >= 0 && longitude < 360))
        return false;
    const double scaled = longitude * 3600.0;
    const double whole = std::floor(scaled);
    const double fraction = scaled - whole;
    if (fraction < 0.001 || fraction > 0.999)
        return false;
    arcSeconds = std::int32_t(whole);
    return true;
}

} // namespace Qv::RecordGenerators::Factories::Internal
