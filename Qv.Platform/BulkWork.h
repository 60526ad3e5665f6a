#pragma once

#include <QCoro/QCoroTask>

#include <cstdint>
#include <functional>
#include <memory>
#include <type_traits>
#include <utility>

class QThreadPool;

namespace Qv::Platform {

// Long work that nobody waits for frame by frame (reading and parsing a large file) runs on a
// pool of its own, leaving one processor for the UI thread. Its tasks first call
// LowerCurrentThreadPriority, so that when processors are scarce the UI thread gets one first.
QThreadPool &BulkWorkPool();

// Work a person waits for that must not hold up the UI thread (writing the workspace they save):
// a thread of its own at normal priority, so that the work keeps the disk's pace however busy
// other programs keep the processors.
QThreadPool &AwaitedWorkPool();

// Runs the task that work makes on a thread of the pool (of the bulk-work pool at its lowered
// priority), to its end: that thread spins no event loop, so a nested one delivers whatever the
// task waits for, and clock pauses sleep there. Completes on the caller's thread with the task's
// outcome.
QCoro::Task<void> RunToEndAsync(QThreadPool &pool, std::function<QCoro::Task<void>()> work);

// Lowers the calling thread's scheduling priority below normal. An unprivileged thread cannot
// raise it again, so only threads that do nothing but bulk work call it.
void LowerCurrentThreadPriority();

// Gives the memory that the allocator keeps after frees back to the system, soon and off the
// calling thread; calls close together share one pass. glibc keeps what a thread freed in that
// thread's arena (six cancelled runs once held on to 700 MB this way); elsewhere it does nothing.
// Every release by ReleaseInBackground ends with it.
void ReturnFreedMemory();

// Has the allocator give the free memory at the end of each of its arenas back to the system as
// soon as a free leaves more than a few megabytes there. Left to itself, glibc raises that limit
// to twice the largest block it has mapped (up to 64 MB) and trims the end of a thread's arena
// on no request (malloc_trim trims the end of the main arena only): the buffers of a long run,
// freed on the ephemeris workers, stayed resident there (28 MB on each worker), as did a graph's
// series freed into them. Blocks below the largest size glibc would raise its mapping threshold
// to (32 MB) keep coming from the arenas. Called once at start-up; elsewhere it does nothing.
void ReturnArenaEndsToTheSystem();

// The process's resident size in bytes; 0 where it cannot be read.
std::int64_t ResidentBytes();

namespace Internal {
void StartBulkRelease(std::shared_ptr<void> held);
} // namespace Internal

// Destroys the value on the bulk-work pool, then returns the freed memory: freeing millions of
// small blocks (the records of a long run) would hold the UI thread up for tens of milliseconds.
// Only for plain data: no QObject, nothing with a Qt parent or a thread of its own, nothing another
// thread still changes.
template<typename T>
void ReleaseInBackground(T &&value)
{
    static_assert(!std::is_lvalue_reference_v<T>, "hand the value over: std::move(value)");
    Internal::StartBulkRelease(std::make_shared<std::decay_t<T>>(std::forward<T>(value)));
}

} // namespace Qv::Platform
