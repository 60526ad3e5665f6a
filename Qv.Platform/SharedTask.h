#pragma once

#include <QCoro/QCoroTask>

#include <QThread>

#include <coroutine>
#include <exception>
#include <memory>
#include <mutex>
#include <vector>

namespace Qv::Platform {

// One run of a task that any number of coroutines may await: the held load operation of the
// services that load their file once and let every caller wait for that one load. Awaiters that
// arrive before the end are resumed on their own thread's event loop.
class SharedTask
{
public:
    // Starts the task at once; it runs synchronously up to its first suspension.
    explicit SharedTask(QCoro::Task<void> task);

    bool IsCompleted() const;
    // Completed with an error (cancellation included).
    bool IsFaulted() const;

    // Completes when the task has; rethrows its error.
    QCoro::Task<void> Wait() const;

private:
    struct State
    {
        mutable std::mutex Lock;
        bool Done = false;
        std::exception_ptr Error;
        std::vector<std::pair<std::coroutine_handle<>, QThread *>> Waiters;
        void Complete(std::exception_ptr error);
    };
    class Awaiter;
    static QCoro::Task<void> Run(QCoro::Task<void> task, std::shared_ptr<State> state);

    std::shared_ptr<State> m_State;
};

} // namespace Qv::Platform
