#include "EphemerisTestSupport.h"

#include <Qv.Platform/Exceptions.h>
#include <Qv.Platform/ThreadNames.h>
#include <Qv.SwissEphemeris/EphemerisFactory.h>
#include <Qv.SwissEphemeris/SwissEphemerisThreadPool.h>
#include <Qv.TestSupport/QtPrinters.h>

#include <QCoroFuture>
#include <QCoroTask>
#include <QThread>
#include <QThreadPool>

#include <gmock/gmock.h>

#include <atomic>
#include <latch>
#include <mutex>
#include <set>
#include <vector>

using namespace Qv::SwissEphemeris;
using namespace Qv::SwissEphemeris::Testing;
using Qv::Platform::InvalidDataError;
using Qv::Platform::InvalidOperationError;
using Qv::Platform::OperationCanceledError;
using Pool = SwissEphemerisThreadPool;
using testing::StrEq;
using testing::ThrowsMessage;

namespace {

class ThreadPool : public testing::Test
{
protected:
    void SetUp() override
    {
        InitializeWithStagedFiles();
        Pool::ForgetShutdownForTesting();
        Pool::SetStartupTimeout(std::chrono::milliseconds(200));
    }
    void TearDown() override
    {
        Pool::Shutdown();
        Pool::SetStartupTimeout(std::chrono::seconds(30));
    }
};

// A gate a work item waits at until the test opens it.
class Gate
{
public:
    void Open()
    {
        {
            std::lock_guard lock(m_Mutex);
            m_Open = true;
        }
        m_Changed.notify_all();
    }
    void Wait()
    {
        std::unique_lock lock(m_Mutex);
        m_Changed.wait(lock, [this] { return m_Open; });
    }

private:
    std::mutex m_Mutex;
    std::condition_variable m_Changed;
    bool m_Open = false;
};

std::vector<BodyPosition> MoonTrack(Ephemeris &eph, const Location &place)
{
    std::vector<BodyPosition> track;
    for (int i = 0; i < 400; ++i)
        track.push_back(eph.GetBodyPos(1, May1968 + i * 0.25, place));
    return track;
}

const Location Quito(QStringLiteral("Quito"), QStringLiteral("America/Guayaquil"), -0.18, -78.47,
                     9350);
const Location Tokyo(QStringLiteral("Tokyo"), QStringLiteral("Asia/Tokyo"), 35.68, 139.69, 130);

} // namespace

TEST(ThreadPoolSizes, DefaultCountIsProcessorsUpToEight)
{
    EXPECT_EQ(Pool::DefaultWorkerCount(16), 8);
    EXPECT_EQ(Pool::DefaultWorkerCount(8), 8);
    EXPECT_EQ(Pool::DefaultWorkerCount(3), 3);
    EXPECT_EQ(Pool::DefaultWorkerCount(0), 1);
}

TEST_F(ThreadPool, WorkersAreNamedAndSetUpBeforeTheyCalculate)
{
    EXPECT_FALSE(Pool::IsInitialized());
    QFuture<void> ready = Pool::InitializeAsync(3);
    EXPECT_TRUE(Pool::IsInitialized());
    ready.waitForFinished();
    EXPECT_EQ(Pool::WorkerNames(),
              (QStringList{"SwissEphemeris-Worker-0", "SwissEphemeris-Worker-1",
                           "SwissEphemeris-Worker-2"}));

    QString name;
    QString osName;
    double sunLongitude = 0;
    Pool::RunAsync([&] {
        name = QThread::currentThread()->objectName();
        osName = Qv::Platform::OperatingSystemThreadName();
        // The worker has the data path: no refusal here.
        sunLongitude = EphemerisFactory::Build(ZodiacSystem::Tropical, CoordinateOrigin::Geocentric,
                                               ReferencePlane::Ecliptic)
                           ->GetBodyPos(0, May1968, NewYork())
                           .Longitude();
    }).waitForFinished();
    EXPECT_TRUE(Pool::WorkerNames().contains(name)) << name.toStdString();
#if defined(Q_OS_LINUX)
    EXPECT_THAT(osName.toStdString(), testing::MatchesRegex("SwEph-Worker-[0-2]"));
#endif
    EXPECT_GT(sunLongitude, 0);
}

TEST_F(ThreadPool, CountsBelowOneStartOneWorker)
{
    for (int count : {0, -3}) {
        Pool::InitializeAsync(count).waitForFinished();
        EXPECT_EQ(Pool::WorkerNames(), QStringList{"SwissEphemeris-Worker-0"});
        Pool::Shutdown();
    }
    Pool::InitializeAsync().waitForFinished();
    EXPECT_EQ(Pool::WorkerNames().size(), Pool::DefaultWorkerCount());
}

