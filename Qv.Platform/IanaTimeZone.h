#pragma once

#include <QString>
#include <QTimeZone>

#include <cstdint>

namespace Qv::Platform {

// A zone of the IANA time-zone database with our own mapping of local wall-clock times to
// instants. Times are 100-ns ticks from 0001-01-01T00:00:00 (negative before it), local ones
// counted as if the wall clock were UTC.
class IanaTimeZone final
{
public:
    enum class LocalKind { Unique, Ambiguous, Skipped };

    // Where a local time falls. Unique: Earlier == Later. Ambiguous: the two instants that show
    // it. Skipped: both are the instant that shows the local time moved forward by the gap.
    struct LocalMapping
    {
        LocalKind Kind;
        std::int64_t Earlier;
        std::int64_t Later;
    };

    // The zone with this id; TimeZoneNotFoundError when the database holds none (an empty id or
    // one that is not a plain zone name included).
    static IanaTimeZone Find(const QString &id);

    const QString &Id() const noexcept { return m_Id; }
    // The zone's offset from UTC, in seconds, at an instant.
    int OffsetSecondsAt(std::int64_t utcTicks) const;
    LocalMapping MapLocal(std::int64_t localTicks) const;

private:
    IanaTimeZone(QString id, QTimeZone zone);

    QString m_Id;
    QTimeZone m_Zone;
};

} // namespace Qv::Platform
