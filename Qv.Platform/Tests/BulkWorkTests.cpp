#include <Qv.Platform/BulkWork.h>

#include <QByteArray>
#include <QThread>
#include <QThreadPool>

#include <gtest/gtest.h>

#include <chrono>
#include <future>
#include <thread>
#include <utility>

#if defined(Q_OS_LINUX)
#include <sys/resource.h>
#include <unistd.h>
#endif

namespace {

using namespace Qv::Platform;

TEST(BulkWorkTests, ThePoolLeavesAProcessorToTheUiThread)
{
    const int ideal = QThread::idealThreadCount();
    EXPECT_EQ(BulkWorkPool().maxThreadCount(), ideal > 1 ? ideal - 1 : 1);
}

TEST(BulkWorkTests, ReleasingEmptiesTheBufferButNeverTouchesAnotherOwnersCopy)
{
    // Large enough to be given back in slices.
    const qsizetype size = qsizetype(48) << 20;
    for (const bool shared : {false, true}) {
        SCOPED_TRACE(shared ? "shared" : "sole owner");
        QByteArray bytes(size, 'x');
        const QByteArray other = shared ? bytes : QByteArray();
        ReleaseInSlices(bytes);
        EXPECT_TRUE(bytes.isEmpty());
        if (shared) {
            ASSERT_EQ(other.size(), size);
            EXPECT_EQ(other.count('x'), size);
        }
    }
    QByteArray small("small");
    ReleaseInSlices(small);
    EXPECT_TRUE(small.isEmpty());
}

TEST(BulkWorkTests, AReleasedValueIsDestroyedOnABulkWorkThread)
{
    // Tells the thread it was destroyed on; moved-from copies tell nothing.
    struct Probe
    {
        std::promise<std::thread::id> *Destroyed;
        explicit Probe(std::promise<std::thread::id> *destroyed)
            : Destroyed(destroyed)
        { }
        Probe(Probe &&other) noexcept
            : Destroyed(std::exchange(other.Destroyed, nullptr))
        { }
        ~Probe()
        {
            if (Destroyed)
                Destroyed->set_value(std::this_thread::get_id());
        }
    };
    std::promise<std::thread::id> destroyed;
    std::future<std::thread::id> thread = destroyed.get_future();
    ReleaseInBackground(Probe(&destroyed));
    ASSERT_EQ(thread.wait_for(std::chrono::seconds(10)), std::future_status::ready);
    EXPECT_NE(thread.get(), std::this_thread::get_id());
}

#if defined(Q_OS_LINUX)
// The nice value of the calling thread alone.
int OwnNiceness()
{
    return getpriority(PRIO_PROCESS, id_t(gettid()));
}

TEST(BulkWorkTests, LoweringTouchesOnlyTheCallingThreadAndNeverRaises)
{
    const int before = OwnNiceness();
    int lowered = 0;
    int again = 0;
    // Run on a thread of its own: the test's thread keeps its priority.
    std::thread worker([&] {
        LowerCurrentThreadPriority();
        lowered = OwnNiceness();
        LowerCurrentThreadPriority();
        again = OwnNiceness();
    });
    worker.join();
    EXPECT_GT(lowered, 0);
    EXPECT_GE(lowered, before);
    EXPECT_EQ(again, lowered);
    EXPECT_EQ(OwnNiceness(), before);
}
#endif

} // namespace
