#pragma once

class QThreadPool;

namespace Qv::Platform {

// Long work that nobody waits for frame by frame (reading and parsing a large file) runs on a
// pool of its own, leaving one processor for the UI thread. Its tasks first call
// LowerCurrentThreadPriority, so that when processors are scarce the UI thread gets one first.
QThreadPool &BulkWorkPool();

// Lowers the calling thread's scheduling priority below normal. An unprivileged thread cannot
// raise it again, so only threads that do nothing but bulk work call it.
void LowerCurrentThreadPriority();

} // namespace Qv::Platform
