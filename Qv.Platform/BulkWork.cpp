#include "BulkWork.h"

#include <QByteArray>
#include <QFile>
#include <QThread>
#include <QThreadPool>

#include <QCoro/QCoroFuture>
#include <QtConcurrent/QtConcurrentRun>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdint>

#if defined(Q_OS_LINUX)
#include <sys/resource.h>
#include <unistd.h>
#endif
#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace Qv::Platform {

namespace {

#if defined(Q_OS_LINUX)
// The nice value of bulk work: well below the UI thread's 0, still above idle.
constexpr int BulkWorkNiceness = 10;
#endif

QCoro::Task<void> Capture(std::function<QCoro::Task<void>()> work, std::exception_ptr *error)
{
    try {
        auto running = work();
        co_await std::move(running);
    } catch (...) {
        *error = std::current_exception();
    }
}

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

QThreadPool &AwaitedWorkPool()
{
    static QThreadPool *const pool = [] {
        auto *created = new QThreadPool;
        created->setMaxThreadCount(1);
        return created;
    }();
    return *pool;
}

QCoro::Task<void> RunToEndAsync(QThreadPool &pool, std::function<QCoro::Task<void>()> work)
{
    const bool bulk = &pool == &BulkWorkPool();
    QFuture<std::exception_ptr> running = QtConcurrent::run(&pool, [work, bulk] {
        if (bulk)
            LowerCurrentThreadPriority();
        std::exception_ptr error;
        QCoro::waitFor(Capture(work, &error));
        return error;
    });
    if (const std::exception_ptr error = co_await std::move(running))
        std::rethrow_exception(error);
}

void Internal::StartBulkRelease(std::shared_ptr<void> held)
{
    BulkWorkPool().start([held = std::move(held)]() mutable {
        LowerCurrentThreadPriority();
        held.reset();
        ReturnFreedMemory();
    });
}

void ReturnFreedMemory()
{
#if defined(__GLIBC__)
    static std::atomic<bool> queued = false;
    if (queued.exchange(true))
        return;
    // Not on the bulk-work pool: trimming holds each arena's lock in turn, and a thread of lowered
    // priority could keep the UI thread waiting for it on a busy machine. A pool of its own that
    // is never destroyed: a release may end while the process exits, after Qt's global pool went.
    static QThreadPool *const trimming = [] {
        auto *created = new QThreadPool;
        created->setMaxThreadCount(1);
        return created;
    }();
    trimming->start([] {
        queued = false;
        malloc_trim(0);
    });
#endif
}

void ReturnArenaEndsToTheSystem()
{
#if defined(__GLIBC__)
    // Fixing either value fixes both: glibc stops adjusting them once one is set.
    constexpr int LargestArenaBlockBytes = 32 << 20;
    constexpr int ArenaEndKeptBytes = 4 << 20;
    mallopt(M_MMAP_THRESHOLD, LargestArenaBlockBytes);
    mallopt(M_TRIM_THRESHOLD, ArenaEndKeptBytes);
#endif
}

std::int64_t ResidentBytes()
{
#if defined(Q_OS_LINUX)
    // The second field of statm: resident pages.
    QFile statm(QStringLiteral("/proc/self/statm"));
    if (!statm.open(QIODevice::ReadOnly | QIODevice::Unbuffered))
        return 0;
    const QList<QByteArray> fields = statm.read(256).split(' ');
    return fields.size() >= 2 ? fields.at(1).toLongLong() * std::int64_t(sysconf(_SC_PAGESIZE)) : 0;
#else
    return 0;
#endif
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
