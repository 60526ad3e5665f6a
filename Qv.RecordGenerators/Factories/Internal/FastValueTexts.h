#pragma once

#include <cstdint>

namespace Qv::RecordGenerators::Factories::Internal {

// Shortcuts for the exact decimal settling of record values, for the common case where double
// arithmetic provably gives the same digits: the value is small enough that its product carries
// no visible rounding error, and its digits beyond the cut are far enough from a carry that
// settling to 7 decimals cannot change them. Each returns false when the exact path must decide.

// The value settled to 7 decimals, wrapped below 360 when asked and cut toward zero to 5
// decimals, as an integer count of 1e-5.
bool TryTruncatedUnits(double value, bool wrapAt360, std::int64_t &units);

// The settled, wrapped longitude in whole arc seconds, floored, for a longitude in [0, 360).
bool TryLongitudeArcSeconds(double longitude, std::int32_t &arcSeconds);

} // namespace Qv::RecordGenerators::Factories::Internal
