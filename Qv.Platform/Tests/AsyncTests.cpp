#include <Qv.Platform/Async.h>
#include <Qv.Platform/AsyncMutex.h>
#include <Qv.Platform/Clock.h>
#include <Qv.Platform/Exceptions.h>
#include <Qv.TestSupport/AsyncTest.h>
#include <Qv.TestSupport/FakeClock.h>
#include <Qv.TestSupport/QtPrinters.h>

#include <QCoreApplication>
#include <QThread>

#include <gmock/gmock.h>

#include <string>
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
