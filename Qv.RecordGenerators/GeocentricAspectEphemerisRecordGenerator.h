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
};

} // namespace Qv::RecordGenerators
