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
};

} // namespace Qv::RecordGenerators
