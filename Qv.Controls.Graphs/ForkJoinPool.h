#pragma once

#include <condition_variable>
#include <cstddef>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

namespace Qv::Controls::Graphs {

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

    // The process's pool for painting and layout: a thread for each processor the process may
    // use, at most eight.
    static ForkJoinPool &Shared();

    int Threads() const noexcept { return m_Threads; }

    // Calls task(index, slot) once for every index in [0, count). slot (below Threads()) names
    // the thread running the task, so per-slot scratch is never used by two tasks at once. A
    // batch started from inside a task runs inline. The first exception a task throws is
    // rethrown here once every task has ended.
    void Run(std::size_t count, const std::function<void(std::size_t index, int slot)> &task);

private:
    struct Batch;

    void Start(const std::shared_ptr<Batch> &batch, std::size_t helpers);
    void Serve(std::stop_token stop);

    int m_Threads;
    std::mutex m_Lock;
    std::condition_variable_any m_Wake;
    // Helpers asked for and not yet started: the batch and the slot each is to take.
    std::deque<std::pair<std::shared_ptr<Batch>, int>> m_Queue;
    // Started on the first batch that wants them, so a program that draws no graph has none.
    std::vector<std::jthread> m_Workers;
};

} // namespace Qv::Controls::Graphs
