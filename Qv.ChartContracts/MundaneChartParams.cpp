#include "MundaneChartParams.h"

#include "Internal/DiagnosticText.h"

namespace Qv::ChartContracts {

using Internal::DiagnosticText;

MundaneChartParams::MundaneChartParams(const Platform::DateTime &localDateTime,
                                       std::shared_ptr<const SwissEphemeris::Location> location,
                                       SwissEphemeris::ZodiacSystem zodiacSystem,
                                       SwissEphemeris::CoordinateOrigin coordinateOrigin,
                                       SwissEphemeris::ReferencePlane referencePlane,
                                       std::optional<SwissEphemeris::DateTimeUTC> dateTimeUtc)
    : m_LocalDateTime(localDateTime)
    , m_DateTimeUtc(std::move(dateTimeUtc))
    , m_Location(std::move(location))
    , m_ZodiacSystem(zodiacSystem)
    , m_CoordinateOrigin(coordinateOrigin)
    , m_ReferencePlane(referencePlane)
{ }

MundaneChartParams
MundaneChartParams::WithDateTimeUtc(std::optional<SwissEphemeris::DateTimeUTC> value) const
{
    MundaneChartParams copy = *this;
    copy.m_DateTimeUtc = std::move(value);
    return copy;
}

QString MundaneChartParams::ToString() const
{
    return DiagnosticText("MundaneChartParams")
        .Add("LocalDateTime", DiagnosticText::Of(m_LocalDateTime))
        .Add("DateTimeUtc", DiagnosticText::Of(m_DateTimeUtc))
        .Add("Location", DiagnosticText::Of(m_Location))
        .Add("ZodiacSystem", DiagnosticText::Of(m_ZodiacSystem))
        .Add("CoordinateOrigin", DiagnosticText::Of(m_CoordinateOrigin))
        .Add("ReferencePlane", DiagnosticText::Of(m_ReferencePlane))
        .ToString();
}

bool operator==(const MundaneChartParams &a, const MundaneChartParams &b)
{
    return a.m_LocalDateTime == b.m_LocalDateTime && a.m_DateTimeUtc == b.m_DateTimeUtc
           && a.m_Location == b.m_Location && a.m_ZodiacSystem == b.m_ZodiacSystem
           && a.m_CoordinateOrigin == b.m_CoordinateOrigin
           && a.m_ReferencePlane == b.m_ReferencePlane;
}

size_t qHash(const MundaneChartParams &value, size_t seed) noexcept
{
    return Internal::HashMembers(seed, value.LocalDateTime(), value.DateTimeUtc(), value.Location(),
                                 value.ZodiacSystem(), value.CoordinateOrigin(),
                                 value.ReferencePlane());
}

} // namespace Qv::ChartContracts
