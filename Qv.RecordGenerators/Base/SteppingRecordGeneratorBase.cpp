/*
 * Steps through a date range and computes something at each step, as one work item on the
 * ephemeris pool or as blocks of consecutive steps on several workers. RunStepsAsync plans the
 * block starts, moves them to moments where no state crosses, and makes a generator for each
 * block; with fewer than two starts it queues a single item. Both ways end in StepThrough, which
 * derives every moment from the normalized start and a whole offset, so blocks meet the same
 * moments as a single pass. A shared SplitRun settles the outcome when the last block has ended.
 */
#include "SteppingRecordGeneratorBase.h"

#include "Internal/BlockProgress.h"

#include <Qv.Platform/Exceptions.h>
#include <Qv.SwissEphemeris/DateTimeUTCExtensions.h>
#include <Qv.SwissEphemeris/EphemerisFileBlocks.h>
#include <Qv.SwissEphemeris/SwissEphemerisThreadPool.h>

#include <QPromise>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <mutex>

namespace Qv::RecordGenerators::Base {

using SwissEphemeris::CoordinateOrigin;
using SwissEphemeris::DateTimeUTC;
using SwissEphemeris::TimeUnit;

namespace {

// Guards s_Policy, which is process-wide. While that is empty, a default BlockPolicy applies.
std::mutex s_PolicyMutex;
std::optional<SteppingRecordGeneratorBase::BlockPolicy> s_Policy;

// The type of a stored exception can be seen only by throwing it again. The pointer must not be
// null, which both callers check first.
bool IsCancellation(const std::exception_ptr &error)
{
    try {
        std::rethrow_exception(error);
    } catch (const Platform::OperationCanceledError &) {
        return true;
    } catch (...) {
        return false;
    }
}

// What the blocks of one split run share until the last of them has ended. The run's outcome is
// the one a single worker would have reached: the error of the earliest failed block (a failure
// stops the blocks after it, whose steps a single worker would never have reached, while the
// blocks before it go on, since one of them may fail first in step order), else cancellation,
// else the blocks' records joined in order.
class SplitRun final
{
public:
    using Generators = std::vector<std::shared_ptr<SteppingRecordGeneratorBase>>;
    using Join
        = std::function<Records::RecordList(Generators &, std::vector<Records::RecordList> &)>;

    // The sizes are taken from the member Blocks, as the parameter has been moved from by then.
    // This relies on Blocks being declared before the members sized by it.
    SplitRun(Generators blocks, std::int64_t expectedSteps, ProgressReporter progress,
             const std::stop_token &cancellation, Join join)
        : Blocks(std::move(blocks))
        , Records(Blocks.size())
        , Progress(expectedSteps, std::move(progress))
        , m_Stops(Blocks.size())
        , m_Errors(Blocks.size())
        , m_Remaining(Blocks.size())
        , m_Join(std::move(join))
        // Last: it may stop every block at once, when the caller has already cancelled.
        , m_CallerStop(cancellation, StopAll{this})
    {
        m_Result.start();
    }

    QFuture<Records::RecordList> Future() { return m_Result.future(); }
    std::stop_token TokenOf(std::size_t block) const { return m_Stops[block].get_token(); }

    // Block `block` has ended, with its error or none.
    void Ended(std::size_t block, std::exception_ptr error)
    {
        // Blocks may end at the same time on different threads, so errors are stored under the
        // lock. A cancelled block is recorded but stops no other block.
        if (error) {
            std::lock_guard lock(m_Mutex);
            m_Errors[block] = error;
            if (!IsCancellation(error)) {
                // If block 2 of blocks 0 to 3 fails, only block 3 is stopped. Should block 1 fail
                // afterwards, its error is the one reported, because it comes earlier in step
                // order.
                for (std::size_t later = block + 1; later < m_Stops.size(); ++later)
                    m_Stops[later].request_stop();
            }
        }
        // fetch_sub gives the count before the subtraction, so exactly one caller sees 1 and
        // finishes the run. The error must be stored before this, and each block must be reported
        // exactly once: one report too few and the future would never finish.
        if (m_Remaining.fetch_sub(1) == 1)
            Finish();
    }

