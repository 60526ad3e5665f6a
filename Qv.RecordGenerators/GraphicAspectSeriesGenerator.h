#pragma once

#include "AspectSeriesSet.h"

#include <Qv.RecordGenerators/Base/SeriesGeneratorBase.h>
#include <Qv.RecordGenerators/Factories/BodyPair.h>

namespace Qv::RecordGenerators {

// Steps a graphic aspect study and collects the cycle angle of every valid body pair at every
// step.
class GraphicAspectSeriesGenerator final : public Base::SeriesGeneratorBase<AspectSeriesSet>
{
public:
    GraphicAspectSeriesGenerator(std::shared_ptr<SwissEphemeris::IEphemeris> ephemeris,
                                 const SwissEphemeris::Location *location,
                                 const Platform::DateTime &start, const Platform::DateTime &end,
                                 SwissEphemeris::CoordinateOrigin coordinateOrigin);
    // One block of another run of this kind, computed with another ephemeris.
    GraphicAspectSeriesGenerator(const GraphicAspectSeriesGenerator &run,
                                 std::shared_ptr<SwissEphemeris::IEphemeris> ephemeris);

    // As GraphicEphemerisSeriesGenerator::GetSeriesAsync, for the pairs of the two lists.
    QFuture<std::shared_ptr<const AspectSeriesSet>>
    GetSeriesAsync(std::vector<SwissEphemeris::Body> innerBodies,
                   std::vector<SwissEphemeris::Body> outerBodies, std::int32_t interval,
                   SwissEphemeris::TimeUnit unit, Base::ProgressReporter progress,
                   std::stop_token cancellation);

protected:
    void OnGenerationStarting() override;
    void ProcessStep(const SwissEphemeris::DateTimeUTC &step,
                     Records::RecordList &records) override;
    SeriesResult BuildSeriesSet() override;
    void ReleaseBuffers() override;
    std::vector<SwissEphemeris::Body> RequestedBodies() const override;
    double BytesPerStep() const override;
    std::shared_ptr<SteppingRecordGeneratorBase>
    NewBlockGenerator(std::shared_ptr<SwissEphemeris::IEphemeris> ephemeris) const override;
    void
    JoinBlocks(const std::vector<std::shared_ptr<SteppingRecordGeneratorBase>> &blocks) override;

private:
    std::vector<SwissEphemeris::Body> m_InnerBodies;
    std::vector<SwissEphemeris::Body> m_OuterBodies;
    std::vector<SwissEphemeris::Body> m_OrderedBodies;
    Factories::BodyPairList m_Pairs;
    // Per pair, the places of its bodies among the ordered bodies; with m_Longitudes they stand
    // in for a map from body number to longitude.
    std::vector<std::pair<std::size_t, std::size_t>> m_PairPlaces;
    std::vector<double> m_Longitudes;
    std::vector<double> m_JulianDays;
    std::vector<std::vector<double>> m_CycleAngles;
};

} // namespace Qv::RecordGenerators
