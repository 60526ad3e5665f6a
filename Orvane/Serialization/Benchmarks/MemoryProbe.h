#pragma once

// The resident memory of the process while work runs, for benchmarks that hold a reader to a
// bound relative to the size of its file.

#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstddef>
#include <fstream>
#include <thread>

namespace Orvane::JsonConverters::Benchmarks {

// Resident memory now, in bytes.
inline std::size_t ResidentBytes()
{
    std::ifstream statm("/proc/self/statm");
    std::size_t pages = 0;
    std::size_t resident = 0;
    statm >> pages >> resident;
    return resident * std::size_t(sysconf(_SC_PAGESIZE));
}

// The highest resident memory seen while work runs, sampled every millisecond.
template<typename Work>
std::size_t PeakResidentDuring(Work &&work)
{
    std::atomic<bool> done = false;
    std::atomic<std::size_t> peak = ResidentBytes();
    std::thread sampler([&] {
        while (!done) {
            const std::size_t now = ResidentBytes();
            std::size_t seen = peak;
            while (now > seen && !peak.compare_exchange_weak(seen, now)) { }
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    });
    work();
    done = true;
    sampler.join();
    return std::max(peak.load(), ResidentBytes());
}

} // namespace Orvane::JsonConverters::Benchmarks
