#include <Qv.AppServices.Core/ActivityReportingService.h>
#include <Qv.Platform/Async.h>
#include <Qv.TestSupport/AsyncTest.h>
#include <Qv.TestSupport/FakeClock.h>

#include <QSignalSpy>
#include <QThread>

#include <gmock/gmock.h>

using namespace Qv::AppServices::Core;
using namespace Qv::TestSupport;
using namespace std::chrono_literals;

class ActivityReporting : public testing::Test
{
protected:
    std::shared_ptr<FakeClock> m_Clock = std::make_shared<FakeClock>();
    ActivityReportingService m_Service{m_Clock};
};

TEST_F(ActivityReporting, StartsReadyAndIdle)
{
    EXPECT_EQ(m_Service.ActivityText(), QStringLiteral("Ready"));
    EXPECT_TRUE(m_Service.IsIdle());
}

TEST_F(ActivityReporting, ALaterTransientMessageKeepsTheEarlierResetFromWipingIt)
{
    TaskProbe<void> first(m_Service.TransientMessage(QStringLiteral("Study Created")));
    m_Clock->Advance(1000ms);
    TaskProbe<void> second(m_Service.TransientMessage(QStringLiteral("Study Deleted")));

    m_Clock->Advance(500ms);
    EXPECT_TRUE(first.IsDone());
    EXPECT_EQ(m_Service.ActivityText(), QStringLiteral("Study Deleted"));

    m_Clock->Advance(999ms);
    EXPECT_EQ(m_Service.ActivityText(), QStringLiteral("Study Deleted"));
    m_Clock->Advance(1ms);
    EXPECT_TRUE(second.IsDone());
    EXPECT_EQ(m_Service.ActivityText(), QStringLiteral("Ready"));
}

TEST_F(ActivityReporting, AnOperationStartedAfterAnIdleStateStaysStanding)
{
    TaskProbe<void> idle(m_Service.SetIdleState(QStringLiteral("Export Complete")));
    EXPECT_TRUE(m_Service.IsIdle());
    m_Clock->Advance(700ms);
    m_Service.ActivityUnderway(QStringLiteral("Saving Workspace"));
    m_Clock->Advance(800ms);

    EXPECT_TRUE(idle.IsDone());
    EXPECT_EQ(m_Service.ActivityText(), QStringLiteral("Saving Workspace"));
    EXPECT_FALSE(m_Service.IsIdle());
}

TEST_F(ActivityReporting, IdleStateAndTransientMessageReturnToReadyAfterTheirPause)
{
    struct Case
    {
        const char *Name;
        bool Idle;
    };
    for (const Case &c : {Case{"idle state", true}, Case{"transient message", false}}) {
        SCOPED_TRACE(c.Name);
        m_Service.ActivityUnderway(QStringLiteral("Loading Workspace"));
        TaskProbe<void> probe(c.Idle
                                  ? m_Service.SetIdleState(QStringLiteral("Load Complete"))
                                  : m_Service.TransientMessage(QStringLiteral("Records Copied")));
        m_Clock->Advance(1499ms);
        EXPECT_NE(m_Service.ActivityText(), QStringLiteral("Ready"));
        m_Clock->Advance(1ms);
        EXPECT_TRUE(probe.IsDone());
        EXPECT_EQ(m_Service.ActivityText(), QStringLiteral("Ready"));
        // A transient message never touches the idle flag.
        EXPECT_EQ(m_Service.IsIdle(), c.Idle);
    }
}

TEST_F(ActivityReporting, ChangeSignalsArePostedNotSentAndOnlyForRealChanges)
{
    QSignalSpy text(&m_Service, &IActivityReportingService::ActivityTextChanged);
    QSignalSpy idle(&m_Service, &IActivityReportingService::IsIdleChanged);

    m_Service.SetActivityText(QStringLiteral("Ready"));
    m_Service.SetIsIdle(true);
    m_Service.SetActivityText(QStringLiteral("Working"));
    EXPECT_EQ(text.count(), 0) << "nothing is raised inside the call";
    ProcessPendingEvents();
    EXPECT_EQ(text.count(), 1);
    EXPECT_EQ(idle.count(), 0);

    // ActivityUnderway raises both, even for an unchanged value.
    m_Service.ActivityUnderway(QStringLiteral("Working"));
    m_Service.ActivityUnderway(QStringLiteral("Working"));
    ProcessPendingEvents();
    EXPECT_EQ(text.count(), 3);
    EXPECT_EQ(idle.count(), 2);
}

TEST_F(ActivityReporting, ACallFromAnotherThreadNotifiesOnTheServicesThread)
{
    QThread *uiThread = QThread::currentThread();
    QThread *seenOn = nullptr;
    QObject::connect(
        &m_Service, &IActivityReportingService::ActivityTextChanged, &m_Service,
        [&] { seenOn = QThread::currentThread(); }, Qt::DirectConnection);
    std::unique_ptr<QThread> worker(
        QThread::create([&] { m_Service.ActivityUnderway(QStringLiteral("Exporting")); }));
    worker->start();
    worker->wait();
    EXPECT_EQ(m_Service.ActivityText(), QStringLiteral("Exporting"));
    ProcessPendingEvents();
    EXPECT_EQ(seenOn, uiThread);
}

TEST_F(ActivityReporting, AResetRequestedFromAWorkerThreadRunsOnTheServicesThread)
{
    std::unique_ptr<QThread> worker(QThread::create(
        [&] { Qv::Platform::Async::FireAndForget(m_Service.SetIdleState("Export Complete")); }));
    worker->start();
    worker->wait();
    EXPECT_EQ(m_Clock->PendingDelays(), 0) << "the pause has not started on the worker";
    ProcessPendingEvents();
    EXPECT_EQ(m_Clock->PendingDelays(), 1);
    m_Clock->Advance(1500ms);
    EXPECT_EQ(m_Service.ActivityText(), QStringLiteral("Ready"));
}

TEST(ActivityReportingLifetime, DestroyingTheServiceEndsItsPendingPausesAtOnce)
{
    struct Case
    {
        const char *Name;
        std::shared_ptr<Qv::Platform::IClock> Clock;
    };
    for (const Case &c : {Case{"fake clock", std::make_shared<FakeClock>()},
                          Case{"system clock", Qv::Platform::SystemClock::Instance()}}) {
        SCOPED_TRACE(c.Name);
        auto service = std::make_unique<ActivityReportingService>(c.Clock);
        TaskProbe<void> transient(service->TransientMessage(QStringLiteral("Study Created")));
        TaskProbe<void> idle(service->SetIdleState(QStringLiteral("Export Complete")));
        ASSERT_FALSE(transient.IsDone());

        // No event is processed: the waiting frames must end inside the destruction, quietly,
        // and without reaching into the service.
        service.reset();
        for (const auto *probe : {&transient, &idle}) {
            EXPECT_TRUE(probe->IsDone());
            EXPECT_FALSE(probe->Failed());
        }
        if (auto fake = std::dynamic_pointer_cast<FakeClock>(c.Clock)) {
            EXPECT_EQ(fake->PendingDelays(), 0);
        }
    }
}
