#pragma once

#include "FakeClock.h"
#include "QtPrinters.h"

#include <QCoro/QCoroTask>

#include <chrono>
#include <exception>
#include <memory>
#include <optional>
#include <type_traits>

namespace Qv::TestSupport {

namespace Internal {

template<typename T>
struct Outcome
{
    bool Done = false;
    std::exception_ptr Error;
    std::optional<std::conditional_t<std::is_void_v<T>, bool, T>> Value;
};

template<typename T>
QCoro::Task<void> Track(QCoro::Task<T> task, std::shared_ptr<Outcome<T>> outcome)
{
    try {
        if constexpr (std::is_void_v<T>) {
            co_await std::move(task);
            outcome->Value = true;
        } else {
            outcome->Value.emplace(co_await std::move(task));
        }
    } catch (...) {
        outcome->Error = std::current_exception();
    }
    outcome->Done = true;
}

// Processes events until done() holds, advancing the fake clock (when given) whenever no event
// is left to process; false after the real-time limit.
bool Pump(const std::function<bool()> &done, FakeClock *clock, std::chrono::milliseconds limit);

} // namespace Internal

// A started task whose outcome can be checked while the test drives the loop and the clock.
template<typename T>
class TaskProbe
{
public:
    explicit TaskProbe(QCoro::Task<T> task)
        : m_Outcome(std::make_shared<Internal::Outcome<T>>())
    {
        Internal::Track<T>(std::move(task), m_Outcome);
    }
    bool IsDone() const { return m_Outcome->Done; }
    bool Failed() const { return m_Outcome->Done && m_Outcome->Error; }
    std::exception_ptr Error() const { return m_Outcome->Error; }
    // Rethrows the task's error; the value otherwise (the task must be done).
    decltype(auto) Result()
    {
        if (m_Outcome->Error)
            std::rethrow_exception(m_Outcome->Error);
        if constexpr (!std::is_void_v<T>)
            return *m_Outcome->Value;
    }
    // Runs the event loop (and the fake clock, when given) until the task is done, without
    // rethrowing its error.
    void Settle(FakeClock *clock = nullptr,
                std::chrono::milliseconds limit = std::chrono::seconds(10))
    {
        if (!Internal::Pump([o = m_Outcome] { return o->Done; }, clock, limit))
            throw std::runtime_error("The task did not complete in time.");
    }
    // As Settle, then the value or the task's error.
    decltype(auto) Wait(FakeClock *clock = nullptr,
                        std::chrono::milliseconds limit = std::chrono::seconds(10))
    {
        Settle(clock, limit);
        return Result();
    }

private:
    std::shared_ptr<Internal::Outcome<T>> m_Outcome;
};

// Runs the event loop until the task completes (advancing the fake clock when given and nothing
// else is ready) and returns its value or rethrows its error.
template<typename T>
decltype(auto) RunUntilDone(QCoro::Task<T> task, FakeClock *clock = nullptr,
                            std::chrono::milliseconds limit = std::chrono::seconds(10))
{
    TaskProbe<T> probe(std::move(task));
    if constexpr (std::is_void_v<T>)
        probe.Wait(clock, limit);
    else
        // The probe ends here, so its value can be moved out (move-only results too).
        return T(std::move(probe.Wait(clock, limit)));
}

// Delivers every event already posted (queued calls included), without waiting for new ones.
void ProcessPendingEvents();

} // namespace Qv::TestSupport
