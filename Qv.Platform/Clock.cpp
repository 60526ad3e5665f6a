#include "Clock.h"

#include "Async.h"
#include "Exceptions.h"
#include "InterruptibleSleep.h"

#include <QThread>
#include <QTimer>

#include <atomic>
#include <coroutine>
#include <memory>
#include <optional>

namespace Qv::Platform {

namespace {

// One pending wait on a QTimer; whichever of the timer and the stop request comes first wins.
// Awaiters only hold a pointer to it, so a copy of the awaiter is harmless.
struct TimerWait
{
    std::coroutine_handle<> Handle;
    QTimer *Timer = nullptr;
    QThread *Thread = nullptr;
    std::atomic<bool> Finished{false};
    // Set once the wait is fully in place; a stop request before that is delivered later.
    std::atomic<bool> Armed{false};
    bool Canceled = false;
    std::unique_ptr<std::stop_callback<std::function<void()>>> StopCallback;

    ~TimerWait()
    {
        // A frame destroyed while waiting never finished its timer, which is then not the
        // sender of a signal being delivered.
        if (!Timer || Finished)
            return;
        if (QThread::currentThread() == Thread)
            delete Timer;
        else
            Timer->deleteLater();
    }

    void Finish(bool canceled)
    {
        if (Finished.exchange(true))
            return;
        Canceled = canceled;
        Timer->stop();
        // The timer may be the sender of the signal being delivered right now; a stop request
        // comes from elsewhere and may be the last turn the thread's event loop ever takes.
        if (canceled)
            delete Timer;
        else
            Timer->deleteLater();
        Timer = nullptr;
        Handle.resume();
    }
};

class TimerAwaiter
{
public:
    TimerAwaiter(std::chrono::milliseconds span, std::stop_token token)
        : m_Span(span)
        , m_Token(std::move(token))
        , m_Wait(std::make_shared<TimerWait>())
    { }

    bool await_ready() const noexcept { return m_Token.stop_requested(); }

    void await_suspend(std::coroutine_handle<> handle)
    {
        m_Wait->Handle = handle;
        m_Wait->Thread = QThread::currentThread();
        m_Wait->Timer = new QTimer();
        m_Wait->Timer->setSingleShot(true);
        m_Wait->Timer->setTimerType(Qt::PreciseTimer);
        std::weak_ptr<TimerWait> weak = m_Wait;
        QObject::connect(m_Wait->Timer, &QTimer::timeout, m_Wait->Timer, [weak] {
            if (auto wait = weak.lock())
                wait->Finish(false);
        });
        m_Wait->Timer->start(m_Span);
        if (m_Token.stop_possible()) {
            // A stop on the waiting thread (an owner being destroyed, say) resumes the waiter
            // at once: its event loop may never turn again to deliver a posted resumption.
            m_Wait->StopCallback = std::make_unique<std::stop_callback<std::function<void()>>>(
                m_Token, std::function<void()>([weak, thread = m_Wait->Thread] {
                    auto wait = weak.lock();
                    if (!wait)
                        return;
                    if (wait->Armed && QThread::currentThread() == thread) {
                        wait->Finish(true);
                        return;
                    }
                    Async::PostToThread(thread, [weak] {
                        if (auto later = weak.lock())
                            later->Finish(true);
                    });
                }));
        }
        m_Wait->Armed = true;
    }

    void await_resume()
    {
        if (!m_Wait->Handle || m_Wait->Canceled)
            throw OperationCanceledError();
    }

private:
    std::chrono::milliseconds m_Span;
    std::stop_token m_Token;
    std::shared_ptr<TimerWait> m_Wait;
};

struct DisarmableCancel
{
    static QCoro::Task<void> Run(IClock &clock, std::stop_source target,
                                 std::chrono::milliseconds span, std::stop_token disarm)
    {
        try {
            auto wait = clock.Delay(span, std::move(disarm));
            co_await std::move(wait);
        } catch (const OperationCanceledError &) {
            co_return;
        }
        target.request_stop();
    }
};

} // namespace

QCoro::Task<void> SystemClock::Delay(std::chrono::milliseconds span, std::stop_token token)
{
    // A pool thread has no event loop to fire a timer: it sleeps, woken early by a stop request.
    if (!Async::CurrentThreadRunsEventLoop()) {
        if (!Platform::SleepFor(span, token))
            throw OperationCanceledError();
        co_return;
    }
    TimerAwaiter awaiter(span, std::move(token));
    co_await awaiter;
}

bool SystemClock::SleepFor(std::chrono::milliseconds span, std::stop_token token)
{
    return Platform::SleepFor(span, token);
}

std::shared_ptr<IClock> SystemClock::Instance()
{
    static const std::shared_ptr<IClock> instance = std::make_shared<SystemClock>();
    return instance;
}

CancellationTimer::CancellationTimer(IClock &clock, std::stop_source target,
                                     std::chrono::milliseconds span)
{
    Async::FireAndForget(
        DisarmableCancel::Run(clock, std::move(target), span, m_Disarm.get_token()));
}

CancellationTimer::~CancellationTimer()
{
    m_Disarm.request_stop();
}

} // namespace Qv::Platform