    // One entry per block in both lists. They are not resized while blocks run, so each worker can
    // use its own entry without a lock.
    Generators Blocks;
    std::vector<Records::RecordList> Records;
    Internal::BlockProgress Progress;

private:
    // Runs on the thread that requests the stop, or inside the constructor if the stop was
    // requested before. It holds a plain pointer, which m_CallerStop keeps from outliving the run.
    struct StopAll
    {
        SplitRun *Run;
        void operator()() const noexcept
        {
            for (std::stop_source &stop : Run->m_Stops)
                stop.request_stop();
        }
    };

    // Called once, by whichever thread ends the last block. All errors are in place by then, so
    // they are read without the lock.
    void Finish()
    {
        std::exception_ptr failure;
        bool canceled = false;
        // Goes in block order, which is step order, and stops at the first real error.
        // Cancellations are only noted, since a block stopped by an earlier failure ends with one
        // as well.
        for (const std::exception_ptr &error : m_Errors) {
            if (!error)
                continue;
            if (!IsCancellation(error)) {
                failure = error;
                break;
            }
            canceled = true;
        }
        if (!failure && canceled)
            failure = std::make_exception_ptr(Platform::OperationCanceledError());
        if (!failure) {
            try {
                // The join can throw too, for example when memory runs out; that error then
                // becomes the outcome of the run.
                m_Result.addResult(m_Join(Blocks, Records));
            } catch (...) {
                failure = std::current_exception();
            }
        }
        if (failure)
            m_Result.setException(failure);
        // Comes last in every case, after the result or the exception, because it completes the
        // future for those waiting on it.
        m_Result.finish();
    }

