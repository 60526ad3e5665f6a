#pragma once

#include "SteppingRecordGeneratorBase.h"

#include <Qv.Platform/Culture.h>
#include <Qv.RecordGenerators/Factories/EphemerisRecordFactory.h>

#include <memory>
#include <vector>

namespace Qv::RecordGenerators::Base {

// One record per step with the five values of every body.
class EphemerisRecordGeneratorBase : public SteppingRecordGeneratorBase
{
public:
    const std::vector<SwissEphemeris::Body> &Bodies() const { return m_Bodies; }
    void SetBodies(std::vector<SwissEphemeris::Body> bodies) { m_Bodies = std::move(bodies); }
    const std::shared_ptr<Factories::EphemerisRecordFactory> &RecordFactory() const
    {
        return m_RecordFactory;
    }
    void SetRecordFactory(std::shared_ptr<Factories::EphemerisRecordFactory> factory)
    {
        m_RecordFactory = std::move(factory);
    }
    // The culture of a factory the generator makes itself when none was given.
    void SetCulture(Platform::Culture culture) { m_Culture = std::move(culture); }

    Records::RecordType RecordType() const { return m_RecordType; }

protected:
    EphemerisRecordGeneratorBase(std::shared_ptr<SwissEphemeris::IEphemeris> ephemeris,
                                 const SwissEphemeris::Location *location,
                                 const Platform::DateTime &start, const Platform::DateTime &end,
                                 Records::RecordType recordType);
    // The settings of another run, computed with another ephemeris into buffers of its own: one
    // block of that run.
    EphemerisRecordGeneratorBase(const EphemerisRecordGeneratorBase &run,
                                 std::shared_ptr<SwissEphemeris::IEphemeris> ephemeris);

    void OnGenerationStarting() override;
    void ProcessStep(const SwissEphemeris::DateTimeUTC &step,
                     Records::RecordList &records) override;
    std::vector<SwissEphemeris::Body> RequestedBodies() const override { return m_Bodies; }
    double BytesPerStep() const override;

private:
    std::vector<SwissEphemeris::Body> m_Bodies;
    std::shared_ptr<Factories::EphemerisRecordFactory> m_RecordFactory;
    Platform::Culture m_Culture = Platform::Culture::Invariant();
    Factories::BodyPositionList m_Positions;
    Records::RecordType m_RecordType;
};

} // namespace Qv::RecordGenerators::Base
