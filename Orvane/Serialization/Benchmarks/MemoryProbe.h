#pragma once

// The resident memory of the process while work runs, for benchmarks that hold a reader to a
// bound relative to the size of its file.

#include <Qv.Platform/BulkWork.h>

#include <malloc.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstddef>
#include <thread>
#include <utility>

namespace Orvane::JsonConverters::Benchmarks {

// Resident memory now, in bytes.
inline std::size_t ResidentBytes()
{
    return std::size_t(Qv::Platform::ResidentBytes());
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

// One run of work from a trimmed heap: how long it took and the memory it added at its peak.
struct PeakRun
{
    double Seconds;
    std::size_t AddedBytes;
};

template<typename Work>
PeakRun MeasurePeak(Work &&work)
{
    malloc_trim(0);
    const std::size_t before = ResidentBytes();
    const auto start = std::chrono::steady_clock::now();
    const std::size_t peak = PeakResidentDuring(std::forward<Work>(work));
    return {std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count(),
            peak - std::min(peak, before)};
}

} // namespace Orvane::JsonConverters::Benchmarks