    // One source per block instead of one for the run, so that a failure can stop the later blocks
    // and leave the earlier ones going.
    std::vector<std::stop_source> m_Stops;
    std::mutex m_Mutex;
    std::vector<std::exception_ptr> m_Errors;
    std::atomic<std::size_t> m_Remaining;
    Join m_Join;
    QPromise<Records::RecordList> m_Result;
    // Declared last, so it is also destroyed first. Its destructor withdraws the callback and
    // waits for a call in progress on another thread, so StopAll cannot reach m_Stops after they
    // are gone.
    std::stop_callback<StopAll> m_CallerStop;
};

} // namespace

SteppingRecordGeneratorBase::BlockPolicy SteppingRecordGeneratorBase::CurrentBlockPolicy()
{
    // The policy is returned by value, so a run plans with one consistent copy even if another
    // thread sets a new one meanwhile.
    std::lock_guard lock(s_PolicyMutex);
    return s_Policy.value_or(BlockPolicy());
}

void SteppingRecordGeneratorBase::SetBlockPolicy(std::optional<BlockPolicy> policy)
{
    std::lock_guard lock(s_PolicyMutex);
    s_Policy = policy;
}

// Gives the first step of each block, counted in steps and not yet multiplied by the interval. A
// lone 0 means that the run is not split. With 1000 steps, 4 workers, at least 100 steps a block
// and 2 blocks per worker, there are 8 blocks of 125 steps, starting at 0, 125 and so on to 875.
std::vector<std::int64_t> SteppingRecordGeneratorBase::PlanBlocks(double estimatedSteps,
                                                                  int workers,
                                                                  const BlockPolicy &policy)
{
    if (workers < 2 || !(estimatedSteps > 0) || policy.MinStepsPerBlock < 1)
        return {0};
    const double least = double(policy.MinStepsPerBlock);
    // The same number of blocks for every worker, so that none is left with one more than the
    // rest; a run too short for one block per worker gets fewer workers.
    const double perWorker = std::min(std::floor(estimatedSteps / (least * workers)),
                                      double(std::max(policy.BlocksPerWorker, 1)));
    // With fewer steps than one smallest block per worker, blocks are counted by size alone: 250
    // steps for 4 workers at 100 steps a block give 2 blocks.
    const double count
        = std::min(perWorker >= 1 ? perWorker * workers : std::floor(estimatedSteps / least),
                   double(policy.MaxBlocks));
    if (!(count >= 2))
        return {0};
    const auto blocks = std::int64_t(count);
    // Rounding up leaves the shortfall to the last block: 1001 steps in 8 blocks give a size of
    // 126, so the last starts at 882 and has 119 steps left.
    const auto size = std::int64_t(std::ceil(estimatedSteps / double(blocks)));
    std::vector<std::int64_t> starts;
    starts.reserve(std::size_t(blocks));
    for (std::int64_t b = 0; b < blocks; ++b)
        starts.push_back(b * size);
    return starts;
}

void SteppingRecordGeneratorBase::RequireValidInterval(std::int32_t interval)
{
    // With an interval of 0 every step would fall on the same moment and the loop in StepThrough
    // would not reach the end; a negative one would run backwards in time.
    if (interval < 1)
        throw Platform::ArgumentOutOfRangeError(
            QStringLiteral("The time step must be at least 1; the study's interval is %1.")
                .arg(interval),
            QStringLiteral("interval"));
}

void SteppingRecordGeneratorBase::RequireRunnable(std::int32_t interval, TimeUnit unit) const
{
    // The interval is checked first because the step estimate of the memory check divides by it.
    RequireValidInterval(interval);
    RequireOffered(RequestedBodies());
    RequireMemoryFor(EstimateStepCount(interval, unit), BytesPerStep());
}

// The offset is in units from the start, already multiplied by the interval. Each step is derived
// from the start and not from the step before it, so nothing accumulates along the run and a block
// can begin at any offset.
DateTimeUTC SteppingRecordGeneratorBase::StepAt(const DateTimeUTC &normalizedStart,
                                                std::int64_t offset, TimeUnit unit)
{
    switch (unit) {
    case TimeUnit::Seconds:
        return normalizedStart.AddSeconds(offset);
    case TimeUnit::Minutes:
        return normalizedStart.AddTime(offset, normalizedStart.Seconds());
    case TimeUnit::Hours:
        // AddTime takes minutes, so 3 hours are passed as 180.
        return normalizedStart.AddTime(offset * 60, normalizedStart.Seconds());
    case TimeUnit::Days:
        return normalizedStart.AddDays(offset);
    case TimeUnit::Months:
        return normalizedStart.AddMonths(offset);
    case TimeUnit::Years:
        return normalizedStart.AddYears(offset);
    }
    // EstimateStepCount accepts an unknown unit as one step a day, so the estimate alone does not
    // refuse it.
    throw Platform::ArgumentOutOfRangeError(QStringLiteral("Unsupported time unit: ")
                                                + QString::number(std::int32_t(unit)),
                                            QStringLiteral("timeUnit"));
}

QFuture<Records::RecordList>
SteppingRecordGeneratorBase::GenerateAsync(std::int32_t interval, TimeUnit unit,
                                           ProgressReporter progress, std::stop_token cancellation)
{
    // Settings that cannot run give a failed future before anything is queued, so callers handle
    // errors in one place.
    try {
        RequireRunnable(interval, unit);
    } catch (...) {
        return QtFuture::makeExceptionalFuture<Records::RecordList>(std::current_exception());
    }
    return RunStepsAsync(interval, unit, std::move(progress), std::move(cancellation), true);
}

QFuture<Records::RecordList>
SteppingRecordGeneratorBase::RunStepsAsync(std::int32_t interval, TimeUnit unit,
                                           ProgressReporter progress, std::stop_token cancellation,
                                           bool collectsRecords)
{
    using SwissEphemeris::SwissEphemerisThreadPool;
    // The plain estimate decides how the run is split; the padded one in m_Capacity only sizes
    // lists.
    const double estimatedSteps = EstimateStepCount(interval, unit);
    m_Capacity = EstimateRecordCount(interval, unit);
    // Before the pool has started its workers (none counted yet) a run waits for it on one.
    std::vector<std::int64_t> blockStarts
        = PlanBlocks(estimatedSteps, SwissEphemerisThreadPool::WorkerCount(), CurrentBlockPolicy());
    if (blockStarts.size() > 1) {
        // Placing the starts already computes some moments, so it can meet the error of an
        // impossible step. That error is left for the stepping itself to raise.
        try {
            blockStarts = StartBlocksWhereNoStateCrosses(std::move(blockStarts), interval, unit);
        } catch (...) {
            // A step that cannot be computed fails the run on one worker, as it always has.
            blockStarts = {0};
        }
    }
    if (blockStarts.size() > 1) {
        try {
            // An empty list means that some block could not get a generator, and the run goes on
            // below as a single work item. An exception here, in contrast, fails the run.
            auto blocks = NewBlockGenerators(blockStarts, estimatedSteps);
            if (!blocks.empty())
                return RunBlocksAsync(std::move(blocks), std::move(blockStarts), estimatedSteps,
                                      interval, unit, std::move(progress), std::move(cancellation),
                                      collectsRecords);
        } catch (...) {
            return QtFuture::makeExceptionalFuture<Records::RecordList>(std::current_exception());
        }
    }
    // A run that collects no records reserves no list space and is not sorted at the end.
    return RunGenerateAsync(
        collectsRecords ? m_Capacity : 0,
        [this, interval, unit, progress = std::move(progress)](Records::RecordList &records,
                                                               std::stop_token stop) {
            GenerateRecords(interval, unit, records, progress, std::move(stop));
        },
        cancellation, collectsRecords);
}

// Moves each planned start forward to the first step at or after the moment that
// FirstIndependentMoment gives for it. A start that finds no place is dropped, and its steps stay
// with the block before it. The first block always starts at 0, and the result rises strictly.
std::vector<std::int64_t> SteppingRecordGeneratorBase::StartBlocksWhereNoStateCrosses(
    std::vector<std::int64_t> starts, std::int32_t interval, TimeUnit unit) const
{
    using SwissEphemeris::EphemerisFileBlocks;
    const DateTimeUTC start
        = SwissEphemeris::DateTimeUTCExtensions::NormalizeToTimeUnit(Start(), unit);
    const double endDay = End().JulianDayNbr();
    const auto dayOf = [&](std::int64_t k) {
        return StepAt(start, k * std::int64_t(interval), unit).JulianDayNbr();
    };
    std::vector<std::int64_t> kept{0};
    for (std::size_t b = 1; b < starts.size(); ++b) {
        std::int64_t first = starts[b];
        const double target = EphemerisFileBlocks::FirstIndependentMoment(dayOf(first));
        // No step from that moment on lies inside the range, so the remaining steps belong to the
        // last block kept.
        if (target >= endDay)
            break;
        if (dayOf(first) < target) {
            // Steps rise in time: the first one at or after the target, found by doubling and
            // halving.
            std::int64_t low = first;
            // From step 100 with the target at step 109, the doubling probes 101, 103, 107 and
            // 115, which leaves the answer between 107 and 115.
            std::int64_t stride = 1;
            while (dayOf(low + stride) < target) {
                low += stride;
                stride *= 2;
            }
            std::int64_t high = low + stride;
            // Low stays before the target and high at or after it, until they are neighbours. From
            // 107 and 115 the middles 111, 109 and 108 leave high at 109.
            while (high - low > 1) {
                const std::int64_t middle = low + (high - low) / 2;
                (dayOf(middle) < target ? low : high) = middle;
            }
            first = high;
        }
        // A start pushed as far as the next planned one is dropped, since that one is then placed
        // in its own turn. If 100 and 200 both move to 230, only the second is kept, provided the
        // start planned after it lies beyond 230.
        if (first > kept.back() && (b + 1 == starts.size() || first < starts[b + 1]))
            kept.push_back(first);
    }
    return kept;
}

std::vector<std::shared_ptr<SteppingRecordGeneratorBase>>
SteppingRecordGeneratorBase::NewBlockGenerators(const std::vector<std::int64_t> &blockStarts,
                                                double estimatedSteps) const
{
    std::vector<std::shared_ptr<SteppingRecordGeneratorBase>> blocks;
    blocks.reserve(blockStarts.size());
    for (std::size_t b = 0; b < blockStarts.size(); ++b) {
        // Each block computes with an ephemeris instance of its own, so what one worker sets on it
        // does not affect the others.
        std::shared_ptr<SwissEphemeris::IEphemeris> ephemeris = Ephemeris().NewInstance();
        std::shared_ptr<SteppingRecordGeneratorBase> block
            = ephemeris ? NewBlockGenerator(std::move(ephemeris)) : nullptr;
        // Without a generator for every block none is used: the empty list tells RunStepsAsync to
        // run on one worker.
        if (!block)
            return {};
        const double end = b + 1 < blockStarts.size() ? double(blockStarts[b + 1]) : estimatedSteps;
        // The last block's share is an estimate; its lists grow if the range holds more.
        block->m_Capacity = std::int32_t(
            std::clamp(std::ceil(end - double(blockStarts[b])), 16.0, double(MaxPresizedCount)));
        blocks.push_back(std::move(block));
    }
    return blocks;
}

QFuture<Records::RecordList> SteppingRecordGeneratorBase::RunBlocksAsync(
    std::vector<std::shared_ptr<SteppingRecordGeneratorBase>> blocks,
    std::vector<std::int64_t> blockStarts, double estimatedSteps, std::int32_t interval,
    TimeUnit unit, ProgressReporter progress, std::stop_token cancellation, bool collectsRecords)
{
    using SwissEphemeris::SwissEphemerisThreadPool;
    // The run's own generator joins the blocks; one owned by a shared pointer is kept alive
    // until then.
    auto join = [this, self = weak_from_this().lock(), collectsRecords](
                    SplitRun::Generators &generators, std::vector<Records::RecordList> &parts) {
        // Counting first lets the joined list be allocated once, at its final size.
        std::size_t count = 0;
        for (const Records::RecordList &part : parts)
            count += part.size();
        Records::RecordList records;
        records.reserve(count);
        for (Records::RecordList &part : parts) {
            // Parts are appended in block order, so the records come out in step order. Each
            // part's storage is freed as soon as it has been emptied.
            records.insert(records.end(), std::make_move_iterator(part.begin()),
                           std::make_move_iterator(part.end()));
            part = {};
        }
        // Called for runs without records as well, since their results are in the block generators
        // and not in the lists.
        JoinBlocks(generators);
        if (collectsRecords)
            PostProcessRecords(records);
        return records;
    };
    // Held by every work item and continuation, so it lives until the last of them lets go, even
    // after this method has returned.
    auto run = std::make_shared<SplitRun>(std::move(blocks), std::int64_t(estimatedSteps),
                                          std::move(progress), cancellation, std::move(join));
    // Taken before the first block is queued, because blocks may end while the others are still
    // being queued.
    QFuture<Records::RecordList> result = run->Future();
    for (std::size_t b = 0; b < blockStarts.size(); ++b) {
        if (collectsRecords)
            run->Records[b].reserve(run->Blocks[b]->PresizedStepCount());
        // The end of a block is the start of the next and is not included. The last block has none
        // and runs to the end of the range, since the estimated count may be too low.
        const std::optional<std::int64_t> last
            = b + 1 < blockStarts.size() ? std::optional(blockStarts[b + 1]) : std::nullopt;
        QFuture<void> item;
        try {
            item = SwissEphemerisThreadPool::RunAsync(
                [run, b, first = blockStarts[b], last, interval, unit](std::stop_token stop) {
                    run->Blocks[b]->GenerateBlock(
                        first, last, interval, unit, run->Records[b],
                        [&run](const DateTimeUTC &) { run->Progress.StepDone(); }, std::move(stop));
                },
                run->TokenOf(b));
        } catch (...) {
            // Neither this block nor the ones after it will run.
            const std::exception_ptr error = std::current_exception();
            // Blocks that were not queued must still be counted as ended, or the run's future
            // would never finish. The later ones get a cancellation, which Finish ranks below the
            // real error of this one; blocks already queued run on.
            for (std::size_t unrun = b; unrun < blockStarts.size(); ++unrun)
                run->Ended(unrun, unrun == b ? error
                                             : std::make_exception_ptr(
                                                 Platform::OperationCanceledError()));
            break;
        }
        // Runs on the thread that completes the item, never on a worker.
        item.then(QtFuture::Launch::Sync, [run, b](QFuture<void> ended) {
            // The continuation takes the future itself and not its value, so it is called for a
            // failed item too.
            std::exception_ptr error;
            try {
                // The item has already ended, so this does not wait; it only throws the stored
                // error again, if there is one.
                ended.waitForFinished();
            } catch (...) {
                error = std::current_exception();
            }
            run->Ended(b, error);
        });
    }
    return result;
}

void SteppingRecordGeneratorBase::GenerateRecords(std::int32_t interval, TimeUnit unit,
                                                  Records::RecordList &records,
                                                  const ProgressReporter &progress,
                                                  std::stop_token cancellation)
{
    // The checks are inside the try as well, so a refusal also passes through OnGenerationFailed
    // before it reaches the caller.
    try {
        RequireValidInterval(interval);
        RequireOffered(RequestedBodies());
        ConfigureGenerationThread();
        const DateTimeUTC start
            = SwissEphemeris::DateTimeUTCExtensions::NormalizeToTimeUnit(Start(), unit);
        // Comes before the first ProcessStep, so that a subclass can prepare its buffers for the
        // steps.
        OnGenerationStarting();
        const double startDay = start.JulianDayNbr();
        const double span = End().JulianDayNbr() - startDay;
        int last = 0;
        // The whole range is one pass from offset 0 with no last step; only the end of the range
        // or a cancellation stops it.
        StepThrough(start, 0, std::nullopt, interval, unit, records, cancellation,
                    [&](const DateTimeUTC &step) {
                        last = UpdateProgress(step.JulianDayNbr() - startDay, span, last, progress);
                    });
    } catch (...) {
        // Also reached on cancellation, which StepThrough throws. The error is then thrown on
        // unchanged, so the future carries the original one.
        OnGenerationFailed();
        throw;
    }
}

// Computes the steps from first up to, but not including, last. The start is normalized from the
// whole run's range, so an offset means the same moment in every block. A failure calls
// OnGenerationFailed on this block's generator only.
void SteppingRecordGeneratorBase::GenerateBlock(
    std::int64_t first, std::optional<std::int64_t> last, std::int32_t interval, TimeUnit unit,
    Records::RecordList &records, const StepDone &stepDone, std::stop_token cancellation)
{
    try {
        // As at the start of a whole run: the thread, the start and the buffers.
        ConfigureGenerationThread();
        const DateTimeUTC start
            = SwissEphemeris::DateTimeUTCExtensions::NormalizeToTimeUnit(Start(), unit);
        OnGenerationStarting();
        StepThrough(start, first, last, interval, unit, records, cancellation, stepDone);
    } catch (...) {
        OnGenerationFailed();
        throw;
    }
}

void SteppingRecordGeneratorBase::StepThrough(const DateTimeUTC &normalizedStart,
                                              std::int64_t first, std::optional<std::int64_t> last,
                                              std::int32_t interval, TimeUnit unit,
                                              Records::RecordList &records,
                                              const std::stop_token &cancellation,
                                              const StepDone &stepDone)
{
    const double endDay = End().JulianDayNbr();
    // 64-bit offsets: k × interval in seconds passes 2^31 after about 68 years.
    for (std::int64_t k = first; !last || k < *last; ++k) {
        const DateTimeUTC step = StepAt(normalizedStart, k * std::int64_t(interval), unit);
        // The end of the range is not included. Writing the test as a negation also ends the loop
        // if a Julian day is NaN.
        if (!(step.JulianDayNbr() < endDay))
            break;
        ProcessStep(step, records);
        // Looked at after each computed step, so a stop request takes effect once the current step
        // is done. The partial list is emptied and the step is not reported as done.
        if (cancellation.stop_requested()) {
            records.clear();
            throw Platform::OperationCanceledError();
        }
        stepDone(step);
    }
}

void SteppingRecordGeneratorBase::ConfigureGenerationThread()
{
    // Runs at the start of GenerateRecords and GenerateBlock, before any step, so every block's
    // own ephemeris gets the location. Other origins do not set one.
    if (Ephemeris().CoordinateOrigin() == CoordinateOrigin::Topocentric)
        Ephemeris().SetTopocentricLocation(Location());
}

void SteppingRecordGeneratorBase::RequireHeliocentricOrigin() const
{
    // The origin is fixed when the ephemeris is constructed, so a wrong one can only be refused
    // here, not corrected.
    if (Ephemeris().CoordinateOrigin() != CoordinateOrigin::Heliocentric)
        throw Platform::InvalidOperationError(QStringLiteral(
            "Heliocentric record generation requires an ephemeris constructed with "
            "CoordinateOrigin.Heliocentric; the coordinate origin cannot be changed after "
            "construction."));
}

} // namespace Qv::RecordGenerators::Base
