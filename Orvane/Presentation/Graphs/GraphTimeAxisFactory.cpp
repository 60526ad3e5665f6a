/*
 * Defines a graph's time axis in Julian days. The ends come from the first and last sample or,
 * without samples, from the study's dates, converted in the location's time zone. A conversion
 * that fails is answered with a Universal Time reading of the same clock fields instead of an
 * error.
 */
#include "GraphTimeAxisFactory.h"

#include "Internal/UniversalJulianDay.h"
#include "LocationTimeAxisCalendar.h"

#include <Qv.Platform/Exceptions.h>
#include <Qv.SwissEphemeris/DateTimeUTC.h>

#include <exception>

namespace Orvane::Presentation::Graphs {

using Qv::Controls::Graphs::TimeAxisDefinition;
using Qv::Controls::Graphs::TimeLabelMode;
using Qv::Platform::DateTime;
using Qv::SwissEphemeris::Location;
using Qv::SwissEphemeris::TimeUnit;

namespace {

constexpr double OneDay = 1.0;

QString ZoneOf(const std::shared_ptr<const Location> &location)
{
    return location ? location->TimeZoneId() : QString();
}

// The start date at the start time of day; a time that runs past the last date a DateTime holds
// is counted on in Universal Time.
double FirstStepJulianDay(const DateTime &startDateTime, Qv::Platform::TimeSpan startTime,
                          const std::shared_ptr<const Location> &location)
{
    const DateTime date = startDateTime.Date();
    try {
        return GraphTimeAxisFactory::ToJulianDay(date.AddTicks(startTime.count()), location);
    } catch (const std::exception &) {
        // The time of day is added as a fraction of a day: 18 hours add 0.75.
        return GraphTimeAxisFactory::ToJulianDay(date, location)
               + double(startTime.count()) / double(DateTime::TicksPerDay);
    }
}

} // namespace

double GraphTimeAxisFactory::ToJulianDay(const DateTime &localDateTime,
                                         const std::shared_ptr<const Location> &location)
{
    try {
        // Thrown inside the try, so a null location takes the same fallback as a zone or date that
        // cannot be converted.
        if (!location)
            throw Qv::Platform::ArgumentNullError(QStringLiteral("location"));
        return Qv::SwissEphemeris::DateTimeUTC(localDateTime, location->TimeZoneId())
            .JulianDayNbr();
    } catch (const std::exception &) {
        return Internal::UniversalJulianDay(
            {localDateTime.Year(), localDateTime.Month(), localDateTime.Day(), localDateTime.Hour(),
             localDateTime.Minute(), double(localDateTime.Second())});
    }
}

TimeAxisDefinition
GraphTimeAxisFactory::Create(std::span<const double> julianDays, const DateTime &startDateTime,
                             Qv::Platform::TimeSpan startTime, const DateTime &endDateTime,
                             const std::shared_ptr<const Location> &location, TimeUnit timeUnit)
{
    double first = 0;
    double last = 0;
    if (!julianDays.empty()) {
        // Only the outer samples are read, so the times must be in ascending order.
        first = julianDays.front();
        last = julianDays.back();
    } else {
        first = FirstStepJulianDay(startDateTime, startTime, location);
        last = ToJulianDay(endDateTime, location);
    }
    TimeAxisDefinition axis;
    axis.MinX = first;
    // A single sample or reversed ends would give no width: one sample at 2451545.0 spans
    // 2451545.0 to 2451546.0.
    axis.MaxX = first < last ? last : first + OneDay;
    // Steps in units other than these three are labelled by date alone.
    const bool withTimes = timeUnit == TimeUnit::Seconds || timeUnit == TimeUnit::Minutes
                           || timeUnit == TimeUnit::Hours;
    axis.LabelMode = withTimes ? TimeLabelMode::DateAndTime : TimeLabelMode::DateOnly;
    axis.DefaultVisibleSpanDays = DefaultVisibleSpanDays;
    axis.Calendar = std::make_shared<const LocationTimeAxisCalendar>(ZoneOf(location));
    return axis;
}

} // namespace Orvane::Presentation::Graphs
