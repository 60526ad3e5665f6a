#pragma once

#include "RecordGeneratorBase.h"

namespace Qv::RecordGenerators::Base {

// Steps the range from its normalised start by interval and unit, end excluded, and hands every
// step to ProcessStep on the worker thread of the run.
class SteppingRecordGeneratorBase : public RecordGeneratorBase
{
public:
    // The whole stepping loop as one work item on the ephemeris pool; the records sorted by
    // moment. What RequireRunnable refuses is refused before anything is queued. The generator
    // must live until the future has ended unless a shared pointer owns it.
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
};

} // namespace Qv::RecordGenerators::Base
