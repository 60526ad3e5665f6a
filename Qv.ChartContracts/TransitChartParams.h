#pragma once

#include <Qv.Platform/DateTime.h>
#include <Qv.SwissEphemeris/CoordinateOrigin.h>
#include <Qv.SwissEphemeris/DateTimeUTC.h>
#include <Qv.SwissEphemeris/Location.h>
#include <Qv.SwissEphemeris/NatalRecord.h>
#include <Qv.SwissEphemeris/ReferencePlane.h>
#include <Qv.SwissEphemeris/ZodiacSystem.h>

#include <QString>

#include <memory>
#include <optional>

namespace Qv::ChartContracts {

// A transit chart: a moment and place as in MundaneChartParams, read against a person's natal
// data. Immutable; equality as MundaneChartParams, the natal record compared as an object and the
// natal date-time by its ticks.
class TransitChartParams final
{
public:
    TransitChartParams() = default;
    TransitChartParams(const Platform::DateTime &localDateTime,
                       std::shared_ptr<const SwissEphemeris::Location> location,
                       SwissEphemeris::ZodiacSystem zodiacSystem,
                       SwissEphemeris::CoordinateOrigin coordinateOrigin,
                       SwissEphemeris::ReferencePlane referencePlane,
                       std::shared_ptr<const SwissEphemeris::NatalRecord> natalRecord,
                       const Platform::DateTime &natalDateTime,
                       std::optional<SwissEphemeris::DateTimeUTC> dateTimeUtc = std::nullopt);

    const Platform::DateTime &LocalDateTime() const { return m_LocalDateTime; }
    const std::optional<SwissEphemeris::DateTimeUTC> &DateTimeUtc() const { return m_DateTimeUtc; }
    const std::shared_ptr<const SwissEphemeris::Location> &Location() const { return m_Location; }
    SwissEphemeris::ZodiacSystem ZodiacSystem() const { return m_ZodiacSystem; }
    SwissEphemeris::CoordinateOrigin CoordinateOrigin() const { return m_CoordinateOrigin; }
    SwissEphemeris::ReferencePlane ReferencePlane() const { return m_ReferencePlane; }
    const std::shared_ptr<const SwissEphemeris::NatalRecord> &NatalRecord() const
    {
        return m_NatalRecord;
    }
    // The natal moment on the wall clock.
    const Platform::DateTime &NatalDateTime() const { return m_NatalDateTime; }

    QString ToString() const;

    friend bool operator==(const TransitChartParams &a, const TransitChartParams &b);

private:
    Platform::DateTime m_LocalDateTime;
    std::optional<SwissEphemeris::DateTimeUTC> m_DateTimeUtc;
    std::shared_ptr<const SwissEphemeris::Location> m_Location;
    SwissEphemeris::ZodiacSystem m_ZodiacSystem = SwissEphemeris::ZodiacSystem::Tropical;
    SwissEphemeris::CoordinateOrigin m_CoordinateOrigin
        = SwissEphemeris::CoordinateOrigin::Geocentric;
    SwissEphemeris::ReferencePlane m_ReferencePlane = SwissEphemeris::ReferencePlane::Ecliptic;
    std::shared_ptr<const SwissEphemeris::NatalRecord> m_NatalRecord;
    Platform::DateTime m_NatalDateTime;
};

size_t qHash(const TransitChartParams &value, size_t seed = 0) noexcept;

} // namespace Qv::ChartContracts
