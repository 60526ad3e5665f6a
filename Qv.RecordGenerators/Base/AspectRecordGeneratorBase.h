#pragma once

#include "SteppingRecordGeneratorBase.h"

#include <Qv.Platform/Culture.h>
#include <Qv.RecordGenerators/Factories/AspectEphemerisRecordFactory.h>

#include <memory>
#include <vector>

namespace Qv::RecordGenerators::Base {

// One record per step with the five values of every distinct body, then the cycle angle, phase
// and separation of every valid pair.
class AspectRecordGeneratorBase : public SteppingRecordGeneratorBase
{
public:
    const std::vector<SwissEphemeris::Body> &InnerBodies() const { return m_InnerBodies; }
    void SetInnerBodies(std::vector<SwissEphemeris::Body> bodies)
    {
        m_InnerBodies = std::move(bodies);
    }
    const std::vector<SwissEphemeris::Body> &OuterBodies() const { return m_OuterBodies; }
    void SetOuterBodies(std::vector<SwissEphemeris::Body> bodies)
    {
        m_OuterBodies = std::move(bodies);
    }
    const std::shared_ptr<Factories::AspectEphemerisRecordFactory> &RecordFactory() const
    {
        return m_RecordFactory;
    }
    void SetRecordFactory(std::shared_ptr<Factories::AspectEphemerisRecordFactory> factory)
    {
        m_RecordFactory = std::move(factory);
    }
    void SetCulture(Platform::Culture culture) { m_Culture = std::move(culture); }

    Records::RecordType RecordType() const { return m_RecordType; }

    // The phase of a cycle angle: settled to 7 decimals, wrapped below 360 and cut to 5 (the
    // unsettled angle when it cannot be settled), then named.
    static QString PhaseOf(double cycleAngle);

protected:
    AspectRecordGeneratorBase(std::shared_ptr<SwissEphemeris::IEphemeris> ephemeris,
                              const SwissEphemeris::Location *location,
                              const Platform::DateTime &start, const Platform::DateTime &end,
                              Records::RecordType recordType);
    // The settings of another run, computed with another ephemeris into buffers of its own: one
    // block of that run.
    AspectRecordGeneratorBase(const AspectRecordGeneratorBase &run,
                              std::shared_ptr<SwissEphemeris::IEphemeris> ephemeris);

    void OnGenerationStarting() override;
    void ProcessStep(const SwissEphemeris::DateTimeUTC &step,
                     Records::RecordList &records) override;
    std::vector<SwissEphemeris::Body> RequestedBodies() const override;
    double BytesPerStep() const override;

private:
    std::vector<SwissEphemeris::Body> m_InnerBodies;
    std::vector<SwissEphemeris::Body> m_OuterBodies;
    std::shared_ptr<Factories::AspectEphemerisRecordFactory> m_RecordFactory;
    Platform::Culture m_Culture = Platform::Culture::Invariant();
    Records::RecordType m_RecordType;

    std::vector<SwissEphemeris::Body> m_OrderedBodies;
    Factories::BodyPairList m_Pairs;
    // Per pair, the places of its two bodies in m_OrderedBodies (and so in m_Positions).
    std::vector<std::pair<std::size_t, std::size_t>> m_PairPlaces;
    Factories::BodyPositionList m_Positions;
    Factories::AspectValuesList m_Aspects;
};

} // namespace Qv::RecordGenerators::Base
