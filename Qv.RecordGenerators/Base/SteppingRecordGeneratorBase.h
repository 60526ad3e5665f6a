#pragma once

#include "RecordGeneratorBase.h"

#include <limits>

namespace Qv::RecordGenerators::Base {

// Steps the range from its normalised start by interval and unit, end excluded, and hands every
// step to ProcessStep on a worker thread of the ephemeris pool.
//
// A long run is cut into contiguous blocks of steps that generators of the same kind, each with
// an ephemeris of its own, compute on all of the pool's workers at once. Every step is computed
// from the normalised start and its own moment alone: what a generator or an ephemeris keeps from
// one step to the next (its buffers, the last Sun position of the solar-disk test, the memoised
// obliquity and sidereal anchor, the last time zone and offset span) either is rebuilt at every
// step or only answers faster, never differently. The one state that does cross steps is the
// native library's choice of data file near the start of a file's block of years
// (EphemerisFileBlocks), so no block starts there. The blocks, joined in order, give exactly
// what one worker gives.
class SteppingRecordGeneratorBase : public RecordGeneratorBase
{
public:
    // How runs are shared among the pool's workers.
    struct BlockPolicy
    {
        // A run that cannot give each of two blocks this many steps stays on one worker: a block
        // costs a work item, an ephemeris and freshly opened data files.
        std::int64_t MinStepsPerBlock = 2048;
        // Blocks per worker: when one worker is slowed by other work the rest take its share.
        int BlocksPerWorker = 4;
        // At most this many blocks; 1 keeps every run on one worker.
        int MaxBlocks = std::numeric_limits<int>::max();
    };

    static BlockPolicy CurrentBlockPolicy();
    // Replaces the policy of every later run (tests and benchmarks); none restores the default.
    static void SetBlockPolicy(std::optional<BlockPolicy> policy);
    // The first step of each block of a run of about estimatedSteps steps on a pool of workers;
    // the last block goes on to the end of the range. A single block (0) keeps the run whole.
    static std::vector<std::int64_t> PlanBlocks(double estimatedSteps, int workers,
                                                const BlockPolicy &policy);

    // The stepping loop on the ephemeris pool, split into blocks when the run is long enough; the
    // records sorted by moment. What RequireRunnable refuses is refused before anything is
    // queued. The generator must live until the future has ended unless a shared pointer owns
    // it.
    QFuture<Records::RecordList> GenerateAsync(std::int32_t interval, SwissEphemeris::TimeUnit unit,
                                               ProgressReporter progress,
                                               std::stop_token cancellation);
    // The stepping loop on the calling thread; refuses an interval below 1 and bodies the
    // ephemeris does not offer. Cancellation empties the records and raises
    // OperationCanceledError after the step in which it was seen.
    void GenerateRecords(std::int32_t interval, SwissEphemeris::TimeUnit unit,
                         Records::RecordList &records, const ProgressReporter &progress,
                         std::stop_token cancellation);

    // The normalised start advanced by offset units; always computed from the start, so month
    // steps clamp to month ends without drifting.
    static SwissEphemeris::DateTimeUTC StepAt(const SwissEphemeris::DateTimeUTC &normalizedStart,
                                              std::int64_t offset, SwissEphemeris::TimeUnit unit);
    // Refuses an interval below 1, which would never reach the end.
    static void RequireValidInterval(std::int32_t interval);
    // Refuses what no run can do: an interval below 1, a body the ephemeris does not offer, or
    // more steps than the memory limit holds.
    void RequireRunnable(std::int32_t interval, SwissEphemeris::TimeUnit unit) const;

protected:
    using RecordGeneratorBase::RecordGeneratorBase;

    // Sets the topocentric observer on the worker thread when the ephemeris is topocentric.
    virtual void ConfigureGenerationThread();
    // Prepares the run's buffers; called once, after the start is normalised.
    virtual void OnGenerationStarting() { }
    virtual void ProcessStep(const SwissEphemeris::DateTimeUTC &step, Records::RecordList &records)
        = 0;

    // Fails with InvalidOperationError unless the ephemeris is heliocentric.
    void RequireHeliocentricOrigin() const;

    // The bodies the run computes, as they were given.
    virtual std::vector<SwissEphemeris::Body> RequestedBodies() const { return {}; }
    // The memory one step keeps until the run ends, in bytes.
    virtual double BytesPerStep() const { return 0.0; }

    // A generator of the same kind and settings that computes with the given ephemeris into
    // buffers of its own: one block of this run, on another worker. None when this kind cannot
    // make one; its runs then stay on one worker.
    virtual std::shared_ptr<SteppingRecordGeneratorBase>
    NewBlockGenerator(std::shared_ptr<SwissEphemeris::IEphemeris>) const
    {
        return nullptr;
    }
    // Takes over what the block generators of a split run collected, in block order, once every
    // block has succeeded; called on the thread that ends the run. Their records are joined
    // apart from this.
    virtual void JoinBlocks(const std::vector<std::shared_ptr<SteppingRecordGeneratorBase>> &) { }
    // Called on the worker thread when this generator's stepping fails or is cancelled.
    virtual void OnGenerationFailed() { }

    // Runs the steps on the ephemeris pool, in blocks when that pays. collectsRecords: the
    // records list is sized for the run and sorted at its end.
    QFuture<Records::RecordList> RunStepsAsync(std::int32_t interval, SwissEphemeris::TimeUnit unit,
                                               ProgressReporter progress,
                                               std::stop_token cancellation, bool collectsRecords);
    // The number of steps to size this generator's buffers for: the run's estimate, or a
    // block's share of it.
    std::size_t PresizedStepCount() const { return PresizedCount(m_Capacity); }

private:
    using StepDone = std::function<void(const SwissEphemeris::DateTimeUTC &step)>;

    // Steps first, first + 1, ... up to before last (none: to the end of the range).
    void StepThrough(const SwissEphemeris::DateTimeUTC &normalizedStart, std::int64_t first,
                     std::optional<std::int64_t> last, std::int32_t interval,
                     SwissEphemeris::TimeUnit unit, Records::RecordList &records,
                     const std::stop_token &cancellation, const StepDone &stepDone);
    // One block of a split run, on its worker thread.
    void GenerateBlock(std::int64_t first, std::optional<std::int64_t> last, std::int32_t interval,
                       SwissEphemeris::TimeUnit unit, Records::RecordList &records,
                       const StepDone &stepDone, std::stop_token cancellation);
    // The planned block starts, each moved to the first later step where the native library's
    // answers do not depend on the thread's earlier calculations (a block starts on a fresh
    // thread, the steps of a single worker follow earlier ones); a start that would move past
    // the next one, or past the end, is dropped.
    std::vector<std::int64_t> StartBlocksWhereNoStateCrosses(std::vector<std::int64_t> starts,
                                                             std::int32_t interval,
                                                             SwissEphemeris::TimeUnit unit) const;
    // One block generator per planned block; none when one of them cannot be made.
    std::vector<std::shared_ptr<SteppingRecordGeneratorBase>>
    NewBlockGenerators(const std::vector<std::int64_t> &blockStarts, double estimatedSteps) const;
    QFuture<Records::RecordList>
    RunBlocksAsync(std::vector<std::shared_ptr<SteppingRecordGeneratorBase>> blocks,
                   std::vector<std::int64_t> blockStarts, double estimatedSteps,
                   std::int32_t interval, SwissEphemeris::TimeUnit unit, ProgressReporter progress,
                   std::stop_token cancellation, bool collectsRecords);

    std::int32_t m_Capacity = 0;
};

} // namespace Qv::RecordGenerators::Base
