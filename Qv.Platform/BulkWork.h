#pragma once

class QByteArray;
class QThreadPool;

namespace Qv::Platform {

// Long work that nobody waits for frame by frame (reading and parsing a large file) runs on a
// pool of its own, leaving one processor for the UI thread. Its tasks first call
// LowerCurrentThreadPriority, so that when processors are scarce the UI thread gets one first.
QThreadPool &BulkWorkPool();

// Lowers the calling thread's scheduling priority below normal. An unprivileged thread cannot
// raise it again, so only threads that do nothing but bulk work call it.
void LowerCurrentThreadPriority();

// Empties the buffer, giving a large one's memory back to the system a slice at a time first.
// Unmapping hundreds of megabytes in one call can hold up every thread of the process for tens of
// milliseconds (the UI thread included) on a virtual machine that shadows its page tables; a
// slice at a time, no thread waits long. A buffer shared with another owner is only let go.
void ReleaseInSlices(QByteArray &bytes);

} // namespace Qv::Platform
