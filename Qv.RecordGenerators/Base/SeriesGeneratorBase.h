#pragma once

#include "SteppingRecordGeneratorBase.h"

#include <Qv.SwissEphemeris/CoordinateOrigin.h>

#include <QFuture>

#include <memory>
#include <vector>

namespace Qv::RecordGenerators::Base {

// The run shared by the graphic series generators: the stepping on the ephemeris pool (one work
// item, or blocks on several workers whose buffers are joined in order) collects samples into
// the subclass's buffers, which become a series set when the run succeeds and are released when
// it fails or is cancelled.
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
    // One block of another run of the same kind, computed with another ephemeris.
    SeriesGeneratorBase(const SeriesGeneratorBase &run,
                        std::shared_ptr<SwissEphemeris::IEphemeris> ephemeris)
        : SteppingRecordGeneratorBase(run, std::move(ephemeris))
        , m_CoordinateOrigin(run.m_CoordinateOrigin)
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
        return RunStepsAsync(interval, unit, std::move(progress), cancellation, false)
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
    void OnGenerationFailed() override { ReleaseBuffers(); }

    // The count of samples to reserve per buffer.
    std::size_t PresizedSampleCount() const { return PresizedStepCount(); }

    // One buffer of the whole run from the same buffer of every block, in block order; each
    // block's buffer is released once copied, so a run needs little more than its own samples.
    // `buffer` gives a block generator's buffer, as a reference.
    template<typename Generator, typename Buffer>
    static std::vector<double>
    JoinBuffers(const std::vector<std::shared_ptr<SteppingRecordGeneratorBase>> &blocks,
                const Buffer &buffer)
    {
        std::size_t count = 0;
        for (const auto &block : blocks)
            count += buffer(static_cast<Generator &>(*block)).size();
        std::vector<double> joined;
        joined.reserve(count);
        for (const auto &block : blocks) {
            std::vector<double> &part = buffer(static_cast<Generator &>(*block));
            joined.insert(joined.end(), part.begin(), part.end());
            part = {};
        }
        return joined;
    }

    // Turns the filled buffers into the run's set and releases them.
    virtual SeriesResult BuildSeriesSet() = 0;
    virtual void ReleaseBuffers() = 0;

private:
    SwissEphemeris::CoordinateOrigin m_CoordinateOrigin;
};

} // namespace Qv::RecordGenerators::Base
