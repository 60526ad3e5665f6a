/*
 * Fixes the record type of the shared ephemeris generator base to geocentric and leaves the rest
 * of the work to that base. A run begins with the public constructor. Its blocks come from
 * NewBlockGenerator, which copies the run's setup through the second constructor but swaps in
 * another ephemeris.
 */
#pragma once

#include <Qv.RecordGenerators/Base/EphemerisRecordGeneratorBase.h>

namespace Qv::RecordGenerators {

// Ephemeris records of a geocentric study.
class GeocentricEphemerisRecordGenerator final : public Base::EphemerisRecordGeneratorBase
{
public:
    GeocentricEphemerisRecordGenerator(std::shared_ptr<SwissEphemeris::IEphemeris> ephemeris,
                                       const SwissEphemeris::Location *location,
                                       const Platform::DateTime &start,
                                       const Platform::DateTime &end)
        : EphemerisRecordGeneratorBase(std::move(ephemeris), location, start, end,
                                       Records::RecordType::GeocentricEphemeris)
    { }
    // One block of another run of this kind, computed with another ephemeris.
    GeocentricEphemerisRecordGenerator(const GeocentricEphemerisRecordGenerator &run,
                                       std::shared_ptr<SwissEphemeris::IEphemeris> ephemeris)
        : EphemerisRecordGeneratorBase(run, std::move(ephemeris))
    { }

protected:
    // Returns the common stepping type, so code that handles blocks need not know this class.
    std::shared_ptr<SteppingRecordGeneratorBase>
    NewBlockGenerator(std::shared_ptr<SwissEphemeris::IEphemeris> ephemeris) const override
    {
        return std::make_shared<GeocentricEphemerisRecordGenerator>(*this, std::move(ephemeris));
    }
};

} // namespace Qv::RecordGenerators
