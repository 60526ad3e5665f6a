#pragma once

#include <cstdint>

namespace Qv::SwissEphemeris {

// Which instant a wall-clock time that occurs twice stands for; Default behaves as Earlier.
enum class AmbiguousTimeResolution : std::int32_t {
    Default = 0,
    Earlier = 1,
    Later = 2,
};

} // namespace Qv::SwissEphemeris
