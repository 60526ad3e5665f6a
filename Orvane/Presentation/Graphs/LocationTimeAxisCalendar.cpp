#include "LocationTimeAxisCalendar.h"

#include "Internal/UniversalJulianDay.h"

#include <Qv.Controls.Graphs/Layout/UniversalTimeAxisCalendar.h>
#include <Qv.Platform/DateTime.h>
#include <Qv.Platform/Exceptions.h>
#include <Qv.SwissEphemeris/DateTimeUTC.h>
#include <Qv.SwissEphemeris/LocalTimeInspector.h>

#include <cmath>
#include <exception>

namespace Orvane::Presentation::Graphs {

using Qv::Controls::Graphs::CalendarMoment;
using Qv::Controls::Graphs::TimeAxisInstants;
using Qv::Platform::DateTime;
using Qv::SwissEphemeris::AmbiguousTimeResolution;
using Qv::SwissEphemeris::DateTimeUTC;
using Qv::SwissEphemeris::LocalTimeKind;

namespace {

// Half a millisecond in days: with the whole milliseconds kept, a reading is the instant rounded
// to the nearest millisecond.
constexpr double HalfMillisecondInDays = 5.787037037037037e-9;

// The wall-clock date-time of a moment, to the 100-ns tick (truncated); fields outside their
// calendar range fail.
DateTime LocalDateTimeOf(const CalendarMoment &moment)
{
    const double secondTicks = std::trunc(moment.Second * double(DateTime::TicksPerSecond));
    if (!(std::fabs(secondTicks) < double(DateTime::TicksPerDay)))
        throw Qv::Platform::ArgumentOutOfRangeError(
            QStringLiteral("The seconds of the moment are out of range."),
            QStringLiteral("moment"));
    return DateTime(moment.Year, moment.Month, moment.Day, moment.Hour, moment.Minute)
        .AddTicks(std::int64_t(secondTicks));
}

} // namespace

LocationTimeAxisCalendar::LocationTimeAxisCalendar(QString timeZoneId)
    : m_TimeZoneId(std::move(timeZoneId))
{ }

CalendarMoment LocationTimeAxisCalendar::ToMoment(double julianDay) const
{
    if (!std::isfinite(julianDay))
        return Qv::Controls::Graphs::Layout::UniversalTimeAxisCalendar().ToMoment(julianDay);
    DateTimeUTC utc;
    try {
        utc = DateTimeUTC(julianDay + HalfMillisecondInDays);
    } catch (const std::exception &) {
        return Qv::Controls::Graphs::Layout::UniversalTimeAxisCalendar().ToMoment(julianDay);
    }
    try {
        const DateTime local = utc.ToDateTime(m_TimeZoneId);
        return CalendarMoment{local.Year(),   local.Month(),
                              local.Day(),    local.Hour(),
                              local.Minute(), local.Second() + local.Millisecond() / 1000.0};
    } catch (const std::exception &) {
        return CalendarMoment{utc.Year(), utc.Month(),  utc.Day(),
                              utc.Hour(), utc.Minute(), std::trunc(utc.Seconds() * 1000) / 1000};
    }
}

TimeAxisInstants LocationTimeAxisCalendar::ToInstants(const CalendarMoment &moment) const
{
    try {
        const DateTime local = LocalDateTimeOf(moment);
        switch (Qv::SwissEphemeris::LocalTimeInspector::Inspect(local, m_TimeZoneId).Kind) {
        case LocalTimeKind::Ambiguous:
            return TimeAxisInstants{
                DateTimeUTC(local, m_TimeZoneId, AmbiguousTimeResolution::Earlier).JulianDayNbr(),
                DateTimeUTC(local, m_TimeZoneId, AmbiguousTimeResolution::Later).JulianDayNbr(),
                false};
        case LocalTimeKind::Skipped: {
            const double jd = DateTimeUTC(local, m_TimeZoneId).JulianDayNbr();
            return TimeAxisInstants{jd, jd, true};
        }
        case LocalTimeKind::Unique:
            break;
        }
        const double jd = DateTimeUTC(local, m_TimeZoneId).JulianDayNbr();
        return TimeAxisInstants{jd, jd, false};
    } catch (const std::exception &) {
        const double jd = Internal::UniversalJulianDay(moment);
        return TimeAxisInstants{jd, jd, false};
    }
}

bool LocationTimeAxisCalendar::Equals(const Qv::Controls::Graphs::ITimeAxisCalendar &other) const
{
    const auto *same = dynamic_cast<const LocationTimeAxisCalendar *>(&other);
    return same && *same == *this;
}

} // namespace Orvane::Presentation::Graphs
