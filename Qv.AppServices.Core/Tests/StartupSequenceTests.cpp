#include <Qv.AppServices.Core/StartupSequence.h>
#include <Qv.Infrastructure/StartupDataGate.h>
#include <Qv.Platform/Exceptions.h>
#include <Qv.TestSupport/AsyncTest.h>
#include <Qv.TestSupport/CapturingLogSink.h>
#include <Qv.TestSupport/FakeClock.h>

#include <QDeadlineTimer>
#include <QSignalSpy>
#include <QThreadPool>

#include <gmock/gmock.h>

#include <atomic>
#include <future>
#include <thread>

using namespace Qv::AppServices::Core;
using namespace Qv::Infrastructure;
using namespace Qv::Platform;
using namespace Qv::TestSupport;
using namespace std::chrono_literals;
using testing::ElementsAre;

namespace {

// One scripted step: how long it takes on the fake clock and whether it fails, each start and
// end written to a shared trace.
struct Script
{
    std::chrono::milliseconds Duration = 0ms;
    bool Fails = false;
    bool FailsAtOnce = false;
};

class Startup : public testing::Test
{
protected:
    // Steps left running by a sequence that ended early finish before the fixture goes.
    void TearDown() override
    {
        while (m_Clock->AdvanceToNextDue()) { }
    }

    std::function<QCoro::Task<void>()> StepOf(const QString &name, Script script)
    {
        return [this, name, script]() -> QCoro::Task<void> {
            if (script.FailsAtOnce) {
                m_Trace << name + QStringLiteral(" failed at once");
                throw IOError(name + QStringLiteral(" failed"));
            }
            return Timed(this, name, script);
        };
    }

    static QCoro::Task<void> Timed(Startup *self, QString name, Script script)
    {
        self->m_Trace << name + QStringLiteral(" start");
        auto wait = self->m_Clock->Delay(script.Duration);
        co_await std::move(wait);
        self->m_Trace << name + QStringLiteral(" end");
        if (script.Fails)
            throw IOError(name + QStringLiteral(" failed"));
    }

    StartupWork Work(Script load, std::optional<Script> permitted, Script update)
    {
        StartupWork work;
        work.LoadData = StepOf(QStringLiteral("load"), load);
        work.Settle = [this] {
            m_Trace << QStringLiteral("settle");
        };
        if (permitted)
            work.PermittedWork = StepOf(QStringLiteral("permitted"), *permitted);
        work.SurfaceUpdateStatus = StepOf(QStringLiteral("update"), update);
        work.ReportFailure = [this](std::exception_ptr error) -> QCoro::Task<void> {
            return Report(this, MessageOf(error));
        };
        return work;
    }

    // A report holds its dialog open for a while, so that overlapping reports would show.
    static QCoro::Task<void> Report(Startup *self, QString message)
    {
        self->m_Trace << QStringLiteral("report: ") + message;
        auto wait = self->m_Clock->Delay(50ms);
        co_await std::move(wait);
        self->m_Trace << QStringLiteral("report closed");
    }

    bool Run(StartupWork work)
    {
        StartupSequence sequence(m_Log.Logger, 30s, m_Clock);
        return RunUntilDone(sequence.RunAsync(std::move(work)), m_Clock.get());
    }

    std::shared_ptr<FakeClock> m_Clock = std::make_shared<FakeClock>();
    CapturingLogger m_Log;
    QStringList m_Trace;
};

} // namespace

TEST_F(Startup, LoadAndUpdateRunSideBySideAndPermittedWorkWaitsForTheLoad)
{
    EXPECT_TRUE(Run(Work({100ms}, Script{10ms}, {500ms})));
    EXPECT_EQ(m_Trace, (QStringList{"load start", "update start", "load end", "settle",
                                    "permitted start", "permitted end", "update end"}));
    EXPECT_EQ(m_Clock->Elapsed(), 500ms);
}

