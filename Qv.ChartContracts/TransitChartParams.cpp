/*
 * Extends the shared moment with a natal record and natal date-time, which are stored separately
 * and not checked against each other.
 */
#include "TransitChartParams.h"

namespace Qv::ChartContracts {

// Takes over the two pointers as they come; a null record is accepted and reads as null in the
// text.
TransitChartParams::TransitChartParams(
    const Platform::DateTime &localDateTime,
    std::shared_ptr<const SwissEphemeris::Location> location,
    SwissEphemeris::ZodiacSystem zodiacSystem, SwissEphemeris::CoordinateOrigin coordinateOrigin,
    SwissEphemeris::ReferencePlane referencePlane,
    std::shared_ptr<const SwissEphemeris::NatalRecord> natalRecord,
    const Platform::DateTime &natalDateTime, std::optional<SwissEphemeris::DateTimeUTC> dateTimeUtc)
    : ChartMoment(localDateTime, std::move(location), zodiacSystem, coordinateOrigin,
                  referencePlane, std::move(dateTimeUtc))
    , m_NatalRecord(std::move(natalRecord))
    , m_NatalDateTime(natalDateTime)
{ }

QString TransitChartParams::ToString() const
{
    DiagnosticText text("TransitChartParams");
    // The shared members come first and the natal ones follow, since DescribeMoment returns the
    // same text for further chaining.
    return DescribeMoment(text)
        .Add("NatalRecord", DiagnosticText::Of(m_NatalRecord))
        .Add("NatalDateTime", DiagnosticText::Of(m_NatalDateTime))
        .ToString();
}

} // namespace Qv::ChartContracts
