#pragma once

#include <cstdint>

namespace Qv::Platform {

// The machine's installed physical memory in bytes; 0 when the system does not tell.
std::uint64_t PhysicalMemoryBytes();

} // namespace Qv::Platform
