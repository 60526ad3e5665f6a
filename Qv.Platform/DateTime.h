#pragma once

#include <QString>
#include <QStringView>

#include <compare>
#include <cstdint>
#include <optional>

class QDateTime;
class QLocale;

namespace Qv::Platform {

// What a date-time's clock reading refers to; kept beside the value, ignored by comparisons.
enum class DateTimeKind : std::int32_t { Unspecified = 0, Utc = 1, Local = 2 };

// A civil date and time of day in 100-ns ticks from 0001-01-01T00:00:00, years 1 to 9999.
class DateTime final
{
public:
    static constexpr std::int64_t TicksPerMillisecond = 10'000;
    static constexpr std::int64_t TicksPerSecond = 1000 * TicksPerMillisecond;
    static constexpr std::int64_t TicksPerMinute = 60 * TicksPerSecond;
    static constexpr std::int64_t TicksPerHour = 60 * TicksPerMinute;
    static constexpr std::int64_t TicksPerDay = 24 * TicksPerHour;
    static constexpr std::int64_t MinTicks = 0;
    // 9999-12-31T23:59:59.9999999
    static constexpr std::int64_t MaxTicks = 3'155'378'975'999'999'999;
    // 1970-01-01T00:00:00
    static constexpr std::int64_t UnixEpochTicks = 621'355'968'000'000'000;
    // Days from 0001-01-01 to 1970-01-01.
    static constexpr std::int64_t UnixEpochDays = 719'162;

    constexpr DateTime() = default;
    // Fails with ArgumentOutOfRangeError outside MinTicks..MaxTicks.
    explicit DateTime(std::int64_t ticks, DateTimeKind kind = DateTimeKind::Unspecified);
    // Fails with ArgumentOutOfRangeError for a field outside its calendar range.
    DateTime(int year, int month, int day, int hour = 0, int minute = 0, int second = 0,
             int millisecond = 0, DateTimeKind kind = DateTimeKind::Unspecified);

    std::int64_t Ticks() const noexcept { return m_Ticks; }
    DateTimeKind Kind() const noexcept { return m_Kind; }
    int Year() const;
    int Month() const;
    int Day() const;
    int Hour() const { return int(TimeOfDayTicks() / TicksPerHour); }
    int Minute() const { return int(TimeOfDayTicks() / TicksPerMinute % 60); }
    int Second() const { return int(TimeOfDayTicks() / TicksPerSecond % 60); }
    int Millisecond() const { return int(TimeOfDayTicks() / TicksPerMillisecond % 1000); }
    std::int64_t TimeOfDayTicks() const { return m_Ticks % TicksPerDay; }

    // The same date at midnight, same kind.
    DateTime Date() const { return DateTime(m_Ticks - TimeOfDayTicks(), m_Kind); }
    // Fail with ArgumentOutOfRangeError when the result leaves the range.
    DateTime AddTicks(std::int64_t ticks) const;
    DateTime WithKind(DateTimeKind kind) const { return DateTime(m_Ticks, kind); }

    // ISO 8601 clock text "yyyy-MM-ddTHH:mm:ss", then "." and the fraction without trailing
    // zeros when there is one; never a zone designator.
    QString ToIsoString() const;
    // Reads "yyyy-MM-dd", optionally "THH:mm", ":ss", "." and 1 to 16 fraction digits (beyond the
    // seventh cut off), then optionally "Z", "+HH:mm" or "+HH" (or "-"). The clock time is taken as
    // written and an offset is dropped, not applied. The result has Unspecified kind.
    static std::optional<DateTime> TryParseIso(QStringView text);
    // ToIsoString followed by the designator of the kind: none for Unspecified, "Z" for Utc, and
    // for Local this machine's offset from UTC at that time as "+HH:mm" or "-HH:mm".
    QString ToIsoStringWithZone() const;
    // Reads what TryParseIso reads, keeping the designator's meaning: none gives Unspecified, "Z"
    // Utc (the clock time as written), an offset the instant it names on this machine's clock
    // with Local kind.
    static std::optional<DateTime> TryParseIsoWithZone(QStringView text);

    // Clock fields of a QDateTime (milliseconds), kind from its time spec.
    static DateTime FromQDateTime(const QDateTime &value);
    // A QDateTime in local time (UTC for Utc kind) with the same clock fields, to the millisecond.
    QDateTime ToQDateTime() const;
    // The clock fields written with a QDateTime pattern in the locale's names; no time zone of
    // this machine shifts them, whatever the kind.
    QString ToString(const QString &pattern, const QLocale &locale) const;

    friend bool operator==(const DateTime &a, const DateTime &b) noexcept
    {
        return a.m_Ticks == b.m_Ticks;
    }
    friend std::strong_ordering operator<=>(const DateTime &a, const DateTime &b) noexcept
    {
        return a.m_Ticks <=> b.m_Ticks;
    }

private:
    std::int64_t m_Ticks = 0;
    DateTimeKind m_Kind = DateTimeKind::Unspecified;
};

} // namespace Qv::Platform
