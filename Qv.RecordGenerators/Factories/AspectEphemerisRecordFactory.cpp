/*
 * Lays out an aspect study's columns and fills records to match them. SetupMetrics stores the
 * column descriptions, and BuildRecord writes one step's texts in the same sequence: the bodies
 * first, then the pairs. Nothing ties a value to its column except position, so the entries passed
 * to BuildRecord must follow the order of the bodies and pairs given to SetupMetrics.
 */
#include "AspectEphemerisRecordFactory.h"

namespace Qv::RecordGenerators::Factories {

using Records::RecordMetric;
using Records::RecordMetricType;

AspectEphemerisRecordFactory::AspectEphemerisRecordFactory(SwissEphemeris::ReferencePlane plane,
                                                           Platform::Culture culture)
    : BaseRecordFactory(plane, std::move(culture))
{ }

void AspectEphemerisRecordFactory::SetupMetrics(
    const std::vector<SwissEphemeris::Body> &orderedBodies, const BodyPairList &pairs)
{
    std::vector<RecordMetric> metrics;
    metrics.reserve(orderedBodies.size() * 5 + pairs.size() * 3);
    for (const SwissEphemeris::Body &body : orderedBodies)
        AddBodyMetricHeaders(metrics, body);
    for (const BodyPair &pair : pairs) {
        const QString prefix = pair.First.Name() + u'/' + pair.Second.Name();
        metrics.emplace_back(prefix + QStringLiteral(" Cycle Angle"), RecordMetricType::CycleAngle);
        metrics.emplace_back(prefix + QStringLiteral(" Phase"), RecordMetricType::Phase);
        metrics.emplace_back(prefix + QStringLiteral(" Separation"), RecordMetricType::Separation);
    }
    // Built aside and moved in whole, so a repeated call replaces the earlier columns instead of
    // adding to them.
    m_RecordMetrics = std::move(metrics);
}

Records::RecordPtr
AspectEphemerisRecordFactory::BuildRecord(const SwissEphemeris::DateTimeUTC &step,
                                          const QString &timeZoneId, Records::RecordType recordType,
                                          const BodyPositionList &positions,
                                          const AspectValuesList &aspects) const
{
    // Two positions and one aspect give 2 * 5 + 1 * 3 = 13 values, the same sum SetupMetrics
    // reserves for.
    const auto count = qsizetype(positions.size()) * 5 + qsizetype(aspects.size()) * 3;
    Records::RecordValues::Builder values(count, count * 10);
    for (const BodyPositionEntry &entry : positions)
        AddBodyMetricValues(values, entry.Position, 0);
    for (const AspectValues &aspect : aspects) {
        WriteNumber(values, aspect.CycleAngle, true, Culture());
        values.Append(aspect.PhaseText);
        WriteNumber(values, aspect.Separation, true, Culture());
    }
    return Records::Record::MakeInBlock(step, timeZoneId, recordType, std::move(values).Build());
}

QString AspectEphemerisRecordFactory::GetPhase(double angle)
{
    static const QString newPhase = QStringLiteral("New");
    static const QString full = QStringLiteral("Full");
    static const QString waning = QStringLiteral("Waning");
    static const QString waxing = QStringLiteral("Waxing");
    if (angle == 0.0)
        return newPhase;
    if (angle == 180.0)
        return full;
    // The angle is not wrapped here: 360 gives "Waning" rather than "New", and a negative angle
    // falls through to "Waxing".
    if (angle > 180.0)
        return waning;
    return waxing;
}

} // namespace Qv::RecordGenerators::Factories
