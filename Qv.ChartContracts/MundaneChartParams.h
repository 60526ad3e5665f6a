#pragma once

#include <Qv.Platform/DateTime.h>
#include <Qv.SwissEphemeris/CoordinateOrigin.h>
#include <Qv.SwissEphemeris/DateTimeUTC.h>
#include <Qv.SwissEphemeris/Location.h>
#include <Qv.SwissEphemeris/ReferencePlane.h>
#include <Qv.SwissEphemeris/ZodiacSystem.h>

#include <QString>

#include <memory>
#include <optional>

namespace Qv::ChartContracts {

// One moment at one place, with the zodiac, coordinate origin and reference plane to draw a
// mundane chart in. Immutable. Equal when the date-times have equal ticks, the Universal Time
// moments are both absent or equal, the location is the same object and the enumerations match.
class MundaneChartParams final
{
public:
    // The minimum date-time, no location, every enumeration 0, no Universal Time moment.
    MundaneChartParams() = default;
    MundaneChartParams(const Platform::DateTime &localDateTime,
                       std::shared_ptr<const SwissEphemeris::Location> location,
                       SwissEphemeris::ZodiacSystem zodiacSystem,
                       SwissEphemeris::CoordinateOrigin coordinateOrigin,
                       SwissEphemeris::ReferencePlane referencePlane,
                       std::optional<SwissEphemeris::DateTimeUTC> dateTimeUtc = std::nullopt);

    // The moment on the wall clock of the chart's place.
    const Platform::DateTime &LocalDateTime() const { return m_LocalDateTime; }
    // The same moment in Universal Time, when set.
    const std::optional<SwissEphemeris::DateTimeUTC> &DateTimeUtc() const { return m_DateTimeUtc; }
    const std::shared_ptr<const SwissEphemeris::Location> &Location() const { return m_Location; }
    SwissEphemeris::ZodiacSystem ZodiacSystem() const { return m_ZodiacSystem; }
    SwissEphemeris::CoordinateOrigin CoordinateOrigin() const { return m_CoordinateOrigin; }
    SwissEphemeris::ReferencePlane ReferencePlane() const { return m_ReferencePlane; }

    // A copy with only the Universal Time moment replaced.
    MundaneChartParams WithDateTimeUtc(std::optional<SwissEphemeris::DateTimeUTC> value) const;

    // The members by name, in declaration order, for diagnostics.
    QString ToString() const;

    friend bool operator==(const MundaneChartParams &a, const MundaneChartParams &b);

private:
    Platform::DateTime m_LocalDateTime;
    std::optional<SwissEphemeris::DateTimeUTC> m_DateTimeUtc;
    std::shared_ptr<const SwissEphemeris::Location> m_Location;
    SwissEphemeris::ZodiacSystem m_ZodiacSystem = SwissEphemeris::ZodiacSystem::Tropical;
    SwissEphemeris::CoordinateOrigin m_CoordinateOrigin
        = SwissEphemeris::CoordinateOrigin::Geocentric;
    SwissEphemeris::ReferencePlane m_ReferencePlane = SwissEphemeris::ReferencePlane::Ecliptic;
};

size_t qHash(const MundaneChartParams &value, size_t seed = 0) noexcept;

} // namespace Qv::ChartContracts
