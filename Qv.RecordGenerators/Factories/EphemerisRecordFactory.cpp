/*
 * Lays out and fills the records of a study that has bodies but no pairs. SetupMetrics fixes the
 * columns and BuildRecord writes one step's values, so positions must arrive in the order of the
 * bodies given to SetupMetrics.
 */
#include "EphemerisRecordFactory.h"

namespace Qv::RecordGenerators::Factories {

EphemerisRecordFactory::EphemerisRecordFactory(SwissEphemeris::ReferencePlane plane,
                                               Platform::Culture culture)
    : BaseRecordFactory(plane, std::move(culture))
{ }

void EphemerisRecordFactory::SetupMetrics(const std::vector<SwissEphemeris::Body> &bodies)
{
    std::vector<Records::RecordMetric> metrics;
    metrics.reserve(bodies.size() * 5);
    for (const SwissEphemeris::Body &body : bodies)
        AddBodyMetricHeaders(metrics, body);
    // Replaces the columns of any earlier call.
    m_RecordMetrics = std::move(metrics);
}

Records::RecordPtr EphemerisRecordFactory::BuildRecord(const SwissEphemeris::DateTimeUTC &step,
                                                       const QString &timeZoneId,
                                                       Records::RecordType recordType,
                                                       const BodyPositionList &positions) const
{
    const auto count = qsizetype(positions.size()) * 5;
    Records::RecordValues::Builder values(count, count * 10);
    // With signMode 0 the sign text is empty in the equatorial plane but still counts as a value,
    // so three positions give 15 values in either plane.
    for (const BodyPositionEntry &entry : positions)
        AddBodyMetricValues(values, entry.Position, 0);
    return Records::Record::MakeInBlock(step, timeZoneId, recordType, std::move(values).Build());
}

} // namespace Qv::RecordGenerators::Factories
