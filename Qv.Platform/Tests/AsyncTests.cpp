#include <Qv.Platform/Async.h>
#include <Qv.Platform/AsyncMutex.h>
#include <Qv.Platform/Clock.h>
#include <Qv.Platform/Exceptions.h>
#include <Qv.TestSupport/AsyncTest.h>
#include <Qv.TestSupport/FakeClock.h>
#include <Qv.TestSupport/QtPrinters.h>

#include <QAbstractEventDispatcher>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QThread>
#include <QThreadPool>
#include <QTimer>

#include <gmock/gmock.h>

#include <string>
#include <thread>
#include <vector>

using namespace Qv::Platform;
using namespace Qv::TestSupport;
using namespace std::chrono_literals;

namespace {

QCoro::Task<void> FailAfter(IClock &clock, std::chrono::milliseconds span)
{
    co_await clock.Delay(span);
    throw IOError(QStringLiteral("disk gone"));
}

QCoro::Task<void> Holder(AsyncMutex &mutex, IClock &clock, std::vector<std::string> &trace,
                         std::string name, std::chrono::milliseconds hold)
{
    auto lock = co_await mutex.LockAsync();
    trace.push_back(name + "+");
    co_await clock.Delay(hold);
    trace.push_back(name + "-");
}

// Yields `rounds` times, each time after a few milliseconds of work, and notes the heartbeat
// count at each resumption.
QCoro::Task<void> WorkInTurns(const int &beats, std::vector<int> &seen, int rounds,
                              QEventLoop &loop)
{
    for (int round = 0; round < rounds; ++round) {
        QElapsedTimer busy;
        busy.start();
        while (busy.elapsed() < 3) { }
        co_await Async::YieldToEventLoop();
        seen.push_back(beats);
    }
    loop.quit();
}

QCoro::Task<int> Answer(IClock &clock)
{
    co_await clock.Delay(5ms);
    co_return 42;
}

} // namespace

class UnobservedHandler : public testing::Test
{
protected:
    void SetUp() override
    {
        Async::SetUnobservedTaskExceptionHandler(
            [this](std::exception_ptr e) { m_Seen.push_back(MessageOf(e)); });
    }
    void TearDown() override { Async::SetUnobservedTaskExceptionHandler({}); }
    std::vector<QString> m_Seen;
};

TEST_F(UnobservedHandler, FireAndForgetHandsAnEscapingErrorToTheHandler)
{
    FakeClock clock;
    Async::FireAndForget(FailAfter(clock, 100ms));
    EXPECT_TRUE(m_Seen.empty());
    clock.Advance(100ms);
    EXPECT_EQ(m_Seen, std::vector<QString>{QStringLiteral("disk gone")});

    // A task that succeeds reports nothing.
    Async::FireAndForget(Answer(clock).then([](int) {}));
    clock.Advance(10ms);
    EXPECT_EQ(m_Seen.size(), 1u);
}

TEST(AsyncKit, AYieldLetsTheRunningLoopsTimersInBeforeTheCoroutineGoesOn)
{
    // A running loop (exec) may hold its timers back while posted events keep coming; a yield
    // must still give them their turn, or work done in turns holds the heartbeat, repaints and
    // input up for all its turns at once.
    QEventLoop loop;
    int beats = 0;
    QTimer heartbeat;
    heartbeat.setInterval(1);
    QObject::connect(&heartbeat, &QTimer::timeout, [&beats] { ++beats; });
    heartbeat.start();
    std::vector<int> seen;
    QTimer::singleShot(5, [&] { Async::FireAndForget(WorkInTurns(beats, seen, 6, loop)); });
    QTimer::singleShot(10000, &loop, &QEventLoop::quit);
    loop.exec();
    ASSERT_EQ(seen.size(), 6u);
    for (std::size_t i = 1; i < seen.size(); ++i)
        EXPECT_GT(seen[i], seen[i - 1]) << "no beat between turns " << i - 1 << " and " << i;
}