TEST_F(ThreadPool, InitialisationMessages)
{
    Pool::InitializeAsync(1);
    EXPECT_THAT([] { Pool::InitializeAsync(1); },
                ThrowsMessage<InvalidOperationError>(
                    StrEq("SwissEphemerisThreadPool has already been initialized. Call "
                          "Shutdown() first to reinitialize.")));
    Pool::Shutdown();

    Ephemeris::ForgetDataPathForTesting();
    EXPECT_THAT([] { Pool::InitializeAsync(1); },
                ThrowsMessage<InvalidOperationError>(
                    StrEq("Ephemeris.Initialize() must be called before initializing "
                          "SwissEphemerisThreadPool.")));
    EXPECT_FALSE(Pool::IsInitialized());
}

TEST_F(ThreadPool, RunBeforeInitialisationTimesOut)
{
    bool ran = false;
    EXPECT_THAT([&] { Pool::RunAsync([&] { ran = true; }); },
                ThrowsMessage<InvalidOperationError>(
                    StrEq("SwissEphemerisThreadPool initialization timed out. Ensure "
                          "InitializeAsync() is called at startup.")));
    EXPECT_FALSE(ran);
}

TEST_F(ThreadPool, RunWaitsForAStartThatComesInTime)
{
    Pool::SetStartupTimeout(std::chrono::seconds(30));
    std::atomic<bool> ran = false;
    QFuture<void> queued;
    std::thread caller([&] { queued = Pool::RunAsync([&] { ran = true; }); });
    QThread::msleep(20); // let the caller start waiting (correctness does not depend on it)
    Pool::InitializeAsync(1);
    caller.join();
    queued.waitForFinished();
    EXPECT_TRUE(ran);
}

TEST_F(ThreadPool, AnItemCancelledBeforeItRunsEndsCancelledUnrun)
{
    Pool::InitializeAsync(1).waitForFinished();
    Gate gate;
    QFuture<void> blocker = Pool::RunAsync([&] { gate.Wait(); });
    std::stop_source source;
    bool ran = false;
    QFuture<void> cancelled = Pool::RunAsync([&] { ran = true; }, source.get_token());
    source.request_stop();
    gate.Open();
    blocker.waitForFinished();
    EXPECT_THROW(cancelled.waitForFinished(), OperationCanceledError);
    EXPECT_FALSE(ran);

    // A token stopped before queuing is refused at once.
    EXPECT_THROW(Pool::RunAsync([&] { ran = true; }, source.get_token()), OperationCanceledError);
    // Work that gives up by itself ends cancelled too.
    EXPECT_THROW(Pool::RunAsync([] { throw OperationCanceledError(); }).waitForFinished(),
                 OperationCanceledError);
    EXPECT_FALSE(ran);
}

TEST_F(ThreadPool, AFailingItemDoesNotStopTheNext)
{
    Pool::InitializeAsync(1).waitForFinished();
    QFuture<void> failing = Pool::RunAsync([] { throw InvalidDataError(QStringLiteral("bad")); });
    bool ran = false;
    QFuture<void> next = Pool::RunAsync([&] { ran = true; });
    EXPECT_THAT([&] { failing.waitForFinished(); }, ThrowsMessage<InvalidDataError>(StrEq("bad")));
    next.waitForFinished();
    EXPECT_TRUE(ran);
}

TEST_F(ThreadPool, ATopocentricPlaceDoesNotLeakIntoTheNextItem)
{
    Pool::InitializeAsync(1).waitForFinished();
    const auto topocentric = [] {
        return EphemerisFactory::Build(ZodiacSystem::Tropical, CoordinateOrigin::Topocentric,
                                       ReferencePlane::Ecliptic);
    };
    Pool::RunAsync([&] {
        auto eph = topocentric();
        eph->SetTopocentricLocation(Quito);
        eph->GetBodyPos(1, May1968, Quito);
    }).waitForFinished();
    // Same worker, no place set: the library refuses instead of using Quito.
    EXPECT_THROW(
        Pool::RunAsync([&] { topocentric()->GetBodyPos(1, May1968, Quito); }).waitForFinished(),
        Qv::Platform::Exception);
}

TEST_F(ThreadPool, ParallelTopocentricWorkersMatchSerialResults)
{
    // Serial results on this thread first.
    auto eph = EphemerisFactory::Build(ZodiacSystem::Tropical, CoordinateOrigin::Topocentric,
                                       ReferencePlane::Equatorial);
    eph->SetTopocentricLocation(Quito);
    const auto serialQuito = MoonTrack(*eph, Quito);
    eph->SetTopocentricLocation(Tokyo);
    const auto serialTokyo = MoonTrack(*eph, Tokyo);
    ASSERT_NE(serialQuito, serialTokyo);

    // Both items set their place, then wait for each other, so they calculate at the same time;
    // a library with process-wide state would mix the two places.
    Pool::InitializeAsync(2).waitForFinished();
    std::latch bothPlaced(2);
    std::vector<BodyPosition> parallelQuito, parallelTokyo;
    auto item = [&bothPlaced](const Location &place, std::vector<BodyPosition> &out) {
        return [&bothPlaced, &place, &out] {
            auto own = EphemerisFactory::Build(
                ZodiacSystem::Tropical, CoordinateOrigin::Topocentric, ReferencePlane::Equatorial);
            own->SetTopocentricLocation(place);
            bothPlaced.arrive_and_wait();
            out = MoonTrack(*own, place);
        };
    };
    QFuture<void> a = Pool::RunAsync(item(Quito, parallelQuito));
    QFuture<void> b = Pool::RunAsync(item(Tokyo, parallelTokyo));
    a.waitForFinished();
    b.waitForFinished();
    EXPECT_EQ(parallelQuito, serialQuito);
    EXPECT_EQ(parallelTokyo, serialTokyo);
}

