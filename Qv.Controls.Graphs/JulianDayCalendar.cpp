/*
 * Converts Julian days to Gregorian dates with a time of day, and back. ToCalendar floors the day
 * to a whole number, derives year, month and day from it and reads the clock from the fraction;
 * FromCalendar counts the days up to a date's midnight. Both count years from March, so the leap
 * day comes last.
 */
#include "JulianDayCalendar.h"

#include "Internal/ValueSupport.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

namespace Qv::Controls::Graphs {

namespace {

// Julian days far beyond any calendar year still give defined integers.
std::int64_t Floor64(double v)
{
    // Up to 2^52 a double holds each whole number exactly, and the sums in ToCalendar stay far
    // from the 64-bit limits.
    return Internal::ClampToInt<std::int64_t>(std::floor(v), -(std::int64_t{1} << 52),
                                              std::int64_t{1} << 52);
}

int ToInt(std::int64_t v)
{
    // The bound in Floor64 still allows years near 1.2e13, which int cannot hold.
    return static_cast<int>(std::clamp<std::int64_t>(v, std::numeric_limits<int>::min(),
                                                     std::numeric_limits<int>::max()));
}

} // namespace

CalendarMoment JulianDayCalendar::ToCalendar(double jd)
{
    if (!std::isfinite(jd))
        return CalendarMoment{1, 1, 1, 0, 0, 0.0};
    // Julian days turn at noon; the added half day moves the turn to midnight. 2451545.0 gives
    // 12:00 on 1 Jan 2000.
    const std::int64_t z = Floor64(jd + 0.5);
    const std::int64_t alpha = Floor64((static_cast<double>(z) - 1867216.25) / 36524.25);
    const std::int64_t a = z + 1 + alpha - Floor64(static_cast<double>(alpha) * 0.25);
    const std::int64_t b = a + 1524;
    const std::int64_t c = Floor64((static_cast<double>(b) - 122.1) / 365.25);
    const std::int64_t d = Floor64(static_cast<double>(c) * 365.25);
    const std::int64_t e = Floor64(static_cast<double>(b - d) / 30.6001);
    const std::int64_t month = e < 14 ? e - 1 : e - 13;
    const std::int64_t year = month < 3 ? c - 4715 : c - 4716;
    const std::int64_t day = b - d - Floor64(static_cast<double>(e) * 30.6001);
    const double h = (jd + 0.5 - static_cast<double>(z)) * 24.0;
    const int hour = Internal::ClampToInt<int>(std::trunc(h), 0, 23);
    const double h2 = (h - hour) * 60.0;
    const int minute = Internal::ClampToInt<int>(std::trunc(h2), 0, 59);
    const double second = (h2 - minute) * 60.0;
    return CalendarMoment{ToInt(year), ToInt(month), ToInt(day), hour, minute, second};
}

double JulianDayCalendar::FromCalendar(long long year, long long month, long long day)
{
    // January and February count as months 10 and 11 of the year before. For 1 Jan 2000, a is 1, y
    // 6799 and m 10, so n is 2451545 and the result 2451544.5.
    const long long a = (14 - month) / 12;
    const long long y = year + 4800 - a;
    const long long m = month + 12 * a - 3;
    const long long n = day + (153 * m + 2) / 5 + 365 * y + y / 4 - y / 100 + y / 400 - 32045;
    return static_cast<double>(n) - 0.5;
}

double JulianDayCalendar::FromCalendar(int year, int month, int day)
{
    // Widened first, so that 365 * y cannot overflow int.
    return FromCalendar(static_cast<long long>(year), static_cast<long long>(month),
                        static_cast<long long>(day));
}

} // namespace Qv::Controls::Graphs
