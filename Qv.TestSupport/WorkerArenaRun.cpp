#include "WorkerArenaRun.h"

#include <Qv.Platform/BulkWork.h>

#include <algorithm>
#include <memory>
#include <thread>
#include <vector>

namespace Qv::TestSupport {

namespace {

// A large file's buffer, as the program reads and lets go of at start-up (the time-zone
// boundaries): letting go of a mapped block of up to 32 MB raises glibc's own mapping and trimming
// thresholds to its size and twice that, unless they are fixed.
constexpr std::size_t LargeFileBytes = std::size_t(24) << 20;
// A block of a run's buffers: far below that.
constexpr std::size_t BlockBytes = std::size_t(1) << 20;

} // namespace

WorkerArenaRun WorkerArenaRun::BuildAndFree(int threads, std::int64_t bytesPerThread)
{
    {
        auto file = std::make_unique<char[]>(LargeFileBytes);
        std::fill_n(file.get(), LargeFileBytes, 'f');
    }
    const std::size_t blocks = std::size_t(bytesPerThread) / BlockBytes;
    std::vector<std::vector<std::unique_ptr<char[]>>> built(static_cast<std::size_t>(threads));
    std::vector<std::thread> workers;
    for (auto &own : built) {
        workers.emplace_back([&own, blocks] {
            own.reserve(blocks);
            for (std::size_t i = 0; i < blocks; ++i) {
                own.push_back(std::make_unique<char[]>(BlockBytes));
                std::fill_n(own.back().get(), BlockBytes, char(i));
            }
        });
    }
    for (auto &worker : workers)
        worker.join();
    WorkerArenaRun run;
    run.PeakResidentBytes = Platform::ResidentBytes();
    run.BufferBytes = std::int64_t(std::size_t(threads) * blocks * BlockBytes);
    built.clear();
    return run;
}

} // namespace Qv::TestSupport
