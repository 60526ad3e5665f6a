#include "TimeAxisTickEngine.h"

#include "UniversalTimeAxisCalendar.h"

#include "../Internal/ValueSupport.h"
#include "../JulianDayCalendar.h"

#include <Qv.Platform/TwoDigits.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <tuple>

namespace Qv::Controls::Graphs::Layout {

namespace {

using Rung = TimeAxisTickEngine::Rung;
using MajorTick = TimeAxisTickEngine::MajorTick;

// A bound on candidate moments per call, so a calendar that answers nonsense cannot spin.
constexpr int MaxCandidates = 100000;

bool IsBefore(const CalendarMoment &a, const CalendarMoment &b)
{
    return std::tie(a.Year, a.Month, a.Day, a.Hour, a.Minute)
           < std::tie(b.Year, b.Month, b.Day, b.Hour, b.Minute);
}

std::int64_t FloorDiv(std::int64_t a, std::int64_t b)
{
    std::int64_t q = a / b;
    if ((a % b != 0) && ((a < 0) != (b < 0)))
        --q;
    return q;
}

class AnchorWalk
{
public:
    AnchorWalk(std::vector<MajorTick> &majors, double start, double end,
               const ITimeAxisCalendar &calendar, const CalendarMoment &s)
        : m_Majors(majors)
        , m_Start(start)
        , m_End(end)
        , m_Calendar(calendar)
        , m_S(s)
    { }

    enum class Answer { GoOn, Stop };

    std::optional<TimeAxisInstants> Instants(const CalendarMoment &moment)
    {
        try {
            return m_Calendar.ToInstants(moment);
        } catch (...) {
            return std::nullopt;
        }
    }

    // A moment the calendar refuses: skipped while it lies before the start, else the end.
    Answer Refused(const CalendarMoment &moment) const
    {
        return IsBefore(moment, m_S) ? Answer::GoOn : Answer::Stop;
    }

    bool Exhausted() { return ++m_Candidates > MaxCandidates; }

    Answer TryAppendDate(const CalendarMoment &moment)
    {
        if (Exhausted())
            return Answer::Stop;
        const auto instants = Instants(moment);
        if (!instants)
            return Refused(moment);
        const double t = instants->Earliest;
        if (t > m_End || std::isnan(t))
            return Answer::Stop;
        if (t < m_Start)
            return Answer::GoOn;
        if (!m_Majors.empty() && m_Majors.back().JulianDay == t)
            m_Majors.back() = MajorTick{t, moment};
        else
            m_Majors.push_back(MajorTick{t, moment});
        return Answer::GoOn;
    }

    void Years(int interval)
    {
        const std::int64_t y0
            = interval
              * static_cast<std::int64_t>(std::floor(static_cast<double>(m_S.Year) / interval));
        for (std::int64_t y = y0; y <= std::numeric_limits<int>::max(); y += interval) {
            if (TryAppendDate(CalendarMoment{static_cast<int>(y), 1, 1, 0, 0, 0.0}) == Answer::Stop)
                return;
        }
    }

    void Months(int interval)
    {
        std::int64_t y = m_S.Year;
        int m = interval * ((m_S.Month - 1) / interval) + 1;
        while (y <= std::numeric_limits<int>::max()) {
            if (TryAppendDate(CalendarMoment{static_cast<int>(y), m, 1, 0, 0, 0.0}) == Answer::Stop)
                return;
            m += interval;
            if (m > 12) {
                y += 1;
                m = 1;
            }
        }
    }

    void Days(int interval)
    {
        const double d0 = JulianDayCalendar::FromCalendar(m_S.Year, m_S.Month, m_S.Day);
        for (double d = d0;; d += 1.0) {
            const CalendarMoment c = JulianDayCalendar::ToCalendar(d);
            bool candidate = true;
            if (interval == 2)
                candidate = c.Day % 2 == 1 && c.Day != 31 && !(c.Month == 2 && c.Day == 29);
            else if (interval == 7)
                candidate = c.Day == 1 || c.Day == 8 || c.Day == 15 || c.Day == 22;
            if (!candidate) {
                if (Exhausted())
                    return;
                continue;
            }
            if (TryAppendDate(CalendarMoment{c.Year, c.Month, c.Day, 0, 0, 0.0}) == Answer::Stop)
                return;
        }
    }

