#include "ForkJoinPool.h"

#include <Qv.Platform/ScopeExit.h>

#include <QThread>

#include <algorithm>
#include <atomic>
#include <exception>
#include <mutex>
#include <thread>
#include <utility>

namespace Qv::Controls::Graphs {

namespace {

constexpr int MaxSharedThreads = 8;

// Set while a thread runs tasks of a batch, so a nested batch does not wait on itself.
thread_local bool t_InBatch = false;

} // namespace

ForkJoinPool::ForkJoinPool(int threads)
    : m_Threads(std::max(1, threads))
{ }

ForkJoinPool::~ForkJoinPool()
{
    for (std::jthread &worker : m_Workers)
        worker.request_stop();
    m_Wake.notify_all();
}

ForkJoinPool &ForkJoinPool::Shared()
{
    // The processors this process may run on, not all the machine has: on a share of them,
    // threads beyond it only take turns.
    static ForkJoinPool pool(std::clamp(QThread::idealThreadCount(), 1, MaxSharedThreads));
    return pool;
}

// What the threads of one batch share. A helper the system starts late finds every task taken
// and leaves at once; the batch lives on with it after the caller has returned.
struct ForkJoinPool::Batch
{
    std::size_t Count = 0;
    const std::function<void(std::size_t, int)> *Task = nullptr;
    std::atomic<std::size_t> Next{0};
    // Tasks taken and not yet ended.
    std::atomic<int> Active{0};
    std::mutex FailureLock;
    std::exception_ptr Failure;

    void Work(int slot)
    {
        t_InBatch = true;
        for (;;) {
            ++Active;
            const std::size_t i = Next++;
            if (i >= Count) {
                End();
                break;
            }
            try {
                (*Task)(i, slot);
            } catch (...) {
                const std::lock_guard lock(FailureLock);
                if (!Failure)
                    Failure = std::current_exception();
                // The other threads take no more tasks.
                Next = Count;
            }
            End();
        }
        t_InBatch = false;
    }

    void End()
    {
        if (--Active == 0)
            Active.notify_all();
    }
};

void ForkJoinPool::Start(const std::shared_ptr<Batch> &batch, std::size_t helpers)
{
    {
        const std::lock_guard lock(m_Lock);
        while (m_Workers.size() + 1 < static_cast<std::size_t>(m_Threads))
            m_Workers.emplace_back([this](std::stop_token stop) { Serve(stop); });
        for (std::size_t h = 1; h <= helpers; ++h)
            m_Queue.emplace_back(batch, static_cast<int>(h));
    }
    if (helpers == 1)
        m_Wake.notify_one();
    else
        m_Wake.notify_all();
}

void ForkJoinPool::Serve(std::stop_token stop)
{
    for (;;) {
        std::pair<std::shared_ptr<Batch>, int> job;
        {
            std::unique_lock lock(m_Lock);
            if (!m_Wake.wait(lock, stop, [this] { return !m_Queue.empty(); }))
                return;
            job = std::move(m_Queue.front());
            m_Queue.pop_front();
        }
        job.first->Work(job.second);
    }
}

void ForkJoinPool::Run(std::size_t count,
                       const std::function<void(std::size_t index, int slot)> &task)
{
    const std::size_t helpers = count <= 1 || t_InBatch
                                    ? 0
                                    : std::min(static_cast<std::size_t>(m_Threads - 1), count - 1);
    if (helpers == 0) {
        // Tasks run here are a batch too, so a batch one of them starts runs inline, as any
        // nested batch does.
        const bool before = std::exchange(t_InBatch, true);
        const Platform::ScopeExit restore([before]() noexcept { t_InBatch = before; });
        for (std::size_t i = 0; i < count; ++i)
            task(i, 0);
        return;
    }
    auto batch = std::make_shared<Batch>();
    batch->Count = count;
    batch->Task = &task;
    Start(batch, helpers);
    batch->Work(0);
    // Every task is taken: wait only for those still running, not for helpers yet to start
    // (on a busy machine they may start long after).
    for (int active = batch->Active.load(); active != 0; active = batch->Active.load())
        batch->Active.wait(active);
    if (batch->Failure)
        std::rethrow_exception(batch->Failure);
}

} // namespace Qv::Controls::Graphs
