#pragma once

#include "EphemerisSeriesSet.h"

#include <Qv.RecordGenerators/Base/SeriesGeneratorBase.h>
#include <Qv.SwissEphemeris/Body.h>

namespace Qv::RecordGenerators {

// Steps a graphic ephemeris study and collects the raw longitude, latitude, distance and speed
// of every body at every step.
class GraphicEphemerisSeriesGenerator final : public Base::SeriesGeneratorBase<EphemerisSeriesSet>
{
public:
    GraphicEphemerisSeriesGenerator(std::shared_ptr<SwissEphemeris::IEphemeris> ephemeris,
                                    const SwissEphemeris::Location *location,
                                    const Platform::DateTime &start, const Platform::DateTime &end,
                                    SwissEphemeris::CoordinateOrigin coordinateOrigin);
    // One block of another run of this kind, computed with another ephemeris.
    GraphicEphemerisSeriesGenerator(const GraphicEphemerisSeriesGenerator &run,
                                    std::shared_ptr<SwissEphemeris::IEphemeris> ephemeris);

    // The run as one work item on the ephemeris pool. A failed or cancelled run releases its
    // buffers and produces no set. The generator must live until the future has ended unless
    // a shared pointer owns it.
    QFuture<std::shared_ptr<const EphemerisSeriesSet>>
    GetSeriesAsync(std::vector<SwissEphemeris::Body> bodies, std::int32_t interval,
                   SwissEphemeris::TimeUnit unit, Base::ProgressReporter progress,
                   std::stop_token cancellation);

protected:
    void OnGenerationStarting() override;
    void ProcessStep(const SwissEphemeris::DateTimeUTC &step,
                     Records::RecordList &records) override;
    SeriesResult BuildSeriesSet() override;
    void ReleaseBuffers() override;
    std::vector<SwissEphemeris::Body> RequestedBodies() const override { return m_Bodies; }
    double BytesPerStep() const override;
    std::shared_ptr<SteppingRecordGeneratorBase>
    NewBlockGenerator(std::shared_ptr<SwissEphemeris::IEphemeris> ephemeris) const override;
    void
    JoinBlocks(const std::vector<std::shared_ptr<SteppingRecordGeneratorBase>> &blocks) override;

private:
    struct BodyBuffers
    {
        std::vector<double> Longitudes;
        std::vector<double> Latitudes;
        std::vector<double> Distances;
        std::vector<double> Speeds;
    };

    std::vector<SwissEphemeris::Body> m_Bodies;
    std::vector<double> m_JulianDays;
    std::vector<BodyBuffers> m_BodyBuffers;
};

} // namespace Qv::RecordGenerators
