#pragma once

#include "Internal/ValueSupport.h"

#include <QString>

namespace Qv::Controls::Graphs {

// The calendar reading of an instant on a time axis.
struct CalendarMoment
{
    int Year = 1;
    int Month = 1;
    int Day = 1;
    int Hour = 0;
    int Minute = 0;
    double Second = 0.0;

    friend bool operator==(const CalendarMoment &a, const CalendarMoment &b) noexcept
    {
        return a.Year == b.Year && a.Month == b.Month && a.Day == b.Day && a.Hour == b.Hour
               && a.Minute == b.Minute && Internal::SameDouble(a.Second, b.Second);
    }

    QString ToString() const
    {
        return QStringLiteral("CalendarMoment { Year = %1, Month = %2, Day = %3, Hour = %4, "
                              "Minute = %5, Second = %6 }")
            .arg(Year)
            .arg(Month)
            .arg(Day)
            .arg(Hour)
            .arg(Minute)
            .arg(Internal::DoubleText(Second));
    }
};

inline size_t qHash(const CalendarMoment &m, size_t seed = 0) noexcept
{
    size_t h = seed;
    for (int v : {m.Year, m.Month, m.Day, m.Hour, m.Minute})
        h = Internal::HashCombine(h, static_cast<size_t>(v));
    return Internal::HashCombine(h, Internal::HashDouble(m.Second));
}

// The instants at which a calendar moment of an axis calendar occurs.
struct TimeAxisInstants
{
    double Earliest = 0.0;
    double Latest = 0.0;
    // The moment does not exist locally; both instants hold where the calendar resolved it to.
    bool IsSkipped = false;
};

} // namespace Qv::Controls::Graphs
