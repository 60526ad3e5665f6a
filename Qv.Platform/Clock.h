#pragma once

#include <QCoro/QCoroTask>

#include <QDateTime>

#include <chrono>
#include <memory>
#include <stop_token>

namespace Qv::Platform {

// The time source of every timed rule (pauses between retries, time-outs, status-line resets),
// injected so that tests can run them on a fake clock.
class IClock
{
public:
    using TimePoint = std::chrono::steady_clock::time_point;

    virtual ~IClock() = default;
    // Monotonic time, for measuring spans.
    virtual TimePoint Now() const = 0;
    // Wall-clock time in UTC.
    virtual QDateTime UtcNow() const = 0;
    // Completes after the span; fails with OperationCanceledError as soon as the token is
    // stopped (also when it already is). Resumes on the awaiting thread's event loop.
    virtual QCoro::Task<void> Delay(std::chrono::milliseconds span, std::stop_token token = {}) = 0;
    // Blocks the calling thread for the span, or until the token is stopped; false when stopped
    // (also when it already was). For worker threads, never the UI thread.
    virtual bool SleepFor(std::chrono::milliseconds span, std::stop_token token = {}) = 0;
};

// The real clock: steady_clock, QDateTime and QTimer.
class SystemClock final : public IClock
{
public:
    TimePoint Now() const override { return std::chrono::steady_clock::now(); }
    QDateTime UtcNow() const override { return QDateTime::currentDateTimeUtc(); }
    QCoro::Task<void> Delay(std::chrono::milliseconds span, std::stop_token token = {}) override;
    bool SleepFor(std::chrono::milliseconds span, std::stop_token token = {}) override;

    // The process's shared instance.
    static std::shared_ptr<IClock> Instance();
};

// Stops a source after a span measured by a clock, unless disarmed first. Destroying the timer
// disarms it.
class CancellationTimer
{
public:
    CancellationTimer(IClock &clock, std::stop_source target, std::chrono::milliseconds span);
    ~CancellationTimer();
    CancellationTimer(const CancellationTimer &) = delete;
    CancellationTimer &operator=(const CancellationTimer &) = delete;

private:
    std::stop_source m_Disarm;
};

} // namespace Qv::Platform