TEST(AsyncKit, WhenAllWaitsForEveryTaskAndFailsWithTheFirstErrorInOrder)
{
    FakeClock clock;
    std::vector<QCoro::Task<void>> tasks;
    tasks.push_back(clock.Delay(30ms));
    tasks.push_back(FailAfter(clock, 20ms));
    tasks.push_back([](IClock &c) -> QCoro::Task<void> {
        co_await c.Delay(10ms);
        throw FormatError(QStringLiteral("second"));
    }(clock));
    TaskProbe<void> all(Async::WhenAll(std::move(tasks)));
    clock.Advance(29ms);
    EXPECT_FALSE(all.IsDone());
    clock.Advance(1ms);
    ASSERT_TRUE(all.IsDone());
    EXPECT_THROW(all.Result(), IOError);
}

TEST(AsyncKit, MutexLetsWaitersInStrictlyInArrivalOrder)
{
    FakeClock clock;
    AsyncMutex mutex;
    std::vector<std::string> trace;
    TaskProbe<void> a(Holder(mutex, clock, trace, "a", 50ms));
    TaskProbe<void> b(Holder(mutex, clock, trace, "b", 10ms));
    TaskProbe<void> c(Holder(mutex, clock, trace, "c", 10ms));
    EXPECT_TRUE(mutex.IsLocked());
    EXPECT_FALSE(mutex.TryLock().OwnsLock());
    c.Wait(&clock);
    EXPECT_EQ(trace, (std::vector<std::string>{"a+", "a-", "b+", "b-", "c+", "c-"}));
    EXPECT_FALSE(mutex.IsLocked());
    EXPECT_TRUE(mutex.TryLock().OwnsLock());
}

TEST(AsyncKit, MutexResumesTheNextWaiterLaterNotInsideTheRelease)
{
    AsyncMutex mutex;
    auto first = mutex.TryLock();
    ASSERT_TRUE(first.OwnsLock());
    bool entered = false;
    TaskProbe<void> waiter([](AsyncMutex &m, bool &flag) -> QCoro::Task<void> {
        auto lock = co_await m.LockAsync();
        flag = true;
    }(mutex, entered));
    first.Release();
    EXPECT_FALSE(entered);
    waiter.Wait();
    EXPECT_TRUE(entered);
}

TEST(AsyncKit, SystemClockDelayCompletesAndHonoursItsStopToken)
{
    auto clock = SystemClock::Instance();
    EXPECT_NO_THROW(RunUntilDone(clock->Delay(1ms)));

    std::stop_source already;
    already.request_stop();
    EXPECT_THROW(RunUntilDone(clock->Delay(1ms, already.get_token())), OperationCanceledError);

    // A long delay ends as soon as its token stops, from another thread as well.
    std::stop_source source;
    TaskProbe<void> wait(clock->Delay(std::chrono::hours(1), source.get_token()));
    std::unique_ptr<QThread> stopper(QThread::create([&] { source.request_stop(); }));
    stopper->start();
    stopper->wait();
    EXPECT_THROW(wait.Wait(), OperationCanceledError);

    // Stopped on the waiting thread, the delay ends at once, without a turn of the event loop:
    // an owner stopping it as it is destroyed may be the loop's last work.
    std::stop_source here;
    TaskProbe<void> local(clock->Delay(std::chrono::hours(1), here.get_token()));
    here.request_stop();
    ASSERT_TRUE(local.IsDone());
    EXPECT_THROW(local.Result(), OperationCanceledError);
}

