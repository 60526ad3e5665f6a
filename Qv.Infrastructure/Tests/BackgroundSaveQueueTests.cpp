/*
 * Checks that BackgroundSaveQueue runs one save at a time away from the UI thread and keeps only
 * the newest of those waiting. SlowDisk stands for the disk: it hands out numbered saves, blocks
 * each at a gate while held and records those that finish. A test therefore holds the disk first,
 * waits until a save has begun, queues more behind it and then opens the gate. Callers whose save
 * was replaced get the outcome of the one that ran in its place.
 */
#include <Qv.Infrastructure/BackgroundSaveQueue.h>
#include <Qv.Platform/Exceptions.h>
#include <Qv.TestSupport/AsyncTest.h>

#include <QSemaphore>
#include <QThread>

#include <atomic>
#include <mutex>
#include <vector>

#include <gmock/gmock.h>

using namespace Qv::Infrastructure;
using namespace Qv::TestSupport;
using namespace std::chrono_literals;
using testing::ElementsAre;

namespace {

// A disk that writes numbered documents; while held, each write waits until the test lets it
// through.
class SlowDisk
{
public:
    // The returned function only calls the static coroutine Write, which keeps copies of its
    // arguments. A lambda that was itself the coroutine would lose its captures once the queue
    // dropped it.
    BackgroundSaveQueue::Save Save(int document, bool fails = false)
    {
        return [this, document, fails] {
            return Write(this, document, fails);
        };
    }

    // Stays in force for good, so every later save needs a permit. Permits may be given before the
    // save arrives.
    void Hold() { m_Held = true; }
    void LetThrough(int n = 1) { m_Gate.release(n); }
    // Waits, in real time, until n writes have begun.
    bool Began(int n) const
    {
        // 2000 rounds of 5 ms give up after about ten seconds.
        for (int i = 0; i < 2000 && m_Begun.load() < n; ++i)
            QThread::msleep(5);
        return m_Begun.load() >= n;
    }

    std::vector<int> Written() const
    {
        std::lock_guard lock(m_Lock);
        return m_Written;
    }
    bool AnyOnTheUiThread() const { return m_OnUiThread.load(); }

private:
    static QCoro::Task<void> Write(SlowDisk *disk, int document, bool fails)
    {
        // Counted before the gate, so a test can tell that a save is running although it is
        // blocked.
        ++disk->m_Begun;
        if (QThread::currentThread() == disk->m_UiThread)
            disk->m_OnUiThread = true;
        if (disk->m_Held)
            disk->m_Gate.acquire();
        // Thrown after the gate and before the record: a failing save uses up a permit but never
        // appears in Written.
        if (fails)
            throw Qv::Platform::IOError(QStringLiteral("The disk is full (%1).").arg(document));
        std::lock_guard lock(disk->m_Lock);
        disk->m_Written.push_back(document);
        co_return;
    }

    // Taken at construction, so the disk has to be made on the thread that counts as the UI
    // thread.
    QThread *const m_UiThread = QThread::currentThread();
    std::atomic<bool> m_Held = false;
    std::atomic<bool> m_OnUiThread = false;
    std::atomic<int> m_Begun = 0;
    QSemaphore m_Gate;
    mutable std::mutex m_Lock;
    std::vector<int> m_Written;
};

QString ErrorText(const std::exception_ptr &error)
{
    return error ? Qv::Platform::MessageOf(error) : QString();
}

} // namespace

TEST(BackgroundSaveQueue, SavesQueuedBehindARunningOneAreReplacedByTheNewest)
{
    SlowDisk disk;
    disk.Hold();
    BackgroundSaveQueue queue;
    TaskProbe<void> first(queue.SaveAsync(disk.Save(1)));
    // Save 1 must be running before the others arrive, so that they really queue up behind it.
    ASSERT_TRUE(disk.Began(1));
    TaskProbe<void> second(queue.SaveAsync(disk.Save(2)));
    TaskProbe<void> third(queue.SaveAsync(disk.Save(3)));
    TaskProbe<void> fourth(queue.SaveAsync(disk.Save(4)));
    ProcessPendingEvents();
    EXPECT_FALSE(first.IsDone()) << "the UI thread did not wait for the disk";
    EXPECT_FALSE(queue.IsIdle());

    // Two permits are enough for four saves, as 2 and 3 never reach the disk.
    disk.LetThrough(2);
    for (TaskProbe<void> *probe : {&first, &second, &third, &fourth})
        probe->Wait();
    EXPECT_THAT(disk.Written(), ElementsAre(1, 4))
        << "the newest waiting document is written once, after the one that ran";
    EXPECT_FALSE(disk.AnyOnTheUiThread());
    EXPECT_TRUE(queue.IsIdle());

    // A save handed over once the queue is idle runs on its own.
    disk.LetThrough();
    RunUntilDone(queue.SaveAsync(disk.Save(5)));
    EXPECT_THAT(disk.Written(), ElementsAre(1, 4, 5));
}

TEST(BackgroundSaveQueue, EveryCallerLearnsTheOutcomeOfTheSaveThatWroteItsDocument)
{
    SlowDisk disk;
    disk.Hold();
    BackgroundSaveQueue queue;
    TaskProbe<void> first(queue.SaveAsync(disk.Save(1)));
    ASSERT_TRUE(disk.Began(1));
    TaskProbe<void> replaced(queue.SaveAsync(disk.Save(2)));
    TaskProbe<void> failing(queue.SaveAsync(disk.Save(3, true)));
    disk.LetThrough(2);
    // Settling keeps the error in the probe, where Error can read it, instead of throwing it here.
    first.Settle();
    replaced.Settle();
    failing.Settle();

    EXPECT_EQ(ErrorText(first.Error()), QString());
    EXPECT_EQ(ErrorText(replaced.Error()), QStringLiteral("The disk is full (3)."))
        << "its document went with the save that failed";
    EXPECT_EQ(ErrorText(failing.Error()), QStringLiteral("The disk is full (3)."));

    // A failure does not stop the queue.
    disk.LetThrough();
    RunUntilDone(queue.SaveAsync(disk.Save(4)));
    EXPECT_THAT(disk.Written(), ElementsAre(1, 4));
}

TEST(BackgroundSaveQueue, WaitingUntilIdleEndsWithTheLastSaveOrAtItsLimit)
{
    SlowDisk disk;
    disk.Hold();
    BackgroundSaveQueue queue;
    EXPECT_TRUE(RunUntilDone(queue.WaitUntilIdleAsync(0ms))) << "nothing to wait for";

    TaskProbe<void> first(queue.SaveAsync(disk.Save(1)));
    ASSERT_TRUE(disk.Began(1));
    TaskProbe<void> second(queue.SaveAsync(disk.Save(2)));
    // The limit ends only the waiting; both saves stay in the queue and are written further down.
    EXPECT_FALSE(RunUntilDone(queue.WaitUntilIdleAsync(30ms))) << "the disk holds the save";

    // Starts to wait while the disk is still held, so it has to be woken by the end of the last
    // save.
    TaskProbe<bool> waiting(queue.WaitUntilIdleAsync(10s));
    disk.LetThrough(2);
    EXPECT_TRUE(waiting.Wait());
    EXPECT_TRUE(first.IsDone());
    EXPECT_TRUE(second.IsDone()) << "idle means every save handed over, not just the running one";
    EXPECT_THAT(disk.Written(), ElementsAre(1, 2));
}
