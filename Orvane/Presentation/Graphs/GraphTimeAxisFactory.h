#pragma once

#include <Qv.Controls.Graphs/TimeAxisDefinition.h>
#include <Qv.Platform/DateTime.h>
#include <Qv.Platform/TimeSpan.h>
#include <Qv.SwissEphemeris/Location.h>
#include <Qv.SwissEphemeris/TimeUnit.h>

#include <memory>
#include <span>

namespace Orvane::Presentation::Graphs {

// The time axis of a study graph: the span of its samples (or of its date settings before a
// run), read on the wall clock of the study's place.
class GraphTimeAxisFactory final
{
public:
    GraphTimeAxisFactory() = delete;

    // The last three years (of 365.25 days) of the span are shown first.
    static constexpr double DefaultVisibleSpanDays = 1095.75;

    // The samples' first to last Julian day; without samples, the first step (the start date at
    // the start time) to the end, both local times of the location. A span of no length becomes
    // one day. Steps of seconds, minutes and hours label dates with times.
    static Qv::Controls::Graphs::TimeAxisDefinition
    Create(std::span<const double> julianDays, const Qv::Platform::DateTime &startDateTime,
           Qv::Platform::TimeSpan startTime, const Qv::Platform::DateTime &endDateTime,
           const std::shared_ptr<const Qv::SwissEphemeris::Location> &location,
           Qv::SwissEphemeris::TimeUnit timeUnit);

    // The Julian day (UT) of a wall-clock time of the location; a location without a usable zone
    // reads it as Universal Time. Never fails.
    static double ToJulianDay(const Qv::Platform::DateTime &localDateTime,
                              const std::shared_ptr<const Qv::SwissEphemeris::Location> &location);
};

} // namespace Orvane::Presentation::Graphs
