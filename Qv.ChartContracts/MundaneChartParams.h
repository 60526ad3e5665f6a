#pragma once

#include "Internal/ChartMoment.h"

#include <QString>

#include <memory>
#include <optional>

namespace Qv::ChartContracts {

// One moment at one place, with the zodiac, coordinate origin and reference plane to draw a
// mundane chart in. Immutable. Equal when the date-times have equal ticks, the Universal Time
// moments are both absent or equal, the location is the same object and the enumerations match.
class MundaneChartParams final : public Internal::ChartMoment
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

    // A copy with only the Universal Time moment replaced.
    MundaneChartParams WithDateTimeUtc(std::optional<SwissEphemeris::DateTimeUTC> value) const;

    // The members by name, in declaration order, for diagnostics.
    QString ToString() const;

    friend bool operator==(const MundaneChartParams &a, const MundaneChartParams &b)
    {
        return a.SameMoment(b);
    }
    friend size_t qHash(const MundaneChartParams &value, size_t seed = 0) noexcept
    {
        return value.HashMoment(seed);
    }
};

} // namespace Qv::ChartContracts
