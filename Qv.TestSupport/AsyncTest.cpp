/*
 * Drives Qt's event loop by hand so that tests can wait for coroutines. Pump alternates checks of
 * its condition with rounds of event delivery and steps of the fake clock, while StartOnPool
 * launches a coroutine on a pool thread and reports its end through a future.
 */
#include "AsyncTest.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QEventLoop>

namespace Qv::TestSupport {

void ProcessPendingEvents()
{
    // Each round delivers what the previous one posted (a resumed coroutine posting the next).
    for (int round = 0; round < 20; ++round) {
        QCoreApplication::sendPostedEvents();
        // Deferred deletions are requested by type, since the general call can leave them queued.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::processEvents(QEventLoop::AllEvents);
    }
}

namespace {

QCoro::Task<void> Report(std::function<QCoro::Task<void>()> start,
                         std::shared_ptr<std::promise<std::exception_ptr>> outcome)
{
    try {
        // Calling start inside the try also sends an exception thrown before any task exists to
        // the future.
        auto task = start();
        co_await std::move(task);
        outcome->set_value(nullptr);
    } catch (...) {
        outcome->set_value(std::current_exception());
    }
}

} // namespace

std::future<std::exception_ptr> StartOnPool(QThreadPool &pool,
                                            std::function<QCoro::Task<void>()> start)
{
    auto outcome = std::make_shared<std::promise<std::exception_ptr>>();
    auto future = outcome->get_future();
    // Report takes both arguments by value, so its coroutine keeps them alive after this lambda
    // ends.
    pool.start([start = std::move(start), outcome] { Report(start, outcome); });
    return future;
}

namespace Internal {

bool Pump(const std::function<bool()> &done, FakeClock *clock, std::chrono::milliseconds limit)
{
    QDeadlineTimer deadline(limit);
    while (!done()) {
        if (deadline.hasExpired())
            return false;
        ProcessPendingEvents();
        // Checked again so that fake time does not advance once the condition holds.
        if (done())
            return true;
        if (clock && clock->PendingDelays() > 0) {
            clock->AdvanceToNextDue();
            continue;
        }
        QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents, 10);
    }
    return true;
}

} // namespace Internal

} // namespace Qv::TestSupport