TEST_F(Startup, AFailedLoadStillSettlesIsReportedAndLetsThePermittedWorkRun)
{
    EXPECT_TRUE(Run(Work({0ms, false, true}, Script{10ms}, {5ms})));
    // The update ends while the report is still open.
    EXPECT_EQ(m_Trace,
              (QStringList{"load failed at once", "settle", "update start", "report: load failed",
                           "update end", "report closed", "permitted start", "permitted end"}));
}

TEST_F(Startup, ThreeFailuresAreReportedOneAfterAnotherInStepOrder)
{
    // The update fails first, yet its report comes last.
    EXPECT_TRUE(Run(Work({100ms, true}, Script{10ms, true}, {1ms, true})));
    EXPECT_EQ(m_Trace, (QStringList{"load start", "update start", "update end", "load end",
                                    "settle", "report: load failed", "report closed",
                                    "permitted start", "permitted end", "report: permitted failed",
                                    "report closed", "report: update failed", "report closed"}));
}

TEST_F(Startup, WithoutPermittedWorkTheLoadReportLeadsStraightToTheUpdate)
{
    EXPECT_TRUE(Run(Work({10ms, true}, std::nullopt, {100ms, true})));
    EXPECT_EQ(m_Trace, (QStringList{"load start", "update start", "load end", "settle",
                                    "report: load failed", "report closed", "update end",
                                    "report: update failed", "report closed"}));
}

TEST_F(Startup, ASlowLoadIsWaitedForAndLeavesAWarning)
{
    EXPECT_TRUE(Run(Work({45s}, Script{1ms}, {1ms})));
    EXPECT_EQ(m_Trace.indexOf(QStringLiteral("permitted start")),
              m_Trace.indexOf(QStringLiteral("settle")) + 1);
    EXPECT_EQ(m_Log.Sink->Messages(),
              QStringList{"The start-up data load is taking longer than 30 s"});
    m_Log.Sink->Clear();
    EXPECT_TRUE(Run(Work({1s}, Script{1ms}, {1ms})));
    EXPECT_TRUE(m_Log.Sink->Messages().isEmpty());
}

TEST_F(Startup, AFailingReportEndsTheSequenceAndTheApplication)
{
    StartupWork work = Work({0ms, false, true}, Script{10ms}, {10ms});
    work.ReportFailure = [](std::exception_ptr) -> QCoro::Task<void> {
        throw InvalidOperationError(QStringLiteral("no dialog"));
    };
    StartupSequence sequence({}, 30s, m_Clock);
    QStringList outcome;
    const auto init = [&]() -> QCoro::Task<bool> {
        return sequence.RunAsync(work);
    };
    const auto report = [&](std::exception_ptr e) -> QCoro::Task<void> {
        outcome << QStringLiteral("reported: ") + MessageOf(e);
        co_return;
    };
    RunUntilDone(StartupSequence::ShutDownUnlessPermittedAsync(
                     init, report, [&] { outcome << QStringLiteral("shut down"); }),
                 m_Clock.get());
    EXPECT_EQ(outcome, (QStringList{"reported: no dialog", "shut down"}));
}

TEST(ShutDownUnlessPermitted, RunsTheShutDownUnlessTheInitialisationGaveTrue)
{
    struct Case
    {
        const char *name;
        std::optional<bool> result; // nullopt: the initialisation fails
        bool reportFails;
        QStringList expected;
        bool throws;
    };
    const Case cases[] = {
        {"permitted", true, false, {}, false},
        {"not permitted", false, false, {"shut down"}, false},
        {"failed", std::nullopt, false, {"report", "shut down"}, false},
        {"failed, report failed too", std::nullopt, true, {"report", "shut down"}, true},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        QStringList trace;
        const auto init = [&]() -> QCoro::Task<bool> {
            if (!c.result)
                throw IOError(QStringLiteral("init"));
            co_return *c.result;
        };
        const auto report = [&](std::exception_ptr) -> QCoro::Task<void> {
            trace << QStringLiteral("report");
            if (c.reportFails)
                throw IOError(QStringLiteral("report"));
            co_return;
        };
        TaskProbe<void> run(StartupSequence::ShutDownUnlessPermittedAsync(
            init, report, [&] { trace << QStringLiteral("shut down"); }));
        run.Settle();
        EXPECT_EQ(trace, c.expected);
        EXPECT_EQ(run.Failed(), c.throws);
    }
}

