#include "TransitChartParams.h"

#include "Internal/DiagnosticText.h"

namespace Qv::ChartContracts {

using Internal::DiagnosticText;

TransitChartParams::TransitChartParams(
    const Platform::DateTime &localDateTime,
    std::shared_ptr<const SwissEphemeris::Location> location,
    SwissEphemeris::ZodiacSystem zodiacSystem, SwissEphemeris::CoordinateOrigin coordinateOrigin,
    SwissEphemeris::ReferencePlane referencePlane,
    std::shared_ptr<const SwissEphemeris::NatalRecord> natalRecord,
    const Platform::DateTime &natalDateTime, std::optional<SwissEphemeris::DateTimeUTC> dateTimeUtc)
    : m_LocalDateTime(localDateTime)
    , m_DateTimeUtc(std::move(dateTimeUtc))
    , m_Location(std::move(location))
    , m_ZodiacSystem(zodiacSystem)
    , m_CoordinateOrigin(coordinateOrigin)
    , m_ReferencePlane(referencePlane)
    , m_NatalRecord(std::move(natalRecord))
    , m_NatalDateTime(natalDateTime)
{ }

QString TransitChartParams::ToString() const
{
    return DiagnosticText("TransitChartParams")
        .Add("LocalDateTime", DiagnosticText::Of(m_LocalDateTime))
        .Add("DateTimeUtc", DiagnosticText::Of(m_DateTimeUtc))
        .Add("Location", DiagnosticText::Of(m_Location))
        .Add("ZodiacSystem", DiagnosticText::Of(m_ZodiacSystem))
        .Add("CoordinateOrigin", DiagnosticText::Of(m_CoordinateOrigin))
        .Add("ReferencePlane", DiagnosticText::Of(m_ReferencePlane))
        .Add("NatalRecord", DiagnosticText::Of(m_NatalRecord))
        .Add("NatalDateTime", DiagnosticText::Of(m_NatalDateTime))
        .ToString();
}

bool operator==(const TransitChartParams &a, const TransitChartParams &b)
{
    return a.m_LocalDateTime == b.m_LocalDateTime && a.m_DateTimeUtc == b.m_DateTimeUtc
           && a.m_Location == b.m_Location && a.m_ZodiacSystem == b.m_ZodiacSystem
           && a.m_CoordinateOrigin == b.m_CoordinateOrigin
           && a.m_ReferencePlane == b.m_ReferencePlane && a.m_NatalRecord == b.m_NatalRecord
           && a.m_NatalDateTime == b.m_NatalDateTime;
}

size_t qHash(const TransitChartParams &value, size_t seed) noexcept
{
    return Internal::HashMembers(seed, value.LocalDateTime(), value.DateTimeUtc(), value.Location(),
                                 value.ZodiacSystem(), value.CoordinateOrigin(),
                                 value.ReferencePlane(), value.NatalRecord(),
                                 value.NatalDateTime());
}

} // namespace Qv::ChartContracts