TEST_F(ThreadPool, ContinuationsNeverRunOnAWorker)
{
    Pool::InitializeAsync(2).waitForFinished();
    // A continuation without a context runs where the future completes: not on a worker.
    QString continuationThread = QStringLiteral("unset");
    Pool::RunAsync([] {
    }).then([&] {
          continuationThread = QThread::currentThread()->objectName();
      }).waitForFinished();
    EXPECT_FALSE(continuationThread.startsWith(QStringLiteral("SwissEphemeris-Worker")))
        << continuationThread.toStdString();

    // A coroutine on the user-interface thread resumes there.
    QThread *resumedOn = nullptr;
    QString workerName;
    // The lambda outlives its coroutine: its captures are read after the first suspension.
    const auto awaitWork = [&]() -> QCoro::Task<> {
        co_await Pool::RunAsync([&] { workerName = QThread::currentThread()->objectName(); });
        resumedOn = QThread::currentThread();
    };
    QCoro::waitFor(awaitWork());
    EXPECT_EQ(resumedOn, QThread::currentThread());
    EXPECT_TRUE(workerName.startsWith(QStringLiteral("SwissEphemeris-Worker-")));
}

TEST_F(ThreadPool, ShutdownStopsTheRunningItemCancelsTheQueueAndAllowsAFreshStart)
{
    Pool::InitializeAsync(1).waitForFinished();
    Gate started;
    std::atomic<bool> sawStop = false;
    QFuture<void> running = Pool::RunAsync([&](std::stop_token stop) {
        started.Open();
        // Work that watches its token, as the generators do; the caller's token never stops.
        while (!stop.stop_requested())
            QThread::msleep(1);
        sawStop = true;
        throw OperationCanceledError();
    });
    bool queuedRan = false;
    QFuture<void> queued = Pool::RunAsync([&] { queuedRan = true; });
    started.Wait();
    Pool::Shutdown();
    EXPECT_TRUE(sawStop);
    EXPECT_THROW(running.waitForFinished(), OperationCanceledError);
    EXPECT_THROW(queued.waitForFinished(), OperationCanceledError);
    EXPECT_FALSE(queuedRan);
    EXPECT_FALSE(Pool::IsInitialized());
    EXPECT_TRUE(Pool::WorkerNames().isEmpty());

    // No waiting for a start that will not come.
    Pool::SetStartupTimeout(std::chrono::seconds(30));
    EXPECT_THAT([] { Pool::RunAsync([] {}); },
                ThrowsMessage<InvalidOperationError>(
                    StrEq("SwissEphemerisThreadPool has been shut down.")));

    Pool::InitializeAsync(1).waitForFinished();
    std::atomic<int> ran = 0;
    Pool::RunAsync([&] { ++ran; }).waitForFinished();
    EXPECT_EQ(ran, 1);
}

TEST_F(ThreadPool, TheCallersTokenStopsARunningItem)
{
    Pool::InitializeAsync(1).waitForFinished();
    std::stop_source caller;
    Gate started;
    QFuture<void> running = Pool::RunAsync(
        [&](std::stop_token stop) {
            started.Open();
            while (!stop.stop_requested())
                QThread::msleep(1);
        },
        caller.get_token());
    started.Wait();
    caller.request_stop();
    running.waitForFinished();
    EXPECT_TRUE(Pool::IsInitialized());
}

TEST_F(ThreadPool, CallersThatBlockOnQtsGlobalPoolStillGetTheirResults)
{
    // Generation runs are started from tasks on Qt's global pool that wait for their work item.
    // With every global thread waiting, completion must not need one of them.
    Pool::InitializeAsync(2).waitForFinished();
    QThreadPool *global = QThreadPool::globalInstance();
    const int previous = global->maxThreadCount();
    global->setMaxThreadCount(2);
    std::atomic<int> done = 0;
    for (int i = 0; i < 4; ++i)
        global->start([&done] {
            Pool::RunAsync([] {}).waitForFinished();
            ++done;
        });
    const bool finished = global->waitForDone(20000);
    global->setMaxThreadCount(previous);
    EXPECT_TRUE(finished);
    EXPECT_EQ(done, 4);
}
