#include "DateTimeUTC.h"

#include "DateBounds.h"

#include <Qv.Platform/CivilCalendar.h>
#include <Qv.Platform/Exceptions.h>
#include <Qv.Platform/IanaTimeZone.h>
#include <Qv.Platform/JsonReader.h>
#include <Qv.SwissEphemerisLibrary/Compute.h>

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <limits>
#include <optional>
#include <string>

namespace Qv::SwissEphemeris {

namespace {

using Platform::ArgumentError;
using Platform::ArgumentOutOfRangeError;
using Platform::DateTime;
using Platform::FormatError;
using namespace Platform::CivilCalendar;
using SwissEphemerisLibrary::Compute;

constexpr std::int64_t MinutesPerDay = 1440;
// The first year of the supported range (DateBounds): the text form has no year before it.
constexpr int FirstYear = 1;

// The conversion buffers of one thread, made on its first conversion.
struct ConversionBuffers
{
    ConversionBuffers() { ErrorText.reserve(Compute::ErrorTextCapacity); }
    std::string ErrorText;
    std::array<double, 2> Pair{};
};

ConversionBuffers &ThreadBuffers()
{
    thread_local ConversionBuffers buffers;
    return buffers;
}

// s is a whole number of milliseconds when s * 1000 rounded back gives s.
bool IsWholeMilliseconds(double s)
{
    return std::nearbyint(s * 1000) / 1000 == s;
}

[[noreturn]] void FailYearRange()
{
    throw ArgumentOutOfRangeError(
        QStringLiteral("The date falls outside the years a date-time can hold."),
        QStringLiteral("n"));
}

int CheckedYear(std::int64_t year)
{
    if (year < std::numeric_limits<int>::min() || year > std::numeric_limits<int>::max())
        FailYearRange();
    return int(year);
}

std::int64_t CheckedAdd(std::int64_t a, std::int64_t b)
{
    std::int64_t result = 0;
    if (__builtin_add_overflow(a, b, &result))
        FailYearRange();
    return result;
}

CivilDate AddDaysToDate(int year, int month, int day, std::int64_t n)
{
    if (n == 0)
        return {year, month, day};
    const std::int64_t days = CheckedAdd(DaysFromCivil(year, month, day), n);
    // A trillion days is far past any 32-bit year and keeps the calendar arithmetic in range.
    if (days > 1'000'000'000'000 || days < -1'000'000'000'000)
        FailYearRange();
    return CivilFromDays(days);
}

// ---- Parsing -------------------------------------------------------------------------------

bool IsDigit(QChar c)
{
    return c >= u'0' && c <= u'9';
}

// Texts come from files; a huge one is cut so that it cannot flood a message.
QString Quoted(QStringView text)
{
    return Platform::Json::QuoteForMessage(text);
}

[[noreturn]] void FailTooShort(QStringView text)
{
    throw ArgumentOutOfRangeError(
        QStringLiteral("The date-time text %1 is too short.").arg(Quoted(text)),
        QStringLiteral("text"));
}

[[noreturn]] void FailNotANumber(QStringView text, QStringView part)
{
    throw FormatError(QStringLiteral("The date-time text %1 has %2 where a number belongs.")
                          .arg(Quoted(text), Quoted(part)));
}

int ParseDigits(QStringView digits)
{
    int value = 0;
    for (const QChar c : digits)
        value = value * 10 + (c.unicode() - u'0');
    return value;
}

// A fixed-width field of the text form: digits only. A sign or white space would read as a
// number that ToString writes in another width, which this parser then refuses.
int ParseField(QStringView text, qsizetype at, qsizetype width)
{
    const QStringView part = text.mid(at, width);
    if (!std::all_of(part.begin(), part.end(), IsDigit))
        FailNotANumber(text, part);
    return ParseDigits(part);
}

// The seconds as a decimal number, with an optional decimal point and exponent but neither sign
// nor white space; nullopt when the text is not one.
std::optional<double> ParseFloat(QStringView part)
{
    const qsizetype end = part.size();
    qsizetype i = 0;
    std::string ascii;
    int mantissaDigits = 0;
    for (; i < end && IsDigit(part[i]); ++i, ++mantissaDigits)
        ascii += char(part[i].unicode());
    if (i < end && part[i] == u'.') {
        ascii += '.';
        for (++i; i < end && IsDigit(part[i]); ++i, ++mantissaDigits)
            ascii += char(part[i].unicode());
    }
    if (mantissaDigits == 0)
        return std::nullopt;
    if (i < end && (part[i] == u'e' || part[i] == u'E')) {
        ascii += 'e';
        int exponentDigits = 0;
        for (++i; i < end && IsDigit(part[i]); ++i, ++exponentDigits)
            ascii += char(part[i].unicode());
        if (exponentDigits == 0)
            return std::nullopt;
    }
    if (i != end)
        return std::nullopt;
    double value = 0;
    const auto [ptr, error] = std::from_chars(ascii.data(), ascii.data() + ascii.size(), value);
    if (error == std::errc::result_out_of_range)
        return std::numeric_limits<double>::infinity();
    if (error != std::errc() || ptr != ascii.data() + ascii.size())
        return std::nullopt;
    return value;
}

double ParseSeconds(QStringView text)
{
    const qsizetype n = text.size();
    if (n < 17)
        FailTooShort(text);
    double seconds = 0;
    bool read = false;
    if (n >= 23 && n <= 25 && IsDigit(text[17]) && IsDigit(text[18]) && IsDigit(text[n - 3])
        && IsDigit(text[n - 2]) && IsDigit(text[n - 1])) {
        bool digitBetween = false;
        for (qsizetype i = 19; i < n - 3; ++i)
            digitBetween = digitBetween || IsDigit(text[i]);
        if (!digitBetween) {
            seconds = (ParseDigits(text.mid(17, 2)) * 1000 + ParseDigits(text.mid(n - 3))) / 1000.0;
            read = true;
        }
    }
    if (!read) {
        if (n < 23)
            FailTooShort(text);
        const QStringView part = text.mid(17, 6);
        const auto value = ParseFloat(part);
        if (!value)
            FailNotANumber(text, part);
        seconds = *value;
    }
    // The library would print a huge value into an error text longer than its buffer, and takes
    // NaN without complaint; neither may reach it.
    if (!std::isfinite(seconds) || seconds < 0 || seconds >= 61)
        throw ArgumentOutOfRangeError(
            QStringLiteral("The seconds of the date-time text %1 must lie from 0 up to 61.")
                .arg(Quoted(text)),
            QStringLiteral("text"));
    return seconds;
}

// ---- Text form ------------------------------------------------------------------------------

QString Padded(std::int64_t value, int width)
{
    QString digits = QString::number(value < 0 ? -value : value);
    if (digits.size() < width)
        digits.prepend(QString(width - digits.size(), QLatin1Char('0')));
    return value < 0 ? QLatin1Char('-') + digits : digits;
}

QString SecondsText(double s)
{
    if (!IsWholeMilliseconds(s))
        s = std::trunc(s * 1000) / 1000;
    if (std::isnan(s))
        return QStringLiteral("NaN");
    if (std::isinf(s))
        return s > 0 ? QStringLiteral("Infinity") : QStringLiteral("-Infinity");
    QString digits = QString::number(std::fabs(s), 'f', 3);
    if (digits.indexOf(QLatin1Char('.')) < 2)
        digits.prepend(QLatin1Char('0'));
    // A value that rounds to zero is written without a sign.
    return (s < 0 && digits != QLatin1String("00.000")) ? QLatin1Char('-') + digits : digits;
}

} // namespace

DateTimeUTC::DateTimeUTC(int year, int month, int day, int hour, int minute, double seconds)
    : m_Year(year)
    , m_Month(month)
    , m_Day(day)
    , m_Hour(hour)
    , m_Minute(minute)
    , m_Seconds(seconds)
    , m_JulianDayNbr(UtcToJulianDayNbr(year, month, day, hour, minute, seconds))
{ }

DateTimeUTC::DateTimeUTC(int year, int month, int day, int hour, int minute, double seconds,
                         double offsetHours)
{
    Compute::swe_utc_time_zone(year, month, day, hour, minute, seconds, offsetHours, m_Year,
                               m_Month, m_Day, m_Hour, m_Minute, m_Seconds);
    m_JulianDayNbr = UtcToJulianDayNbr(m_Year, m_Month, m_Day, m_Hour, m_Minute, m_Seconds);
}

DateTimeUTC::DateTimeUTC(const Platform::DateTime &local, const QString &ianaZoneId,
                         AmbiguousTimeResolution resolution)
{
    const auto zone = Platform::IanaTimeZone::Find(ianaZoneId);
    const auto mapping = zone.MapLocal(local.Ticks());
    const std::int64_t instant
        = resolution == AmbiguousTimeResolution::Later ? mapping.Later : mapping.Earlier;
    if (instant > DateTime::MaxTicks) {
        std::exception_ptr cause;
        try {
            DateTime(instant, Platform::DateTimeKind::Utc);
        } catch (...) {
            cause = std::current_exception();
        }
        const QString localText = local.ToIsoString().left(19).replace(QLatin1Char('T'), u' ');
        throw ArgumentOutOfRangeError(
            localText + QStringLiteral(" in ") + ianaZoneId
                + QStringLiteral(" is after the last moment that can be converted. ")
                + QStringLiteral("The supported range is ") + DateBounds::Min().ToString()
                + QStringLiteral(" to ") + DateBounds::Max().ToString() + QStringLiteral("."),
            QStringLiteral("localDateTime"), cause);
    }
    const std::int64_t days = FloorDiv(instant, DateTime::TicksPerDay);
    const std::int64_t timeOfDay = instant - days * DateTime::TicksPerDay;
    const CivilDate date = CivilFromDays(days - DateTime::UnixEpochDays);
    m_Year = int(date.Year);
    m_Month = date.Month;
    m_Day = date.Day;
    m_Hour = int(timeOfDay / DateTime::TicksPerHour);
    m_Minute = int(timeOfDay / DateTime::TicksPerMinute % 60);
    m_Seconds = double(timeOfDay % DateTime::TicksPerMinute / DateTime::TicksPerMillisecond) / 1000;
    m_JulianDayNbr = UtcToJulianDayNbr(m_Year, m_Month, m_Day, m_Hour, m_Minute, m_Seconds);
}

DateTimeUTC::DateTimeUTC(double julianDayNbr)
    : m_JulianDayNbr(julianDayNbr)
{
    Compute::swe_jdut1_to_utc(julianDayNbr, 1, m_Year, m_Month, m_Day, m_Hour, m_Minute, m_Seconds);
}

DateTimeUTC DateTimeUTC::FromJulianDayOfWholeMilliseconds(double julianDayNbr)
{
    const DateTimeUTC read(julianDayNbr);
    if (!std::isfinite(read.m_Seconds))
        return read;
    const double seconds = std::nearbyint(read.m_Seconds * 1000) / 1000;
    try {
        // A reading just below a whole minute rounds up into the next one (a leap second, read
        // as 60 and more, stays in its minute).
        const DateTimeUTC fields = seconds >= 60 && read.m_Seconds < 60
                                       ? DateTimeUTC(read.m_Year, read.m_Month, read.m_Day,
                                                     read.m_Hour, read.m_Minute, 0)
                                             .AddTime(1, 0)
                                       : DateTimeUTC(read.m_Year, read.m_Month, read.m_Day,
                                                     read.m_Hour, read.m_Minute, seconds);
        if (fields.m_JulianDayNbr == julianDayNbr)
            return fields;
    } catch (const Platform::Exception &) {
        // Fields the library refuses gave no step: the reading stands.
    }
    return read;
}

double DateTimeUTC::UtcToJulianDayNbr(int year, int month, int day, int hour, int minute,
                                      double seconds)
{
    ConversionBuffers &buffers = ThreadBuffers();
    buffers.ErrorText.clear();
    if (Compute::swe_utc_to_jd(year, month, day, hour, minute, seconds, 1, buffers.Pair,
                               buffers.ErrorText)
        < 0)
        throw Platform::Exception(QString::fromUtf8(buffers.ErrorText));
    return buffers.Pair[1];
}

QString DateTimeUTC::ToString() const
{
    return Padded(m_Year, 4) + QLatin1Char('-') + Padded(m_Month, 2) + QLatin1Char('-')
           + Padded(m_Day, 2) + QLatin1Char('T') + Padded(m_Hour, 2) + QLatin1Char(':')
           + Padded(m_Minute, 2) + QLatin1Char(':') + SecondsText(m_Seconds);
}

DateTimeUTC DateTimeUTC::Parse(QStringView text)
{
    const qsizetype n = text.size();
    if (n < 4)
        FailTooShort(text);
    const int year = ParseField(text, 0, 4);
    if (year < FirstYear)
        throw ArgumentOutOfRangeError(
            QStringLiteral("The date-time text %1 has the year 0000; years begin at 0001.")
                .arg(Quoted(text)),
            QStringLiteral("text"));
    if (n < 7)
        FailTooShort(text);
    const int month = ParseField(text, 5, 2);
    if (n < 10)
        FailTooShort(text);
    const int day = ParseField(text, 8, 2);
    if (n < 13)
        FailTooShort(text);
    const int hour = ParseField(text, 11, 2);
    if (n < 16)
        FailTooShort(text);
    const int minute = ParseField(text, 14, 2);
    const double seconds = ParseSeconds(text);
    return DateTimeUTC(year, month, day, hour, minute, seconds);
}

Platform::DateTime DateTimeUTC::ToDateTime(const QString &ianaZoneId) const
{
    std::int64_t secondTicks = 0;
    if (IsWholeMilliseconds(m_Seconds)) {
        secondTicks
            = std::int64_t(std::nearbyint(m_Seconds * 1000)) * DateTime::TicksPerMillisecond;
    } else {
        const double ticks = std::trunc(m_Seconds * DateTime::TicksPerSecond);
        if (!(std::fabs(ticks) < 1e18))
            throw ArgumentError(
                QStringLiteral("The seconds of %1 are not a time span.").arg(ToString()),
                QStringLiteral("Seconds"));
        secondTicks = std::int64_t(ticks);
    }
    const auto zone = Platform::IanaTimeZone::Find(ianaZoneId);
    auto fail = [&](const char *where) {
        return ArgumentOutOfRangeError(ToString() + QLatin1String(where) + ianaZoneId
                                           + QStringLiteral(", which a DateTime cannot hold."),
                                       QStringLiteral("ianaZoneId"));
    };
    if (m_Month < 1 || m_Month > 12 || m_Day < 1 || m_Day > 31 || m_Hour < 0 || m_Hour > 23
        || m_Minute < 0 || m_Minute > 59)
        throw ArgumentOutOfRangeError(ToString() + QStringLiteral(" is not a date and time."),
                                      QStringLiteral("this"));
    // Years this far out cannot be shown in a DateTime whatever the zone; refusing them first
    // keeps the tick arithmetic inside 64 bits.
    if (m_Year < -10)
        throw fail(" is before year 1 in ");
    if (m_Year > 10010)
        throw fail(" is after year 9999 in ");
    const std::int64_t instant
        = (DaysFromCivil(m_Year, m_Month, m_Day) + DateTime::UnixEpochDays) * DateTime::TicksPerDay
          + std::int64_t(m_Hour) * DateTime::TicksPerHour
          + std::int64_t(m_Minute) * DateTime::TicksPerMinute + secondTicks;
    const std::int64_t local
        = instant + std::int64_t(zone.OffsetSecondsAt(instant)) * DateTime::TicksPerSecond;
    if (local < DateTime::MinTicks)
        throw fail(" is before year 1 in ");
    if (local > DateTime::MaxTicks)
        throw fail(" is after year 9999 in ");
    return DateTime(local);
}

DateTimeUTC DateTimeUTC::AddSeconds(std::int64_t n) const
{
    const double s = m_Seconds;
    std::int64_t minutes = 0;
    double seconds = 0;
    if (IsWholeMilliseconds(s) && std::fabs(s) < 1e15) {
        // In milliseconds; whole minutes of n are carried apart so that n * 1000 cannot overflow.
        const std::int64_t nMinutes = FloorDiv(n, 60);
        const std::int64_t nRest = n % 60 < 0 ? n % 60 + 60 : n % 60;
        const std::int64_t t = std::int64_t(std::nearbyint(s * 1000)) + nRest * 1000;
        const std::int64_t carry = FloorDiv(t, 60'000);
        minutes = nMinutes + carry;
        seconds = double(t - carry * 60'000) / 1000;
    } else {
        const double total = s + double(n);
        const double m = std::floor(total / 60);
        if (!(std::fabs(m) < 9e18))
            FailYearRange();
        minutes = std::int64_t(m);
        seconds = total - 60 * m;
    }
    if (minutes == 0)
        return DateTimeUTC(m_Year, m_Month, m_Day, m_Hour, m_Minute, seconds);
    return AddTime(minutes, seconds);
}

DateTimeUTC DateTimeUTC::AddTime(std::int64_t minutes, double seconds) const
{
    const std::int64_t total = CheckedAdd(minutes, std::int64_t(m_Hour) * 60 + m_Minute);
    const std::int64_t carry = FloorDiv(total, MinutesPerDay);
    const CivilDate date = AddDaysToDate(m_Year, m_Month, m_Day, carry);
    const std::int64_t minuteOfDay = total - carry * MinutesPerDay;
    return DateTimeUTC(CheckedYear(date.Year), date.Month, date.Day, int(minuteOfDay / 60),
                       int(minuteOfDay % 60), seconds);
}

DateTimeUTC DateTimeUTC::AddDays(std::int64_t n) const
{
    const CivilDate date = AddDaysToDate(m_Year, m_Month, m_Day, n);
    return DateTimeUTC(CheckedYear(date.Year), date.Month, date.Day, m_Hour, m_Minute, m_Seconds);
}

DateTimeUTC DateTimeUTC::AddMonths(std::int64_t n) const
{
    const std::int64_t k = CheckedAdd(std::int64_t(m_Month) - 1, n);
    const std::int64_t carry = FloorDiv(k, 12);
    const int year = CheckedYear(CheckedAdd(m_Year, carry));
    const int month = int(k - 12 * carry + 1);
    const int day = std::min(m_Day, DaysInMonth(year, month));
    return DateTimeUTC(year, month, day, m_Hour, m_Minute, m_Seconds);
}

DateTimeUTC DateTimeUTC::AddYears(std::int64_t n) const
{
    const int year = CheckedYear(CheckedAdd(m_Year, n));
    const int day = std::min(m_Day, DaysInMonth(year, m_Month));
    return DateTimeUTC(year, m_Month, day, m_Hour, m_Minute, m_Seconds);
}

} // namespace Qv::SwissEphemeris
