#include <Qv.Platform/BulkWork.h>
#include <Qv.TestSupport/WorkerArenaRun.h>

#include <QByteArray>
#include <QTest>
#include <QThread>
#include <QThreadPool>

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <future>
#include <memory>
#include <thread>
#include <utility>
#include <vector>

#if defined(Q_OS_LINUX)
#include <sys/resource.h>
#include <unistd.h>
#endif

namespace {

using namespace Qv::Platform;

TEST(BulkWork, ThePoolLeavesAProcessorToTheUiThread)
{
    const int ideal = QThread::idealThreadCount();
    EXPECT_EQ(BulkWorkPool().maxThreadCount(), ideal > 1 ? ideal - 1 : 1);
}

TEST(BulkWork, AReleasedValueIsDestroyedOnABulkWorkThread)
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

#if defined(__GLIBC__)
// What a long run leaves: many small blocks, freed while a few among them stay. The allocator
// keeps the pages between the ones that stay unless it is asked to give them back.
TEST(BulkWork, MemoryLetGoInTheBackgroundGoesBackToTheSystem)
{
    constexpr std::size_t BlockBytes = 1000;
    constexpr std::size_t Blocks = std::size_t(192) << 10;
    constexpr std::size_t KeptEvery = 64;
    const std::int64_t allocated = std::int64_t(BlockBytes * Blocks);
    std::vector<std::unique_ptr<char[]>> freed;
    std::vector<std::unique_ptr<char[]>> kept;
    freed.reserve(Blocks);
    kept.reserve(Blocks / KeptEvery);
    for (std::size_t i = 0; i < Blocks; ++i) {
        auto block = std::make_unique<char[]>(BlockBytes);
        std::fill_n(block.get(), BlockBytes, char(i));
        (i % KeptEvery == 0 ? kept : freed).push_back(std::move(block));
    }
    const std::int64_t peak = ResidentBytes();
    ASSERT_GT(peak, allocated);

    ReleaseInBackground(std::move(freed));
    // Most of what was freed leaves the resident set.
    EXPECT_TRUE(QTest::qWaitFor([&] { return ResidentBytes() < peak - allocated / 2; }, 10000))
        << "resident " << ResidentBytes() / 1048576 << " MB after " << peak / 1048576
        << " MB at the peak";
}

// A long run's buffers, built on its workers and freed once joined: glibc leaves them at the end of
// each worker's arena, where no trim reaches, unless the program has it give them back.
TEST(BulkWork, BuffersFreedFromTheWorkersArenasGoBackToTheSystem)
{
    ReturnArenaEndsToTheSystem();
    const auto run = Qv::TestSupport::WorkerArenaRun::BuildAndFree(4, std::int64_t(24) << 20);
    ASSERT_GT(run.PeakResidentBytes, run.BufferBytes);
    ReturnFreedMemory();
    EXPECT_TRUE(QTest::qWaitFor(
        [&] { return ResidentBytes() < run.PeakResidentBytes - run.BufferBytes / 2; }, 10000))
        << "resident " << ResidentBytes() / 1048576 << " MB after "
        << run.PeakResidentBytes / 1048576 << " MB with the buffers";
}
#endif

#if defined(Q_OS_LINUX)
// The nice value of the calling thread alone.
int OwnNiceness()
{
    return getpriority(PRIO_PROCESS, id_t(gettid()));
}

TEST(BulkWork, LoweringTouchesOnlyTheCallingThreadAndNeverRaises)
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
