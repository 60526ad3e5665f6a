#pragma once

#include <cstdint>

namespace Qv::TestSupport {

// What a long run leaves on the workers that computed it, with the allocator in the state the
// program reaches once it has let go of a large file: on threads of their own, buffers below the
// largest size the allocator then keeps in its arenas, touched, and freed on the calling thread
// once all are built (as a run's blocks are joined).
struct WorkerArenaRun
{
    // The resident size with every buffer built.
    std::int64_t PeakResidentBytes = 0;
    std::int64_t BufferBytes = 0;

    static WorkerArenaRun BuildAndFree(int threads, std::int64_t bytesPerThread);
};

} // namespace Qv::TestSupport
