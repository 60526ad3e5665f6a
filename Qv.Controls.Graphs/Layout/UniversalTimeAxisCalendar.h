#pragma once

#include "../ITimeAxisCalendar.h"

#include <memory>

namespace Qv::Controls::Graphs::Layout {

// The Universal Time calendar; stands in for every absent axis calendar.
class UniversalTimeAxisCalendar final : public ITimeAxisCalendar
{
public:
    // Rounded to the nearest millisecond before the hour and minute are truncated, so a sample
    // at 01:00 does not read as 00:59:59.99998.
    CalendarMoment ToMoment(double julianDay) const override;
    TimeAxisInstants ToInstants(const CalendarMoment &moment) const override;
    bool Equals(const ITimeAxisCalendar &other) const override;

    static const std::shared_ptr<const UniversalTimeAxisCalendar> &Instance();
};

} // namespace Qv::Controls::Graphs::Layout
