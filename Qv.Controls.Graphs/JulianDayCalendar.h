#pragma once

#include "CalendarMoment.h"

namespace Qv::Controls::Graphs {

// Julian days and civil dates of the proleptic Gregorian calendar, in Universal Time.
class JulianDayCalendar final
{
public:
    JulianDayCalendar() = delete;

    // Hour and minute are truncated, never carried up. A non-finite day reads as 1 Jan 1.
    static CalendarMoment ToCalendar(double julianDay);
    // 00:00 UT of the date.
    static double FromCalendar(int year, int month, int day);
    static double FromCalendar(long long year, long long month, long long day);
};

} // namespace Qv::Controls::Graphs
