#pragma once

#include <Qv.Controls.Graphs/ITimeAxisCalendar.h>

#include <QString>

namespace Orvane::Presentation::Graphs {

// The time axis of a study graph read on the wall clock of the study's place: ticks fall on
// local midnights, months and years, across summer time. It never fails: a zone it cannot use,
// and a moment that is no valid local time, are read as Universal Time.
class LocationTimeAxisCalendar final : public Qv::Controls::Graphs::ITimeAxisCalendar
{
public:
    explicit LocationTimeAxisCalendar(QString timeZoneId);

    // The IANA zone of the study's location.
    const QString &TimeZoneId() const { return m_TimeZoneId; }

    // The local reading of the instant, rounded to the nearest millisecond.
    Qv::Controls::Graphs::CalendarMoment ToMoment(double julianDay) const override;
    // A local time that occurs once gives two equal instants; one that occurs twice (clocks
    // turned back) the earlier and the later; one that never occurs (clocks turned forward) is
    // moved forward by the gap and flagged as skipped.
    Qv::Controls::Graphs::TimeAxisInstants
    ToInstants(const Qv::Controls::Graphs::CalendarMoment &moment) const override;
    bool Equals(const Qv::Controls::Graphs::ITimeAxisCalendar &other) const override;

    friend bool operator==(const LocationTimeAxisCalendar &a, const LocationTimeAxisCalendar &b)
    {
        return a.m_TimeZoneId == b.m_TimeZoneId;
    }

private:
    QString m_TimeZoneId;
};

} // namespace Orvane::Presentation::Graphs
