#pragma once

#include <Qv.RecordGenerators/Base/ProgressReporter.h>

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <mutex>

namespace Qv::RecordGenerators::Base::Internal {

// The progress of a run whose blocks step on several workers at once: every step is counted once,
// and the reporter hears the whole run's whole percentage of the expected steps only when it
// rose, one call at a time, never 100 (the last steps may outnumber an estimate).
class BlockProgress final
{
public:
    BlockProgress(std::int64_t expectedSteps, ProgressReporter reporter)
        : m_Expected(expectedSteps)
        , m_Reporter(std::move(reporter))
    { }

    // Called by any worker after each step.
    void StepDone()
    {
        const std::int64_t done = m_Done.fetch_add(1, std::memory_order_relaxed) + 1;
        if (!m_Reporter || m_Expected <= 0)
            return;
        const int percentage = int(std::min<std::int64_t>(done * 100 / m_Expected, 99));
        if (percentage <= m_Reported.load(std::memory_order_relaxed))
            return;
        // A worker that finds another reporting goes on stepping; a later step reports.
        std::unique_lock lock(m_Reporting, std::try_to_lock);
        if (!lock.owns_lock() || percentage <= m_Reported.load(std::memory_order_relaxed))
            return;
        m_Reported.store(percentage, std::memory_order_relaxed);
        m_Reporter(percentage);
    }

    std::int64_t Steps() const { return m_Done.load(); }

private:
    const std::int64_t m_Expected;
    const ProgressReporter m_Reporter;
    std::atomic<std::int64_t> m_Done{0};
    std::atomic<int> m_Reported{0};
    std::mutex m_Reporting;
};

} // namespace Qv::RecordGenerators::Base::Internal
