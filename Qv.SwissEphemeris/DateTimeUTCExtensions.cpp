#include "DateTimeUTCExtensions.h"

#include <cmath>

namespace Qv::SwissEphemeris::DateTimeUTCExtensions {

DateTimeUTC NormalizeToTimeUnit(const DateTimeUTC &value, TimeUnit unit)
{
    const double s = value.Seconds();
    double seconds = s;
    switch (unit) {
    case TimeUnit::Minutes:
    case TimeUnit::Hours:
    case TimeUnit::Days:
        seconds = s - std::floor(s) >= 0.99 ? std::ceil(s) : std::floor(s);
        break;
    case TimeUnit::Months:
    case TimeUnit::Years:
        seconds = std::floor(s);
        break;
    case TimeUnit::Seconds:
    default:
        return value;
    }
    if (seconds >= 60)
        return DateTimeUTC(value.Year(), value.Month(), value.Day(), value.Hour(), value.Minute(),
                           0)
            .AddTime(1, 0);
    return DateTimeUTC(value.Year(), value.Month(), value.Day(), value.Hour(), value.Minute(),
                       seconds);
}

} // namespace Qv::SwissEphemeris::DateTimeUTCExtensions
