#pragma once

#include "../ITimeAxisCalendar.h"

#include <QString>

#include <optional>
#include <vector>

namespace Qv::Controls::Graphs::Layout {

enum class RungKind : int { Years = 0, Months = 1, Days = 2, Hours = 3, Minutes = 4 };

// Ticks of the time axis: majors on whole calendar moments of the axis calendar, labelled, and
// unlabelled minors halfway between. Works in calendar moments only, so local-time gaps and
// folds come out right without knowing time zones.
class TimeAxisTickEngine final
{
public:
    TimeAxisTickEngine() = delete;

    struct Rung
    {
        RungKind Kind;
        int Interval;
        double ApproximateDays;

        friend bool operator==(const Rung &a, const Rung &b) noexcept
        {
            return a.Kind == b.Kind && a.Interval == b.Interval
                   && Internal::SameDouble(a.ApproximateDays, b.ApproximateDays);
        }
    };

    struct TimeTick
    {
        double JulianDay = 0.0;
        // Present on a major tick.
        std::optional<QString> Label;

        friend bool operator==(const TimeTick &a, const TimeTick &b)
        {
            return Internal::SameDouble(a.JulianDay, b.JulianDay) && a.Label == b.Label;
        }
        QString ToString() const;
    };

    struct MajorTick
    {
        double JulianDay = 0.0;
        CalendarMoment Moment;

        friend bool operator==(const MajorTick &a, const MajorTick &b)
        {
            return Internal::SameDouble(a.JulianDay, b.JulianDay) && a.Moment == b.Moment;
        }
    };

    // A calendar that refuses a moment (throws) never makes this fail: a refused moment before
    // the window's start is skipped, any other ends the walk.
    static std::vector<TimeTick> Generate(double start, double end, double widthPixels,
                                          int labelMode, const ITimeAxisCalendar *calendar);
    static Rung SelectRung(double pixelsPerDay, int labelMode);
    static QString FormatLabel(const CalendarMoment &moment, const Rung &rung);
    static const std::vector<Rung> &Ladder();
    static const QString &MonthAbbreviation(int month);
};

} // namespace Qv::Controls::Graphs::Layout
