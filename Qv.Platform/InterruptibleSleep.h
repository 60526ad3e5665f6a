#pragma once

// Free of Qt so that the native pipe code can use it as well.
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <stop_token>

namespace Qv::Platform {

// Blocks the calling thread for the span, or until the token is stopped; false when stopped
// (also when it already was).
inline bool SleepFor(std::chrono::nanoseconds span, const std::stop_token &token)
{
    if (token.stop_requested())
        return false;
    if (span <= std::chrono::nanoseconds::zero())
        return true;
    std::mutex lock;
    std::condition_variable_any wake;
    std::unique_lock guard(lock);
    wake.wait_for(guard, token, span, [] { return false; });
    return !token.stop_requested();
}

} // namespace Qv::Platform
