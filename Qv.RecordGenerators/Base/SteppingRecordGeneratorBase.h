#pragma once

#include "RecordGeneratorBase.h"

namespace Qv::RecordGenerators::Base {

// Steps the range from its normalised start by interval and unit, end excluded, and hands every
// step to ProcessStep on the worker thread of the run.
class SteppingRecordGeneratorBase : public RecordGeneratorBase
{
public:
    // The whole stepping loop as one work item on the ephemeris pool; the records sorted by
    // moment. An interval below 1 is refused before anything is queued. The generator must live
    // until the future has ended.
    QFuture<Records::RecordList> GenerateAsync(std::int32_t interval, SwissEphemeris::TimeUnit unit,
                                               ProgressReporter progress,
                                               std::stop_token cancellation);
    // The stepping loop on the calling thread. Cancellation empties the records and raises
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
};

} // namespace Qv::RecordGenerators::Base
