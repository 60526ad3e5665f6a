#include "BulkWork.h"

#include <QThread>
#include <QThreadPool>

#include <algorithm>
#include <cerrno>

#if defined(Q_OS_LINUX)
#include <sys/resource.h>
#include <unistd.h>
#endif

namespace Qv::Platform {

namespace {

#if defined(Q_OS_LINUX)
// The nice value of bulk work: well below the UI thread's 0, still above idle.
constexpr int BulkWorkNiceness = 10;
#endif

} // namespace

QThreadPool &BulkWorkPool()
{
    static QThreadPool *const pool = [] {
        auto *created = new QThreadPool;
        created->setMaxThreadCount(std::max(1, QThread::idealThreadCount() - 1));
        return created;
    }();
    return *pool;
}

void Internal::StartBulkRelease(std::shared_ptr<void> held)
{
    BulkWorkPool().start([held = std::move(held)]() mutable {
        LowerCurrentThreadPriority();
        held.reset();
    });
}

void LowerCurrentThreadPriority()
{
#if defined(Q_OS_LINUX)
    // Qt leaves the priority of normally scheduled threads alone on Linux; the nice value of a
    // single thread is its own there.
    const id_t thread = id_t(gettid());
    errno = 0;
    const int current = getpriority(PRIO_PROCESS, thread);
    if (errno == 0 && current < BulkWorkNiceness)
        setpriority(PRIO_PROCESS, thread, BulkWorkNiceness);
#else
    QThread::currentThread()->setPriority(QThread::LowPriority);
#endif
}

} // namespace Qv::Platform
