/*
 * Tasks are handed out through a shared atomic counter, not divided up front, so a slow one holds
 * up just its own thread. Helpers started on the pool and the caller draw from that counter, and a
 * latch joins them before the batch's locals go away. Single-task and nested batches take a plain
 * loop instead.
 */
#include "ForkJoinPool.h"

#include <algorithm>
#include <atomic>
#include <exception>
#include <latch>
#include <mutex>
#include <thread>

namespace Qv::Controls::Graphs::Internal {

namespace {

constexpr int MaxSharedThreads = 8;

// Set while a thread runs tasks of a batch, so a nested batch does not wait on itself.
thread_local bool t_InBatch = false;

} // namespace

ForkJoinPool::ForkJoinPool(int threads)
    : m_Threads(std::max(1, threads))
{
    m_Pool.setMaxThreadCount(std::max(1, m_Threads - 1));
}

ForkJoinPool::~ForkJoinPool()
{
    m_Pool.waitForDone();
}

ForkJoinPool &ForkJoinPool::Shared()
{
    static ForkJoinPool pool(
        std::clamp(static_cast<int>(std::thread::hardware_concurrency()), 1, MaxSharedThreads));
    return pool;
}

void ForkJoinPool::Run(std::size_t count,
                       const std::function<void(std::size_t index, int slot)> &task)
{
    // With 8 threads and 3 tasks, min(7, 2) gives 2 helpers, the caller being the third thread.
    const std::size_t helpers = count <= 1 || t_InBatch
                                    ? 0
                                    : std::min(static_cast<std::size_t>(m_Threads - 1), count - 1);
    if (helpers == 0) {
        for (std::size_t i = 0; i < count; ++i)
            task(i, 0);
        return;
    }
    std::atomic<std::size_t> next{0};
    std::exception_ptr failure;
    std::mutex failureLock;
    const auto work = [&](int slot) {
        t_InBatch = true;
        try {
            // The atomic increment gives each index to one thread, in no fixed order between
            // threads.
            for (std::size_t i = next++; i < count; i = next++)
                task(i, slot);
        } catch (...) {
            const std::lock_guard lock(failureLock);
            if (!failure)
                failure = std::current_exception();
            // The other threads stop taking tasks.
            next = count;
        }
        t_InBatch = false;
    };
    std::latch done(static_cast<std::ptrdiff_t>(helpers));
    for (std::size_t h = 1; h <= helpers; ++h) {
        m_Pool.start([&work, &done, slot = static_cast<int>(h)] {
            work(slot);
            done.count_down();
        });
    }
    work(0);
    // Helpers refer to this frame's locals, so it must outlive them; after the wait, failure needs
    // no lock.
    done.wait();
    if (failure)
        std::rethrow_exception(failure);
}

} // namespace Qv::Controls::Graphs::Internal
