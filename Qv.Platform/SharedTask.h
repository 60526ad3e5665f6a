#pragma once

#include "Async.h"

#include <QCoro/QCoroTask>

#include <QThread>

#include <coroutine>
#include <exception>
#include <memory>
#include <mutex>
#include <optional>
#include <type_traits>
#include <vector>

namespace Qv::Platform {

// One running operation that any number of callers await: the "load once, everyone waits for
// the same load" pattern. The task starts when the SharedTask is made; every Get() completes
// with a copy of its result or rethrows its error. Waiters that arrive before the end are
// resumed later on their own threads' event loops; later ones complete at once.
template<typename T = void>
class SharedTask
{
    using Stored = std::conditional_t<std::is_void_v<T>, bool, T>;

    struct State
    {
        std::mutex Lock;
        bool Done = false;
        std::optional<Stored> Value;
        std::exception_ptr Error;
        std::vector<std::pair<std::coroutine_handle<>, QThread *>> Waiters;
    };

    class Awaiter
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
        void await_resume() const { }

    private:
        std::shared_ptr<State> m_State;
    };

    static QCoro::Task<void> Run(QCoro::Task<T> task, std::shared_ptr<State> state)
    {
        std::optional<Stored> value;
        std::exception_ptr error;
        try {
            if constexpr (std::is_void_v<T>) {
                co_await std::move(task);
                value = true;
            } else {
                value.emplace(co_await std::move(task));
            }
        } catch (...) {
            error = std::current_exception();
        }
        std::vector<std::pair<std::coroutine_handle<>, QThread *>> waiters;
        {
            std::lock_guard lock(state->Lock);
            state->Value = std::move(value);
            state->Error = error;
            state->Done = true;
            waiters.swap(state->Waiters);
        }
        for (const auto &[handle, thread] : waiters)
            Async::PostToThread(thread, [h = handle] { h.resume(); });
    }

    static QCoro::Task<T> Await(std::shared_ptr<State> state)
    {
        Awaiter awaiter(state);
        co_await awaiter;
        if (state->Error)
            std::rethrow_exception(state->Error);
        if constexpr (!std::is_void_v<T>)
            co_return *state->Value;
    }

public:
    SharedTask() = default;
    explicit SharedTask(QCoro::Task<T> task)
        : m_State(std::make_shared<State>())
    {
        Run(std::move(task), m_State);
    }

    bool IsValid() const { return m_State != nullptr; }
    bool IsDone() const
    {
        if (!m_State)
            return false;
        std::lock_guard lock(m_State->Lock);
        return m_State->Done;
    }
    // Done with an error (cancellation included).
    bool IsFaulted() const
    {
        if (!m_State)
            return false;
        std::lock_guard lock(m_State->Lock);
        return m_State->Done && m_State->Error;
    }

    // A task that completes with the shared operation.
    QCoro::Task<T> Get() const { return Await(m_State); }

private:
    std::shared_ptr<State> m_State;
};

} // namespace Qv::Platform
