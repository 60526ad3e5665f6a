#pragma once

#include <QCoro/QCoroTask>

#include <QThread>

#include <coroutine>
#include <exception>
#include <functional>
#include <type_traits>
#include <vector>

// GCC 12 destroys twice a temporary that is aggregate-initialised inside a co_await expression
// and has a destructor: a lambda whose captures own something (a QString, a shared_ptr, a
// std::function) or a braced aggregate (Options{...}), as the awaiter or an argument. Name it,
// or the task made from it, first:
//     auto work = RunAsync([text] { return Parse(text); }); // not co_await RunAsync([text] ...)
//     co_await std::move(work);
// Calls whose arguments are copied or moved (also from temporaries with constructors, such as
// QString(...)) and awaiters without a destructor are compiled correctly and awaited directly.
namespace Qv::Platform::Async {

// The process-wide receiver of errors that escaped background work nobody awaited. The program
// installs one that logs "Unobserved task exception" at level Error; with none installed the
// error goes to qWarning so that it is never lost without a trace.
using UnobservedTaskExceptionHandler = std::function<void(std::exception_ptr)>;
void SetUnobservedTaskExceptionHandler(UnobservedTaskExceptionHandler handler);
void RaiseUnobservedTaskException(std::exception_ptr error) noexcept;

// Starts (or keeps running) a task that nobody will await; an error escaping it goes to the
// unobserved-task handler.
void FireAndForget(QCoro::Task<void> &&task);

// Awaits every task in order and then fails with the first error in argument order, if any.
QCoro::Task<void> WhenAll(std::vector<QCoro::Task<void>> tasks);

// Runs fn later on the event loop of the given thread (its event dispatcher); runs it at once
// when that thread has no dispatcher.
void PostToThread(QThread *thread, std::function<void()> fn);

// Whether work posted to the calling thread's event loop will run: always on the application's
// main thread (its loop runs or is about to), elsewhere only inside an event loop. A dispatcher
// alone does not mean a running loop: every pool thread has one and never spins it.
bool CurrentThreadRunsEventLoop();

// Resumes the coroutine once the calling thread's event loop has had a turn of its own: what is
// queued, input and due timers go first. At once on a thread without an event dispatcher.
void ResumeAfterLoopTurn(std::coroutine_handle<> handle);

// Awaited, lets the event loop of the current thread deliver what is already queued (input,
// repaints, due timers) before the coroutine goes on:
//     co_await Async::YieldToEventLoop();
struct YieldToEventLoop
{
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<> handle) const { ResumeAfterLoopTurn(handle); }
    void await_resume() const noexcept { }
};
// Awaited as a temporary everywhere: see the GCC 12 note at the top.
static_assert(std::is_trivially_destructible_v<YieldToEventLoop>);

// Awaited, continues the coroutine on the event loop of the thread (at once when it runs there
// already): the way work that must run on the UI thread is reached from a worker.
struct ResumeOn
{
    QThread *Thread;

    bool await_ready() const noexcept { return QThread::currentThread() == Thread; }
    void await_suspend(std::coroutine_handle<> handle) const
    {
        PostToThread(Thread, [handle] { handle.resume(); });
    }
    void await_resume() const noexcept { }
};
static_assert(std::is_trivially_destructible_v<ResumeOn>);

} // namespace Qv::Platform::Async
