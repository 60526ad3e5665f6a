#pragma once

#include <QThreadPool>

#include <cstddef>
#include <functional>

namespace Qv::Controls::Graphs::Internal {

// Runs a batch of independent tasks on a few threads and returns when all are done. The calling
// thread takes tasks too, so a pool of one thread runs the batch inline, in order.
class ForkJoinPool final
{
public:
    // threads counts the caller; below 1 it is taken as 1.
    explicit ForkJoinPool(int threads);
    ~ForkJoinPool();
    ForkJoinPool(const ForkJoinPool &) = delete;
    ForkJoinPool &operator=(const ForkJoinPool &) = delete;

    // The process's pool for painting and layout: the hardware threads, at most eight.
    static ForkJoinPool &Shared();

    int Threads() const noexcept { return m_Threads; }

    // Calls task(index, slot) once for every index in [0, count). slot (below Threads()) names
    // the thread running the task, so per-slot scratch is never used by two tasks at once. A
    // batch started from inside a task runs inline. The first exception a task throws is
    // rethrown here once every task has ended.
    void Run(std::size_t count, const std::function<void(std::size_t index, int slot)> &task);

private:
    int m_Threads;
    QThreadPool m_Pool;
};

} // namespace Qv::Controls::Graphs::Internal
