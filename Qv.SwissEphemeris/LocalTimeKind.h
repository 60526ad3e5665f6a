#pragma once

#include <cstdint>

namespace Qv::SwissEphemeris {

// How often a wall-clock time occurs in a zone: once, twice (clocks turned back) or never
// (clocks turned forward).
enum class LocalTimeKind : std::int32_t {
    Unique = 0,
    Ambiguous = 1,
    Skipped = 2,
};

} // namespace Qv::SwissEphemeris
