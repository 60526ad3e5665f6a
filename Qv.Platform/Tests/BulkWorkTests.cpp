#include <Qv.Platform/BulkWork.h>

#include <QThread>
#include <QThreadPool>

#include <gtest/gtest.h>

#include <thread>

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
