/*
 * Fixes the record type of the shared ephemeris generator base to heliocentric and demands an
 * ephemeris of matching origin. The public constructor sets up a run, and NewBlockGenerator
 * derives a block from it with a different ephemeris. Both kinds of object share the
 * ConfigureGenerationThread override, which holds the origin check.
 */
#pragma once

#include <Qv.RecordGenerators/Base/EphemerisRecordGeneratorBase.h>

namespace Qv::RecordGenerators {

// Ephemeris records of a heliocentric study; refuses an ephemeris of another origin.
class HeliocentricEphemerisRecordGenerator final : public Base::EphemerisRecordGeneratorBase
{
public:
    HeliocentricEphemerisRecordGenerator(std::shared_ptr<SwissEphemeris::IEphemeris> ephemeris,
                                         const SwissEphemeris::Location *location,
                                         const Platform::DateTime &start,
                                         const Platform::DateTime &end)
        : EphemerisRecordGeneratorBase(std::move(ephemeris), location, start, end,
                                       Records::RecordType::HeliocentricEphemeris)
    { }
    // One block of another run of this kind, computed with another ephemeris.
    HeliocentricEphemerisRecordGenerator(const HeliocentricEphemerisRecordGenerator &run,
                                         std::shared_ptr<SwissEphemeris::IEphemeris> ephemeris)
        : EphemerisRecordGeneratorBase(run, std::move(ephemeris))
    { }

protected:
    std::shared_ptr<SteppingRecordGeneratorBase>
    NewBlockGenerator(std::shared_ptr<SwissEphemeris::IEphemeris> ephemeris) const override
    {
        return std::make_shared<HeliocentricEphemerisRecordGenerator>(*this, std::move(ephemeris));
    }
    // A block brings its own ephemeris, so the run's check alone would not cover it; keeping the
    // check in this override applies it to blocks as well.
    void ConfigureGenerationThread() override { RequireHeliocentricOrigin(); }
};

} // namespace Qv::RecordGenerators
