#pragma once

#include "BaseRecordFactory.h"
#include "BodyPair.h"

#include <Qv.RecordGenerators/Records/Record.h>
#include <Qv.SwissEphemeris/DateTimeUTC.h>

namespace Qv::RecordGenerators::Factories {

// The columns and records of an aspect study: five values per distinct body, then cycle angle,
// phase and separation per pair.
class AspectEphemerisRecordFactory final : public BaseRecordFactory
{
public:
    // The values each pair adds to a record.
    static constexpr std::size_t ValuesPerPair = 3;

    AspectEphemerisRecordFactory(SwissEphemeris::ReferencePlane plane, Platform::Culture culture);

    void SetupMetrics(const std::vector<SwissEphemeris::Body> &orderedBodies,
                      const BodyPairList &pairs);
    Records::RecordPtr BuildRecord(const SwissEphemeris::DateTimeUTC &step,
                                   const QString &timeZoneId, Records::RecordType recordType,
                                   const BodyPositionList &positions,
                                   const AspectValuesList &aspects) const;

    // "New" at exactly 0, "Full" at exactly 180, "Waning" above 180, else (NaN too) "Waxing".
    static QString GetPhase(double angle);
};

} // namespace Qv::RecordGenerators::Factories