    static CalendarMoment SubDayMoment(double dayStart, std::int64_t minutes)
    {
        const std::int64_t days = FloorDiv(minutes, 1440);
        const CalendarMoment date
            = JulianDayCalendar::ToCalendar(dayStart + static_cast<double>(days));
        const std::int64_t rest = minutes - days * 1440;
        return CalendarMoment{date.Year,
                              date.Month,
                              date.Day,
                              static_cast<int>(rest / 60),
                              static_cast<int>(rest % 60),
                              0.0};
    }

    void SubDay(const Rung &rung)
    {
        const std::int64_t step = rung.Kind == RungKind::Hours
                                      ? rung.Interval * 60LL
                                      : static_cast<std::int64_t>(rung.Interval);
        const double dayStart = JulianDayCalendar::FromCalendar(m_S.Year, m_S.Month, m_S.Day);
        CalendarMoment whole = m_S;
        whole.Second = 0.0;
        std::int64_t fold = 0;
        if (const auto instants = Instants(whole)) {
            const double minutes = std::ceil((instants->Latest - instants->Earliest) * 1440.0);
            fold = Internal::ClampToInt<std::int64_t>(minutes, 0, 1440 * 366);
        }
        std::int64_t k = FloorDiv(m_S.Hour * 60LL + m_S.Minute - fold, step);
        const std::size_t before = m_Majors.size();
        for (;; ++k) {
            if (Exhausted())
                break;
            const CalendarMoment m = SubDayMoment(dayStart, step * k);
            const auto i = Instants(m);
            if (!i) {
                if (Refused(m) == Answer::Stop)
                    break;
                continue;
            }
            if (i->Earliest > m_End || std::isnan(i->Earliest))
                break;
            if (i->IsSkipped)
                continue;
            if (i->Earliest >= m_Start)
                m_Majors.push_back(MajorTick{i->Earliest, m});
            if (i->Latest != i->Earliest && m_Start <= i->Latest && i->Latest <= m_End)
                m_Majors.push_back(MajorTick{i->Latest, m});
        }
        std::stable_sort(
            m_Majors.begin() + static_cast<std::ptrdiff_t>(before), m_Majors.end(),
            [](const MajorTick &a, const MajorTick &b) { return a.JulianDay < b.JulianDay; });
    }

private:
    std::vector<MajorTick> &m_Majors;
    double m_Start;
    double m_End;
    const ITimeAxisCalendar &m_Calendar;
    CalendarMoment m_S;
    int m_Candidates = 0;
};

} // namespace

QString TimeAxisTickEngine::TimeTick::ToString() const
{
    return QStringLiteral("TimeTick { JulianDay = %1, Label = %2 }")
        .arg(Internal::DoubleText(JulianDay), Label.value_or(QString()));
}

const std::vector<Rung> &TimeAxisTickEngine::Ladder()
{
    static const std::vector<Rung> s_Ladder{
        {RungKind::Minutes, 1, 1.0 / 1440},
        {RungKind::Minutes, 5, 5.0 / 1440},
        {RungKind::Minutes, 15, 15.0 / 1440},
        {RungKind::Minutes, 30, 30.0 / 1440},
        {RungKind::Hours, 1, 1.0 / 24},
        {RungKind::Hours, 3, 0.125},
        {RungKind::Hours, 6, 0.25},
        {RungKind::Hours, 12, 0.5},
        {RungKind::Days, 1, 1},
        {RungKind::Days, 2, 2},
        {RungKind::Days, 7, 7},
        {RungKind::Months, 1, 30.44},
        {RungKind::Months, 3, 91.31},
        {RungKind::Months, 6, 182.62},
        {RungKind::Years, 1, 365.25},
        {RungKind::Years, 2, 730.5},
        {RungKind::Years, 5, 1826.25},
        {RungKind::Years, 10, 3652.5},
        {RungKind::Years, 20, 7305},
        {RungKind::Years, 50, 18262.5},
        {RungKind::Years, 100, 36525},
        {RungKind::Years, 200, 73050},
        {RungKind::Years, 500, 182625},
        {RungKind::Years, 1000, 365250},
    };
    return s_Ladder;
}

const QString &TimeAxisTickEngine::MonthAbbreviation(int month)
{
    static const QString s_Months[12]
        = {"Jan", "Feb", "Mar", "Apr", "May", "Jun", "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    return s_Months[std::clamp(month, 1, 12) - 1];
}

Rung TimeAxisTickEngine::SelectRung(double pixelsPerDay, int labelMode)
{
    for (const Rung &rung : Ladder()) {
        if (labelMode == 0 && (rung.Kind == RungKind::Hours || rung.Kind == RungKind::Minutes))
            continue;
        if (rung.ApproximateDays * pixelsPerDay >= 82.0)
            return rung;
    }
    return Ladder().back();
}

QString TimeAxisTickEngine::FormatLabel(const CalendarMoment &moment, const Rung &rung)
{
    const QString &mon = MonthAbbreviation(moment.Month);
    switch (rung.Kind) {
    case RungKind::Years:
        return QString::number(moment.Year);
    case RungKind::Months:
        return mon + QLatin1Char(' ') + QString::number(moment.Year);
    case RungKind::Days:
        return QString::number(moment.Day) + QLatin1Char(' ') + mon + QLatin1Char(' ')
               + QString::number(moment.Year);
    case RungKind::Hours:
    case RungKind::Minutes:
        break;
    }
    return QString::number(moment.Day) + QLatin1Char(' ') + mon + QLatin1Char(' ')
           + Platform::TwoDigits(moment.Hour) + QLatin1Char(':')
           + Platform::TwoDigits(moment.Minute);
}

std::vector<TimeAxisTickEngine::TimeTick>
TimeAxisTickEngine::Generate(double start, double end, double widthPixels, int labelMode,
                             const ITimeAxisCalendar *calendar)
{
    if (!(start < end) || !(widthPixels > 0.0) || !std::isfinite(start) || !std::isfinite(end))
        return {};
    if (!calendar)
        calendar = UniversalTimeAxisCalendar::Instance().get();
    const double pixelsPerDay = widthPixels / (end - start);
    const Rung rung = SelectRung(pixelsPerDay, labelMode);

    CalendarMoment s;
    try {
        s = calendar->ToMoment(start);
    } catch (...) {
        return {};
    }
    std::vector<MajorTick> majors;
    AnchorWalk walk(majors, start, end, *calendar, s);
    switch (rung.Kind) {
    case RungKind::Years:
        walk.Years(rung.Interval);
        break;
    case RungKind::Months:
        walk.Months(rung.Interval);
        break;
    case RungKind::Days:
        walk.Days(rung.Interval);
        break;
    case RungKind::Hours:
    case RungKind::Minutes:
        walk.SubDay(rung);
        break;
    }

    std::vector<TimeTick> ticks;
    ticks.reserve(majors.size() * 2);
    const bool minors = rung.ApproximateDays * pixelsPerDay >= 60.0;
    for (std::size_t i = 0; i < majors.size(); ++i) {
        if (minors && i > 0)
            ticks.push_back(TimeTick{(majors[i - 1].JulianDay + majors[i].JulianDay) * 0.5, {}});
        ticks.push_back(TimeTick{majors[i].JulianDay, FormatLabel(majors[i].Moment, rung)});
    }
    return ticks;
}

} // namespace Qv::Controls::Graphs::Layout
