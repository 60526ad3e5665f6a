#pragma once

#include <chrono>
#include <cstdint>
#include <ratio>

namespace Qv::Platform {

// A length of time in 100-ns ticks, the unit of DateTime (a time of day, a step).
using TimeSpan = std::chrono::duration<std::int64_t, std::ratio<1, 10'000'000>>;

} // namespace Qv::Platform
