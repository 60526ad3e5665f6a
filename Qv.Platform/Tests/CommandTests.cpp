#include <Qv.Platform/Async.h>
#include <Qv.Platform/Command.h>
#include <Qv.Platform/Exceptions.h>
#include <Qv.TestSupport/AsyncTest.h>
#include <Qv.TestSupport/FakeClock.h>

#include <QSignalSpy>

#include <gmock/gmock.h>

using namespace Qv::Platform;
using namespace Qv::TestSupport;
using namespace std::chrono_literals;

TEST(Command, RunsOnlyWhileItCanExecuteAndPassesTheParameter)
{
    bool allowed = false;
    QVariantList seen;
    Command command([&](const QVariant &p) { seen.push_back(p); },
                    [&](const QVariant &p) { return allowed && p.toInt() > 0; });

    command.Execute(5);
    EXPECT_TRUE(seen.isEmpty());
    allowed = true;
    EXPECT_FALSE(command.CanExecute(0));
    command.Execute(0);
    command.Execute(7);
    EXPECT_EQ(seen, QVariantList{7});
}

TEST(Command, NotifyCanExecuteChangedReachesListeners)
{
    Command command([](const QVariant &) {});
    QSignalSpy spy(&command, &ICommand::CanExecuteChanged);
    command.NotifyCanExecuteChanged();
    EXPECT_EQ(spy.count(), 1);
}

TEST(Command, RejectsAMissingFunction)
{
    EXPECT_THROW(Command({}), ArgumentNullError);
    EXPECT_THROW(AsyncCommand({}), ArgumentNullError);
}

namespace {

QCoro::Task<void> Work(FakeClock &clock, int &runs, bool fail)
{
    ++runs;
    co_await clock.Delay(100ms);
    if (fail)
        throw IOError(QStringLiteral("disk gone"));
}

} // namespace

TEST(AsyncCommand, RefusesASecondRunWhileOneIsGoingAndIsUnavailableMeanwhile)
{
    FakeClock clock;
    int runs = 0;
    AsyncCommand command([&](QVariant) { return Work(clock, runs, false); });
    QSignalSpy availability(&command, &ICommand::CanExecuteChanged);

    command.Execute();
    EXPECT_TRUE(command.IsRunning());
    EXPECT_FALSE(command.CanExecute());
    command.Execute();
    TaskProbe<void> second(command.ExecuteAsync());
    EXPECT_TRUE(second.IsDone()) << "a refused run completes at once";
    EXPECT_EQ(runs, 1);

    clock.Advance(100ms);
    EXPECT_FALSE(command.IsRunning());
    EXPECT_TRUE(command.CanExecute());
    EXPECT_EQ(availability.count(), 2) << "once when it starts, once when it ends";

    command.Execute();
    EXPECT_EQ(runs, 2);
    clock.Advance(100ms);
}

TEST(AsyncCommand, CanExecuteFunctionStillApplies)
{
    FakeClock clock;
    int runs = 0;
    AsyncCommand command([&](QVariant) { return Work(clock, runs, false); },
                         [](const QVariant &p) { return p.isValid(); });
    EXPECT_FALSE(command.CanExecute());
    command.Execute();
    EXPECT_EQ(runs, 0);
    EXPECT_TRUE(command.CanExecute(1));
}

TEST(AsyncCommand, AFailedRunEndsTheRunningStateAndReachesItsReceiver)
{
    FakeClock clock;
    int runs = 0;
    AsyncCommand command([&](QVariant) { return Work(clock, runs, true); });

    TaskProbe<void> awaited(command.ExecuteAsync());
    clock.Advance(100ms);
    ASSERT_TRUE(awaited.Failed());
    EXPECT_THROW(awaited.Result(), IOError);
    EXPECT_FALSE(command.IsRunning());

    QStringList unobserved;
    Async::SetUnobservedTaskExceptionHandler(
        [&](std::exception_ptr e) { unobserved.push_back(MessageOf(e)); });
    command.Execute();
    clock.Advance(100ms);
    Async::SetUnobservedTaskExceptionHandler({});
    EXPECT_EQ(unobserved, QStringList{QStringLiteral("disk gone")});
    EXPECT_TRUE(command.CanExecute());
}
