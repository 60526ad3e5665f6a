#include "UniversalJulianDay.h"

#include <Qv.Controls.Graphs/Layout/UniversalTimeAxisCalendar.h>
#include <Qv.SwissEphemeris/DateTimeUTC.h>

#include <cmath>
#include <exception>

namespace Orvane::Presentation::Graphs::Internal {

double UniversalJulianDay(const Qv::Controls::Graphs::CalendarMoment &fields)
{
    if (std::isfinite(fields.Second)) {
        try {
            return Qv::SwissEphemeris::DateTimeUTC(fields.Year, fields.Month, fields.Day,
                                                   fields.Hour, fields.Minute, fields.Second)
                .JulianDayNbr();
        } catch (const std::exception &) { }
    }
    return Qv::Controls::Graphs::Layout::UniversalTimeAxisCalendar().ToInstants(fields).Earliest;
}

} // namespace Orvane::Presentation::Graphs::Internal
