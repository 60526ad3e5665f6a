#pragma once

#include "BaseRecordFactory.h"

#include <Qv.RecordGenerators/Records/Record.h>
#include <Qv.SwissEphemeris/DateTimeUTC.h>

namespace Qv::RecordGenerators::Factories {

// The columns and records of an ephemeris study: five values per body.
class EphemerisRecordFactory final : public BaseRecordFactory
{
public:
    EphemerisRecordFactory(SwissEphemeris::ReferencePlane plane, Platform::Culture culture);

    // The five columns of each body, in the given order.
    void SetupMetrics(const std::vector<SwissEphemeris::Body> &bodies);
    Records::RecordPtr BuildRecord(const SwissEphemeris::DateTimeUTC &step,
                                   const QString &timeZoneId, Records::RecordType recordType,
                                   const BodyPositionList &positions) const;
};

} // namespace Qv::RecordGenerators::Factories