TEST(StartupSequenceArguments, RequiredStepsMustBeGiven)
{
    StartupSequence sequence;
    StartupWork work;
    EXPECT_THAT([&] { RunUntilDone(sequence.RunAsync(work)); },
                testing::Throws<ArgumentNullError>(testing::Property(
                    &ArgumentError::ParamName, testing::Eq(QStringLiteral("LoadData")))));
}

TEST(StartupDataGate, OpensOnceAndResumesWaitersLaterNeverInsideOpen)
{
    StartupDataGate gate;
    QSignalSpy opened(&gate, &StartupDataGate::IsOpenChanged);
    int resumed = 0;
    TaskProbe<void> waiter([](StartupDataGate &g, int &count) -> QCoro::Task<void> {
        auto opening = g.Opened();
        co_await std::move(opening);
        ++count;
    }(gate, resumed));
    EXPECT_FALSE(gate.IsOpen());
    gate.Open();
    gate.Open();
    EXPECT_TRUE(gate.IsOpen());
    EXPECT_EQ(resumed, 0);
    waiter.Wait();
    ProcessPendingEvents();
    EXPECT_EQ(resumed, 1);
    EXPECT_EQ(opened.count(), 1);

    // Once open, a new waiter goes straight through.
    TaskProbe<void> late(gate.Opened());
    EXPECT_TRUE(late.IsDone());
}

TEST(StartupDataGate, DestroyedUnopenedItCancelsItsWaitersAtOnce)
{
    auto gate = std::make_unique<StartupDataGate>();
    auto held = std::make_shared<int>(0);
    std::weak_ptr<int> watch = held;
    // The waiter holds no share in the gate; the counter lives in its frame.
    auto opened = gate->Opened();
    TaskProbe<void> waiter(
        [](QCoro::Task<void> opening, std::shared_ptr<int>) -> QCoro::Task<void> {
            co_await std::move(opening);
        }(std::move(opened), std::move(held)));

    // No event is processed: the event loop of a closing program may never turn again.
    gate.reset();
    ASSERT_TRUE(waiter.IsDone());
    EXPECT_THROW(waiter.Result(), OperationCanceledError);
    EXPECT_TRUE(watch.expired()) << "the waiting frame was not freed";
}

namespace {

QCoro::Task<void> AwaitGate(StartupDataGate &gate, std::atomic<QThread *> &resumedOn)
{
    auto opening = gate.Opened();
    co_await std::move(opening);
    resumedOn = QThread::currentThread();
}

} // namespace

TEST(StartupDataGate, WaitersOnThreadsWithoutALoopResumeOnTheGatesThreadAfterOpen)
{
    // A pool thread has an event dispatcher but never runs it; a thread of its own has none.
    QThreadPool pool;
    std::thread own;
    struct Case
    {
        const char *name;
        std::function<void(std::function<void()>)> start;
        std::function<void()> finish;
    };
    const Case cases[] = {
        {"pool thread", [&](std::function<void()> body) { pool.start(std::move(body)); },
         [&] {
             pool.waitForDone();
         }},
        {"thread of its own", [&](std::function<void()> body) { own = std::thread(body); },
         [&] {
             own.join();
         }},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        StartupDataGate gate;
        std::atomic<QThread *> resumedOn = nullptr;
        std::promise<void> waiting;
        std::promise<void> release;
        c.start([&] {
            AwaitGate(gate, resumedOn);
            waiting.set_value();
            // The thread lives on while the gate opens, as a worker would.
            release.get_future().wait();
        });
        waiting.get_future().wait();
        gate.Open();
        EXPECT_EQ(resumedOn.load(), nullptr) << "resumed inside Open()";
        release.set_value();
        c.finish();
        QDeadlineTimer deadline(5000);
        while (!resumedOn && !deadline.hasExpired())
            ProcessPendingEvents();
        EXPECT_EQ(resumedOn.load(), gate.thread());
    }
}
