#include "DateTime.h"

#include "CivilCalendar.h"
#include "Exceptions.h"

#include <QDateTime>
#include <QLocale>

namespace Qv::Platform {

namespace {

using namespace CivilCalendar;

CivilDate DateOf(std::int64_t ticks)
{
    return CivilFromDays(ticks / DateTime::TicksPerDay - DateTime::UnixEpochDays);
}

[[noreturn]] void FailRange(const QString &paramName)
{
    throw ArgumentOutOfRangeError(
        QStringLiteral("The date-time lies outside 0001-01-01 to 9999-12-31."), paramName);
}

int Digits(QStringView text, qsizetype pos, int count)
{
    int value = 0;
    for (int i = 0; i < count; ++i) {
        const QChar c = text[pos + i];
        if (c < u'0' || c > u'9')
            return -1;
        value = value * 10 + (c.unicode() - u'0');
    }
    return value;
}

} // namespace

DateTime::DateTime(std::int64_t ticks, DateTimeKind kind)
    : m_Ticks(ticks)
    , m_Kind(kind)
{
    if (ticks < MinTicks || ticks > MaxTicks)
        FailRange(QStringLiteral("ticks"));
}

DateTime::DateTime(int year, int month, int day, int hour, int minute, int second, int millisecond,
                   DateTimeKind kind)
    : m_Kind(kind)
{
    if (year < 1 || year > 9999 || month < 1 || month > 12 || day < 1
        || day > DaysInMonth(year, month))
        FailRange(QStringLiteral("year"));
    if (hour < 0 || hour > 23 || minute < 0 || minute > 59 || second < 0 || second > 59
        || millisecond < 0 || millisecond > 999)
        throw ArgumentOutOfRangeError(
            QStringLiteral("Hour, minute, second or millisecond is outside its range."),
            QStringLiteral("hour"));
    m_Ticks = (DaysFromCivil(year, month, day) + UnixEpochDays) * TicksPerDay + hour * TicksPerHour
              + minute * TicksPerMinute + second * TicksPerSecond
              + millisecond * TicksPerMillisecond;
}

int DateTime::Year() const
{
    return int(DateOf(m_Ticks).Year);
}

int DateTime::Month() const
{
    return DateOf(m_Ticks).Month;
}

int DateTime::Day() const
{
    return DateOf(m_Ticks).Day;
}

DateTime DateTime::AddTicks(std::int64_t ticks) const
{
    std::int64_t result = 0;
    if (__builtin_add_overflow(m_Ticks, ticks, &result))
        FailRange(QStringLiteral("ticks"));
    return DateTime(result, m_Kind);
}

QString DateTime::ToIsoString() const
{
    const CivilDate date = DateOf(m_Ticks);
    QString text = QStringLiteral("%1-%2-%3T%4:%5:%6")
                       .arg(date.Year, 4, 10, QLatin1Char('0'))
                       .arg(date.Month, 2, 10, QLatin1Char('0'))
                       .arg(date.Day, 2, 10, QLatin1Char('0'))
                       .arg(Hour(), 2, 10, QLatin1Char('0'))
                       .arg(Minute(), 2, 10, QLatin1Char('0'))
                       .arg(Second(), 2, 10, QLatin1Char('0'));
    const std::int64_t fraction = m_Ticks % TicksPerSecond;
    if (fraction != 0) {
        QString digits = QStringLiteral("%1").arg(fraction, 7, 10, QLatin1Char('0'));
        while (digits.endsWith(QLatin1Char('0')))
            digits.chop(1);
        text += QLatin1Char('.') + digits;
    }
    return text;
}

namespace {

// The zone designator that followed the clock fields of an ISO text.
struct IsoZone
{
    enum { None, Utc, Offset } Kind = None;
    int OffsetMinutes = 0;
};

std::optional<std::int64_t> ParseIsoTicks(QStringView text, IsoZone &zone)
{
    const qsizetype n = text.size();
    if (n < 10 || text[4] != u'-' || text[7] != u'-')
        return std::nullopt;
    const int year = Digits(text, 0, 4);
    const int month = Digits(text, 5, 2);
    const int day = Digits(text, 8, 2);
    if (year < 1 || month < 1 || month > 12 || day < 1 || day > DaysInMonth(year, month))
        return std::nullopt;
    std::int64_t timeTicks = 0;
    qsizetype pos = 10;
    if (pos < n) {
        // The time: "THH:mm", then optionally ":ss" and a fraction.
        if (n < pos + 6 || text[pos] != u'T' || text[pos + 3] != u':')
            return std::nullopt;
        const int hour = Digits(text, pos + 1, 2);
        const int minute = Digits(text, pos + 4, 2);
        if (hour < 0 || hour > 23 || minute < 0 || minute > 59)
            return std::nullopt;
        timeTicks = hour * DateTime::TicksPerHour + minute * DateTime::TicksPerMinute;
        pos += 6;
        if (pos < n && text[pos] == u':') {
            if (n < pos + 3)
                return std::nullopt;
            const int second = Digits(text, pos + 1, 2);
            if (second < 0 || second > 59)
                return std::nullopt;
            timeTicks += second * DateTime::TicksPerSecond;
            pos += 3;
            if (pos < n && text[pos] == u'.') {
                ++pos;
                std::int64_t fraction = 0;
                int count = 0;
                while (pos < n && text[pos] >= u'0' && text[pos] <= u'9') {
                    if (count < 7)
                        fraction = fraction * 10 + (text[pos].unicode() - u'0');
                    ++count;
                    ++pos;
                }
                if (count == 0 || count > 16)
                    return std::nullopt;
                for (int i = count; i < 7; ++i)
                    fraction *= 10;
                timeTicks += fraction;
            }
        }
        if (pos < n) {
            if (text[pos] == u'Z') {
                zone.Kind = IsoZone::Utc;
                ++pos;
            } else if (text[pos] == u'+' || text[pos] == u'-') {
                const QChar sign = text[pos];
                if (n < pos + 3)
                    return std::nullopt;
                const int offsetHours = Digits(text, pos + 1, 2);
                int offsetMinutes = 0;
                pos += 3;
                if (pos < n) {
                    if (n != pos + 3 || text[pos] != u':')
                        return std::nullopt;
                    offsetMinutes = Digits(text, pos + 1, 2);
                    pos += 3;
                }
                if (offsetHours < 0 || offsetMinutes < 0 || offsetMinutes > 59
                    || offsetHours * 60 + offsetMinutes > 14 * 60)
                    return std::nullopt;
                zone.Kind = IsoZone::Offset;
                zone.OffsetMinutes = (offsetHours * 60 + offsetMinutes) * (sign == u'-' ? -1 : 1);
            }
            if (pos != n)
                return std::nullopt;
        }
    }
    const std::int64_t days = DaysFromCivil(year, month, day) + DateTime::UnixEpochDays;
    return days * DateTime::TicksPerDay + timeTicks;
}

} // namespace

std::optional<DateTime> DateTime::TryParseIso(QStringView text)
{
    IsoZone zone;
    const auto ticks = ParseIsoTicks(text, zone);
    if (!ticks)
        return std::nullopt;
    return DateTime(*ticks);
}

std::optional<DateTime> DateTime::TryParseIsoWithZone(QStringView text)
{
    IsoZone zone;
    const auto ticks = ParseIsoTicks(text, zone);
    if (!ticks)
        return std::nullopt;
    switch (zone.Kind) {
    case IsoZone::None:
        return DateTime(*ticks);
    case IsoZone::Utc:
        return DateTime(*ticks, DateTimeKind::Utc);
    case IsoZone::Offset:
        break;
    }
    // The instant the text names, shown on this machine's clock.
    const std::int64_t utcTicks = *ticks - zone.OffsetMinutes * TicksPerMinute;
    if (utcTicks < MinTicks || utcTicks > MaxTicks)
        return std::nullopt;
    const QDateTime local = DateTime(utcTicks, DateTimeKind::Utc).ToQDateTime().toLocalTime();
    const std::int64_t localTicks = utcTicks + std::int64_t(local.offsetFromUtc()) * TicksPerSecond;
    if (localTicks < MinTicks || localTicks > MaxTicks)
        return std::nullopt;
    return DateTime(localTicks, DateTimeKind::Local);
}

QString DateTime::ToIsoStringWithZone() const
{
    switch (m_Kind) {
    case DateTimeKind::Unspecified:
        break;
    case DateTimeKind::Utc:
        return ToIsoString() + QLatin1Char('Z');
    case DateTimeKind::Local: {
        const int offsetMinutes = ToQDateTime().offsetFromUtc() / 60;
        const int magnitude = offsetMinutes < 0 ? -offsetMinutes : offsetMinutes;
        return ToIsoString() + (offsetMinutes < 0 ? QLatin1Char('-') : QLatin1Char('+'))
               + QStringLiteral("%1:%2")
                     .arg(magnitude / 60, 2, 10, QLatin1Char('0'))
                     .arg(magnitude % 60, 2, 10, QLatin1Char('0'));
    }
    }
    return ToIsoString();
}

DateTime DateTime::FromQDateTime(const QDateTime &value)
{
    const QDate date = value.date();
    const QTime time = value.time();
    const DateTimeKind kind = value.timeSpec() == Qt::UTC         ? DateTimeKind::Utc
                              : value.timeSpec() == Qt::LocalTime ? DateTimeKind::Local
                                                                  : DateTimeKind::Unspecified;
    return DateTime(date.year(), date.month(), date.day(), time.hour(), time.minute(),
                    time.second(), time.msec(), kind);
}

QDateTime DateTime::ToQDateTime() const
{
    const QDate date(Year(), Month(), Day());
    const QTime time(Hour(), Minute(), Second(), Millisecond());
    return QDateTime(date, time, m_Kind == DateTimeKind::Utc ? Qt::UTC : Qt::LocalTime);
}

QString DateTime::ToString(const QString &pattern, const QLocale &locale) const
{
    const QDateTime clock(QDate(Year(), Month(), Day()),
                          QTime(Hour(), Minute(), Second(), Millisecond()), Qt::UTC);
    return locale.toString(clock, pattern);
}

} // namespace Qv::Platform