TEST(AsyncKit, OnlyAThreadInsideItsEventLoopCountsAsRunningOne)
{
    struct Seen
    {
        bool hasDispatcher = false;
        bool runsLoop = false;
    };
    // Asked on the thread itself, as the delays and the start-up gate ask.
    const auto ask = [] {
        return Seen{QAbstractEventDispatcher::instance() != nullptr,
                    Async::CurrentThreadRunsEventLoop()};
    };
    const auto onLoopingThread = [&] {
        Seen seen;
        QThread thread;
        QObject context;
        context.moveToThread(&thread);
        thread.start();
        QMetaObject::invokeMethod(
            &context, [&] { seen = ask(); }, Qt::BlockingQueuedConnection);
        thread.quit();
        thread.wait();
        return seen;
    };
    const auto onPoolThread = [&] {
        Seen seen;
        QThreadPool pool;
        pool.start([&] { seen = ask(); });
        pool.waitForDone();
        return seen;
    };
    const auto onThreadOfItsOwn = [&] {
        Seen seen;
        std::thread([&] { seen = ask(); }).join();
        return seen;
    };
    struct Case
    {
        const char *name;
        std::function<Seen()> run;
        bool runsLoop;
    };
    const Case cases[] = {
        {"the main thread", ask, true},
        {"a thread in its loop", onLoopingThread, true},
        {"a pool thread", onPoolThread, false},
        {"a thread of its own", onThreadOfItsOwn, false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const Seen seen = c.run();
        EXPECT_EQ(seen.runsLoop, c.runsLoop);
        if (std::string_view(c.name) == "a pool thread") {
            EXPECT_TRUE(seen.hasDispatcher) << "the point: a dispatcher that never runs";
        }
    }
}

TEST(AsyncKit, SystemClockDelaysPassAndStopOnAThreadWithoutALoop)
{
    auto clock = SystemClock::Instance();
    QThreadPool pool;
    auto passed = StartOnPool(pool, [&] { return clock->Delay(20ms); });
    ASSERT_EQ(passed.wait_for(10s), std::future_status::ready) << "the delay never ended";
    EXPECT_EQ(passed.get(), nullptr);

    std::stop_source source;
    auto stopped = StartOnPool(
        pool, [&] { return clock->Delay(std::chrono::hours(1), source.get_token()); });
    source.request_stop();
    ASSERT_EQ(stopped.wait_for(10s), std::future_status::ready) << "the stop was not heard";
    EXPECT_THROW(std::rethrow_exception(stopped.get()), OperationCanceledError);
}

TEST(AsyncKit, FakeClockOrdersDelaysAndRecordsThem)
{
    FakeClock clock;
    std::vector<int> order;
    auto waitThen = [](IClock &c, std::chrono::milliseconds d, std::vector<int> &out,
                       int tag) -> QCoro::Task<void> {
        co_await c.Delay(d);
        out.push_back(tag);
    };
    TaskProbe<void> late(waitThen(clock, 300ms, order, 3));
    TaskProbe<void> early(waitThen(clock, 100ms, order, 1));
    std::stop_source stop;
    TaskProbe<void> canceled(clock.Delay(200ms, stop.get_token()));
    stop.request_stop();
    EXPECT_TRUE(canceled.Failed());
    clock.Advance(250ms);
    EXPECT_EQ(order, std::vector<int>{1});
    clock.Advance(50ms);
    EXPECT_EQ(order, (std::vector<int>{1, 3}));
    EXPECT_EQ(clock.Elapsed(), 300ms);
    EXPECT_EQ(clock.RequestedDelays(),
              (std::vector<std::chrono::milliseconds>{300ms, 100ms, 200ms}));
}

TEST(AsyncKit, CancellationTimerStopsItsSourceUnlessDisarmed)
{
    FakeClock clock;
    std::stop_source fired;
    {
        CancellationTimer timer(clock, fired, 10s);
        clock.Advance(9999ms);
        EXPECT_FALSE(fired.stop_requested());
        clock.Advance(1ms);
        EXPECT_TRUE(fired.stop_requested());
    }
    std::stop_source disarmed;
    {
        CancellationTimer timer(clock, disarmed, 10s);
    }
    ProcessPendingEvents();
    clock.Advance(20s);
    EXPECT_FALSE(disarmed.stop_requested());
    EXPECT_EQ(clock.PendingDelays(), 0);
}

TEST(AsyncKit, RunUntilDoneReturnsTheValue)
{
    FakeClock clock;
    EXPECT_EQ(RunUntilDone(Answer(clock), &clock), 42);
}
