#pragma once

#include "CalendarMoment.h"

namespace Qv::Controls::Graphs {

// The calendar of a time axis: Universal Time, or a host's local time with its gaps and folds.
class ITimeAxisCalendar
{
public:
    virtual ~ITimeAxisCalendar() = default;
    virtual CalendarMoment ToMoment(double julianDay) const = 0;
    virtual TimeAxisInstants ToInstants(const CalendarMoment &moment) const = 0;
    // Value equality of calendars; identity unless an implementation knows better.
    virtual bool Equals(const ITimeAxisCalendar &other) const { return this == &other; }
};

enum class TimeLabelMode : int { DateOnly = 0, DateAndTime = 1 };

} // namespace Qv::Controls::Graphs
