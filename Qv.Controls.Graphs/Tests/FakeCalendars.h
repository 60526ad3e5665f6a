#pragma once

#include <Qv.Controls.Graphs/JulianDayCalendar.h>
#include <Qv.Controls.Graphs/Layout/UniversalTimeAxisCalendar.h>
#include <Qv.Platform/Exceptions.h>

#include <functional>

namespace Qv::Controls::Graphs::Tests {

// Local time of a place one hour ahead of UT in summer: clocks go forward at local 02:00 on
// the spring date and back from 03:00 to 02:00... here from local 02:00 (summer) to 01:00 on
// the autumn date, so 02:00-03:00 is skipped in spring and 01:00-02:00 repeats in autumn.
class DaylightSavingCalendar final : public ITimeAxisCalendar
{
public:
    DaylightSavingCalendar(CalendarMoment springDate, CalendarMoment autumnDate)
        : m_Spring(Local(springDate) + 120.0 / 1440.0)
        , m_Autumn(Local(autumnDate) + 60.0 / 1440.0)
    { }

    CalendarMoment ToMoment(double jd) const override
    {
        return JulianDayCalendar::ToCalendar(jd + Offset(jd) + 0.0005 / 86400.0);
    }

    TimeAxisInstants ToInstants(const CalendarMoment &m) const override
    {
        const double local = Local(m);
        const double standard = local;
        const double summer = local - 60.0 / 1440.0;
        const bool standardValid = standard < m_Spring || standard >= m_Autumn;
        const bool summerValid = summer >= m_Spring && summer < m_Autumn;
        if (standardValid && summerValid)
            return {std::min(standard, summer), std::max(standard, summer), false};
        if (standardValid)
            return {standard, standard, false};
        if (summerValid)
            return {summer, summer, false};
        return {standard, standard, true};
    }

private:
    static double Local(const CalendarMoment &m)
    {
        return JulianDayCalendar::FromCalendar(m.Year, m.Month, m.Day)
               + (m.Hour * 60.0 + m.Minute) / 1440.0 + m.Second / 86400.0;
    }
    double Offset(double jd) const { return jd >= m_Spring && jd < m_Autumn ? 60.0 / 1440.0 : 0; }

    double m_Spring;
    double m_Autumn;
};

// Universal Time that refuses years outside 1 to 9999, as a host's local-time calendar does.
class RefusingCalendar final : public ITimeAxisCalendar
{
public:
    CalendarMoment ToMoment(double jd) const override
    {
        return Layout::UniversalTimeAxisCalendar().ToMoment(jd);
    }
    TimeAxisInstants ToInstants(const CalendarMoment &m) const override
    {
        ++Calls;
        if (m.Year < 1 || m.Year > 9999)
            throw Platform::ArgumentOutOfRangeError(QStringLiteral("Year out of range"),
                                                    QStringLiteral("moment"));
        return Layout::UniversalTimeAxisCalendar().ToInstants(m);
    }
    mutable int Calls = 0;
};

// A calendar whose instants come from a function, for one-off shapes.
class FunctionCalendar final : public ITimeAxisCalendar
{
public:
    explicit FunctionCalendar(std::function<TimeAxisInstants(const CalendarMoment &)> f)
        : m_F(std::move(f))
    { }
    CalendarMoment ToMoment(double jd) const override
    {
        return Layout::UniversalTimeAxisCalendar().ToMoment(jd);
    }
    TimeAxisInstants ToInstants(const CalendarMoment &m) const override { return m_F(m); }

private:
    std::function<TimeAxisInstants(const CalendarMoment &)> m_F;
};

} // namespace Qv::Controls::Graphs::Tests
