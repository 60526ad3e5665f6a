#pragma once

namespace Qv::Platform {

// The operating system the program is built for.
enum class OperatingSystem { Windows, MacOS, Linux, Other };

constexpr OperatingSystem CurrentOperatingSystem()
{
#if defined(_WIN32)
    return OperatingSystem::Windows;
#elif defined(__APPLE__)
    return OperatingSystem::MacOS;
#elif defined(__linux__)
    return OperatingSystem::Linux;
#else
    return OperatingSystem::Other;
#endif
}

} // namespace Qv::Platform
