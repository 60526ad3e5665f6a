/*
 * Ties the shared aspect generator base to the geocentric record type and keeps no state of its
 * own. The public constructor passes ephemeris, location, range and record type down to the base.
 * NewBlockGenerator hands back a sibling for one block of the run, built by the second constructor
 * around the ephemeris it is given.
 */
#pragma once

#include <Qv.RecordGenerators/Base/AspectRecordGeneratorBase.h>

namespace Qv::RecordGenerators {

// Aspect records of a geocentric study.
class GeocentricAspectEphemerisRecordGenerator final : public Base::AspectRecordGeneratorBase
{
public:
    GeocentricAspectEphemerisRecordGenerator(std::shared_ptr<SwissEphemeris::IEphemeris> ephemeris,
                                             const SwissEphemeris::Location *location,
                                             const Platform::DateTime &start,
                                             const Platform::DateTime &end)
        : AspectRecordGeneratorBase(std::move(ephemeris), location, start, end,
                                    Records::RecordType::GeocentricAspectEphemeris)
    { }
    // One block of another run of this kind, computed with another ephemeris.
    GeocentricAspectEphemerisRecordGenerator(const GeocentricAspectEphemerisRecordGenerator &run,
                                             std::shared_ptr<SwissEphemeris::IEphemeris> ephemeris)
        : AspectRecordGeneratorBase(run, std::move(ephemeris))
    { }

protected:
    std::shared_ptr<SteppingRecordGeneratorBase>
    NewBlockGenerator(std::shared_ptr<SwissEphemeris::IEphemeris> ephemeris) const override
    {
        // The run is read through a const reference, and make_shared needs the block constructor
        // to stay public.
        return std::make_shared<GeocentricAspectEphemerisRecordGenerator>(*this,
                                                                          std::move(ephemeris));
    }
};

} // namespace Qv::RecordGenerators
