#pragma once

#include "Internal/ChartMoment.h"

#include <Qv.SwissEphemeris/NatalRecord.h>

#include <QString>

#include <memory>
#include <optional>

namespace Qv::ChartContracts {

// A transit chart: a moment and place as in MundaneChartParams, read against a person's natal
// data. Immutable; equality as MundaneChartParams, the natal record compared as an object and the
// natal date-time by its ticks.
class TransitChartParams final : public Internal::ChartMoment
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

    const std::shared_ptr<const SwissEphemeris::NatalRecord> &NatalRecord() const
    {
        return m_NatalRecord;
    }
    // The natal moment on the wall clock.
    const Platform::DateTime &NatalDateTime() const { return m_NatalDateTime; }

    QString ToString() const;

    friend bool operator==(const TransitChartParams &a, const TransitChartParams &b)
    {
        return a.SameMoment(b) && a.m_NatalRecord == b.m_NatalRecord
               && a.m_NatalDateTime == b.m_NatalDateTime;
    }
    friend size_t qHash(const TransitChartParams &value, size_t seed = 0) noexcept
    {
        return HashMembers(value.HashMoment(seed), value.m_NatalRecord, value.m_NatalDateTime);
    }

private:
    std::shared_ptr<const SwissEphemeris::NatalRecord> m_NatalRecord;
    Platform::DateTime m_NatalDateTime;
};

} // namespace Qv::ChartContracts
