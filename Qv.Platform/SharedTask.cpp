#include "SharedTask.h"

#include "Async.h"

namespace Qv::Platform {

class SharedTask::Awaiter
{
public:
    explicit Awaiter(std::shared_ptr<State> state)
        : m_State(std::move(state))
    { }
    bool await_ready() const
    {
        std::lock_guard lock(m_State->Lock);
        return m_State->Done;
    }
    bool await_suspend(std::coroutine_handle<> handle)
    {
        std::lock_guard lock(m_State->Lock);
        if (m_State->Done)
            return false;
        m_State->Waiters.emplace_back(handle, QThread::currentThread());
        return true;
    }
    void await_resume() const
    {
        std::lock_guard lock(m_State->Lock);
        if (m_State->Error)
            std::rethrow_exception(m_State->Error);
    }

private:
    std::shared_ptr<State> m_State;
};

void SharedTask::State::Complete(std::exception_ptr error)
{
    std::vector<std::pair<std::coroutine_handle<>, QThread *>> waiters;
    {
        std::lock_guard lock(Lock);
        Done = true;
        Error = std::move(error);
        waiters.swap(Waiters);
    }
    for (const auto &[handle, thread] : waiters)
        Async::PostToThread(thread, [h = handle] { h.resume(); });
}

SharedTask::SharedTask(QCoro::Task<void> task)
    : m_State(std::make_shared<State>())
{
    // The runner's frame outlives its Task object and frees itself when it finishes.
    Run(std::move(task), m_State);
}

QCoro::Task<void> SharedTask::Run(QCoro::Task<void> task, std::shared_ptr<State> state)
{
    std::exception_ptr error;
    try {
        co_await std::move(task);
    } catch (...) {
        error = std::current_exception();
    }
    state->Complete(std::move(error));
}

bool SharedTask::IsCompleted() const
{
    std::lock_guard lock(m_State->Lock);
    return m_State->Done;
}

bool SharedTask::IsFaulted() const
{
    std::lock_guard lock(m_State->Lock);
    return m_State->Done && m_State->Error;
}

QCoro::Task<void> SharedTask::Wait() const
{
    co_await Awaiter(m_State);
}

} // namespace Qv::Platform
