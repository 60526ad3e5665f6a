#pragma once

#include "AmbiguousTimeResolution.h"

#include <Qv.Platform/DateTime.h>
#include <Qv.Platform/NanEquality.h>

#include <QHashFunctions>
#include <QString>
#include <QStringView>

#include <cstdint>
#include <functional>

namespace Qv::SwissEphemeris {

// A civil date and time in Universal Time with its Julian day number (UT1) as the native
// library computes it. Immutable; equal when the Julian days are equal (NaN equals NaN).
// Every construction and arithmetic step calls the native library on the calling thread.
class DateTimeUTC final
{
public:
    // All fields 0, the Julian day included; no native call.
    DateTimeUTC() = default;
    // From UT fields, stored unchanged. Fails with the library's text for an impossible date.
    DateTimeUTC(int year, int month, int day, int hour, int minute, double seconds);
    // From local civil fields at an offset from UTC in hours.
    DateTimeUTC(int year, int month, int day, int hour, int minute, double seconds,
                double offsetHours);
    // From a wall-clock date-time (its kind ignored) in an IANA zone. A repeated local time is
    // the earlier instant unless the resolution is Later; a skipped one is moved forward by the
    // gap. Below a millisecond is dropped.
    DateTimeUTC(const Platform::DateTime &local, const QString &ianaZoneId,
                AmbiguousTimeResolution resolution = AmbiguousTimeResolution::Default);
    // From a Julian day (UT); the number is kept as given.
    explicit DateTimeUTC(double julianDayNbr);
    // The moment of a Julian day that whole-millisecond UT fields gave (every step of a run is
    // one): those fields, not the library's reading back, which is some microseconds off after
    // 1972. A day that no such fields give exactly is read as by the constructor.
    static DateTimeUTC FromJulianDayOfWholeMilliseconds(double julianDayNbr);

    int Year() const noexcept { return m_Year; }
    int Month() const noexcept { return m_Month; }
    int Day() const noexcept { return m_Day; }
    int Hour() const noexcept { return m_Hour; }
    int Minute() const noexcept { return m_Minute; }
    double Seconds() const noexcept { return m_Seconds; }
    double JulianDayNbr() const noexcept { return m_JulianDayNbr; }

    // "yyyy-MM-ddTHH:mm:ss.fff"; seconds are cut to the millisecond, never rounded up.
    QString ToString() const;
    // Reads the fixed-position text form. Its number fields are digits only (no sign or white
    // space) and the year is 0001 or later, so that whatever reads writes back as the same form;
    // the separators are not checked. Fails with FormatError, ArgumentOutOfRangeError or the
    // library's conversion error.
    static DateTimeUTC Parse(QStringView text);
    // The wall-clock date-time of this instant in the zone, to 100 ns, of unspecified kind.
    Platform::DateTime ToDateTime(const QString &ianaZoneId) const;

    DateTimeUTC AddSeconds(std::int64_t n) const;
    // Adds minutes to the hour and minute and replaces the seconds.
    DateTimeUTC AddTime(std::int64_t minutes, double seconds) const;
    DateTimeUTC AddDays(std::int64_t n) const;
    // Month and year steps keep the day where the target month has it, else its last day.
    DateTimeUTC AddMonths(std::int64_t n) const;
    DateTimeUTC AddYears(std::int64_t n) const;

    static double UtcToJulianDayNbr(int year, int month, int day, int hour, int minute,
                                    double seconds);

    friend bool operator==(const DateTimeUTC &a, const DateTimeUTC &b) noexcept
    {
        return Platform::SameDouble(a.m_JulianDayNbr, b.m_JulianDayNbr);
    }

private:
    int m_Year = 0;
    int m_Month = 0;
    int m_Day = 0;
    int m_Hour = 0;
    int m_Minute = 0;
    double m_Seconds = 0;
    double m_JulianDayNbr = 0;
};

// Equal values hash alike: every NaN as one value, -0 as 0.
inline size_t qHash(const DateTimeUTC &value, size_t seed = 0) noexcept
{
    return Platform::HashCombine(seed, Platform::HashDouble(value.JulianDayNbr()));
}

} // namespace Qv::SwissEphemeris

template<>
struct std::hash<Qv::SwissEphemeris::DateTimeUTC>
{
    std::size_t operator()(const Qv::SwissEphemeris::DateTimeUTC &value) const noexcept
    {
        return Qv::SwissEphemeris::qHash(value);
    }
};
