/*
 * Ties the shared aspect generator base to the heliocentric record type and adds a check of the
 * ephemeris origin. The constructors only pass their arguments on; the check sits in the
 * ConfigureGenerationThread hook. NewBlockGenerator makes siblings of the same class, so a block
 * carries the same check for the ephemeris it receives.
 */
#pragma once

#include <Qv.RecordGenerators/Base/AspectRecordGeneratorBase.h>

namespace Qv::RecordGenerators {

// Aspect records of a heliocentric study; refuses an ephemeris of another origin.
class HeliocentricAspectEphemerisRecordGenerator final : public Base::AspectRecordGeneratorBase
{
public:
    HeliocentricAspectEphemerisRecordGenerator(
        std::shared_ptr<SwissEphemeris::IEphemeris> ephemeris,
        const SwissEphemeris::Location *location, const Platform::DateTime &start,
        const Platform::DateTime &end)
        : AspectRecordGeneratorBase(std::move(ephemeris), location, start, end,
                                    Records::RecordType::HeliocentricAspectEphemeris)
    { }
    // One block of another run of this kind, computed with another ephemeris.
    HeliocentricAspectEphemerisRecordGenerator(
        const HeliocentricAspectEphemerisRecordGenerator &run,
        std::shared_ptr<SwissEphemeris::IEphemeris> ephemeris)
        : AspectRecordGeneratorBase(run, std::move(ephemeris))
    { }

protected:
    std::shared_ptr<SteppingRecordGeneratorBase>
    NewBlockGenerator(std::shared_ptr<SwissEphemeris::IEphemeris> ephemeris) const override
    {
        return std::make_shared<HeliocentricAspectEphemerisRecordGenerator>(*this,
                                                                            std::move(ephemeris));
    }
    // Nothing in this class's constructors tests the origin, so a mismatch shows up when this hook
    // runs, not where the generator is created.
    void ConfigureGenerationThread() override { RequireHeliocentricOrigin(); }
};

} // namespace Qv::RecordGenerators
