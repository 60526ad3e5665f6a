#pragma once

#include "SteppingRecordGeneratorBase.h"

#include <Qv.SwissEphemeris/CoordinateOrigin.h>

#include <QFuture>

#include <memory>

namespace Qv::RecordGenerators::Base {

// The run shared by the graphic series generators: one work item on the ephemeris pool that
// collects samples into the subclass's buffers, which become a series set when the run succeeds
// and are released when it fails or is cancelled.
template<typename SeriesSet>
class SeriesGeneratorBase : public SteppingRecordGeneratorBase
{
public:
    using SeriesResult = std::shared_ptr<const SeriesSet>;

protected:
    SeriesGeneratorBase(std::shared_ptr<SwissEphemeris::IEphemeris> ephemeris,
                        const SwissEphemeris::Location *location, const Platform::DateTime &start,
                        const Platform::DateTime &end,
                        SwissEphemeris::CoordinateOrigin coordinateOrigin)
        : SteppingRecordGeneratorBase(std::move(ephemeris), location, start, end)
        , m_CoordinateOrigin(coordinateOrigin)
    { }

    // Refuses what RequireRunnable refuses before anything is queued, then runs. The generator
    // must live until the future has ended unless a shared pointer owns it.
    QFuture<SeriesResult> RunSeriesAsync(std::int32_t interval, SwissEphemeris::TimeUnit unit,
                                         ProgressReporter progress, std::stop_token cancellation)
    {
        try {
            RequireRunnable(interval, unit);
        } catch (...) {
            return QtFuture::makeExceptionalFuture<SeriesResult>(std::current_exception());
        }
        m_Capacity = EstimateRecordCount(interval, unit);
        return RunGenerateAsync(
                   0,
                   [this, interval, unit, progress = std::move(progress)](
                       Records::RecordList &records, std::stop_token stop) {
                       try {
                           GenerateRecords(interval, unit, records, progress, std::move(stop));
                       } catch (...) {
                           ReleaseBuffers();
                           throw;
                       }
                   },
                   cancellation, false)
            .then([this, self = weak_from_this().lock()](const Records::RecordList &) {
                return BuildSeriesSet();
            });
    }

    void ConfigureGenerationThread() override
    {
        SteppingRecordGeneratorBase::ConfigureGenerationThread();
        if (m_CoordinateOrigin == SwissEphemeris::CoordinateOrigin::Heliocentric)
            RequireHeliocentricOrigin();
    }

    // The count of samples to reserve per buffer.
    std::size_t PresizedSampleCount() const { return PresizedCount(m_Capacity); }

    // Turns the filled buffers into the run's set and releases them.
    virtual SeriesResult BuildSeriesSet() = 0;
    virtual void ReleaseBuffers() = 0;

private:
    SwissEphemeris::CoordinateOrigin m_CoordinateOrigin;
    std::int32_t m_Capacity = 0;
};

} // namespace Qv::RecordGenerators::Base
