#include "Async.h"

#include "Exceptions.h"

#include <QAbstractEventDispatcher>
#include <QCoreApplication>
#include <QDebug>
#include <QMetaObject>
#include <QTimer>

#include <mutex>

namespace Qv::Platform::Async {

namespace {

std::mutex s_HandlerLock;
UnobservedTaskExceptionHandler s_Handler;

QCoro::Task<void> Observe(QCoro::Task<void> task)
{
    try {
        co_await std::move(task);
    } catch (...) {
        RaiseUnobservedTaskException(std::current_exception());
    }
}

} // namespace

void SetUnobservedTaskExceptionHandler(UnobservedTaskExceptionHandler handler)
{
    std::lock_guard lock(s_HandlerLock);
    s_Handler = std::move(handler);
}

void RaiseUnobservedTaskException(std::exception_ptr error) noexcept
{
    UnobservedTaskExceptionHandler handler;
    {
        std::lock_guard lock(s_HandlerLock);
        handler = s_Handler;
    }
    try {
        if (handler)
            handler(error);
        else
            qWarning("Unobserved task exception: %s", qPrintable(FullTextOf(error)));
    } catch (...) {
        // The last resort has nowhere further to go.
    }
}

void FireAndForget(QCoro::Task<void> &&task)
{
    // The wrapper's frame outlives its Task object and frees itself when it finishes.
    Observe(std::move(task));
}

QCoro::Task<void> WhenAll(std::vector<QCoro::Task<void>> tasks)
{
    std::exception_ptr first;
    for (auto &task : tasks) {
        try {
            co_await std::move(task);
        } catch (...) {
            if (!first)
                first = std::current_exception();
        }
    }
    if (first)
        std::rethrow_exception(first);
}

void PostToThread(QThread *thread, std::function<void()> fn)
{
    QAbstractEventDispatcher *dispatcher
        = thread ? QAbstractEventDispatcher::instance(thread) : nullptr;
    if (!dispatcher) {
        fn();
        return;
    }
    QMetaObject::invokeMethod(dispatcher, std::move(fn), Qt::QueuedConnection);
}

void ResumeAfterLoopTurn(std::coroutine_handle<> handle)
{
    if (!QAbstractEventDispatcher::instance(QThread::currentThread())) {
        handle.resume();
        return;
    }
    // A timer, not a posted call: a running GLib loop delivers its timers only once no posted
    // event is waiting, so work that resumes itself through posted calls would hold timers (and
    // with them repaints) back for all its turns. A zero timer comes after what is queued and
    // after the timers already due.
    auto *timer = new QTimer;
    timer->setSingleShot(true);
    QObject::connect(timer, &QTimer::timeout, [timer, handle] {
        timer->deleteLater();
        handle.resume();
    });
    timer->start(0);
}

bool CurrentThreadRunsEventLoop()
{
    QThread *const current = QThread::currentThread();
    if (const QCoreApplication *app = QCoreApplication::instance(); app && app->thread() == current)
        return true;
    return current->loopLevel() > 0;
}

} // namespace Qv::Platform::Async
