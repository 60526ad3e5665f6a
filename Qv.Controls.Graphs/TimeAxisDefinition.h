#pragma once

#include "ITimeAxisCalendar.h"
#include "Internal/ValueSupport.h"

#include <memory>
#include <optional>

namespace Qv::Controls::Graphs {

// The time axis of a graph, in Julian days of Universal Time.
struct TimeAxisDefinition
{
    double MinX = 0.0;
    double MaxX = 0.0;
    TimeLabelMode LabelMode = TimeLabelMode::DateOnly;
    std::optional<double> DefaultVisibleSpanDays;
    // Absent means Universal Time.
    std::shared_ptr<const ITimeAxisCalendar> Calendar;

    friend bool operator==(const TimeAxisDefinition &a, const TimeAxisDefinition &b)
    {
        return Internal::SameDouble(a.MinX, b.MinX) && Internal::SameDouble(a.MaxX, b.MaxX)
               && a.LabelMode == b.LabelMode
               && Internal::SameOptional(a.DefaultVisibleSpanDays, b.DefaultVisibleSpanDays)
               && Internal::SameInterface(a.Calendar, b.Calendar);
    }
};

// Calendars hash alike: their equality is their own, so only the values take part.
inline size_t qHash(const TimeAxisDefinition &t, size_t seed = 0)
{
    size_t h = Internal::HashCombine(seed, Internal::HashDouble(t.MinX));
    h = Internal::HashCombine(h, Internal::HashDouble(t.MaxX));
    h = Internal::HashCombine(h, static_cast<size_t>(t.LabelMode));
    return Internal::HashCombine(
        h, t.DefaultVisibleSpanDays ? Internal::HashDouble(*t.DefaultVisibleSpanDays) : 1);
}

} // namespace Qv::Controls::Graphs
