#include "UniversalTimeAxisCalendar.h"

#include "../JulianDayCalendar.h"

#include <cmath>

namespace Qv::Controls::Graphs::Layout {

namespace {
constexpr double HalfMillisecondInDays = 0.0005 / 86400.0;
} // namespace

CalendarMoment UniversalTimeAxisCalendar::ToMoment(double julianDay) const
{
    CalendarMoment m = JulianDayCalendar::ToCalendar(julianDay + HalfMillisecondInDays);
    m.Second = std::floor(m.Second * 1000.0) / 1000.0;
    return m;
}

TimeAxisInstants UniversalTimeAxisCalendar::ToInstants(const CalendarMoment &moment) const
{
    const double x = JulianDayCalendar::FromCalendar(moment.Year, moment.Month, moment.Day)
                     + (moment.Hour * 60.0 + moment.Minute) / 1440.0 + moment.Second / 86400.0;
    return TimeAxisInstants{x, x, false};
}

bool UniversalTimeAxisCalendar::Equals(const ITimeAxisCalendar &other) const
{
    return dynamic_cast<const UniversalTimeAxisCalendar *>(&other) != nullptr;
}

const std::shared_ptr<const UniversalTimeAxisCalendar> &UniversalTimeAxisCalendar::Instance()
{
    static const auto s_Instance = std::make_shared<const UniversalTimeAxisCalendar>();
    return s_Instance;
}

} // namespace Qv::Controls::Graphs::Layout
