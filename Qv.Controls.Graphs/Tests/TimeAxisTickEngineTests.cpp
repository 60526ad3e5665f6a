#include "FakeCalendars.h"
#include "TestData.h"

#include <Qv.Controls.Graphs/JulianDayCalendar.h>
#include <Qv.Controls.Graphs/Layout/TimeAxisTickEngine.h>
#include <Qv.Controls.Graphs/Layout/UniversalTimeAxisCalendar.h>

#include <gmock/gmock.h>

#include <cmath>
#include <limits>

using namespace Qv::Controls::Graphs;
using namespace Qv::Controls::Graphs::Layout;
using namespace Qv::Controls::Graphs::Tests;
using Tick = TimeAxisTickEngine::TimeTick;

namespace {

constexpr int DateOnly = 0;
constexpr int DateAndTime = 1;

double Jd(int y, int m, int d, int h = 0, int min = 0)
{
    return JulianDayCalendar::FromCalendar(y, m, d) + (h * 60.0 + min) / 1440.0;
}

std::vector<QString> Labels(const std::vector<Tick> &ticks)
{
    std::vector<QString> labels;
    for (const Tick &t : ticks) {
        if (t.Label)
            labels.push_back(*t.Label);
    }
    return labels;
}

std::size_t MinorCount(const std::vector<Tick> &ticks)
{
    return static_cast<std::size_t>(
        std::count_if(ticks.begin(), ticks.end(), [](const Tick &t) { return !t.Label; }));
}

} // namespace

TEST(JulianDayCalendar, RoundTripsEveryDateAndTruncates)
{
    // Every day from year 1 to 3500, across the Gregorian reform with no switch of calendar.
    const double first = JulianDayCalendar::FromCalendar(1, 1, 1);
    const double last = JulianDayCalendar::FromCalendar(3500, 12, 31);
    int failures = 0;
    for (double d = first; d <= last && failures < 5; d += 1.0) {
        const CalendarMoment m = JulianDayCalendar::ToCalendar(d + 0.5);
        if (m.Hour != 12 || m.Minute != 0
            || JulianDayCalendar::FromCalendar(m.Year, m.Month, m.Day) != d) {
            ADD_FAILURE() << "day " << d;
            ++failures;
        }
    }
    EXPECT_EQ(
        JulianDayCalendar::ToCalendar(JulianDayCalendar::FromCalendar(1582, 10, 15) - 0.5).Day, 14);
    EXPECT_EQ(JulianDayCalendar::FromCalendar(2000, 1, 1), J2000);

    // 01:00 UT is 2451544.541666…, which reads a hair before the hour: truncated, not carried.
    const CalendarMoment raw = JulianDayCalendar::ToCalendar(J2000 + 1.0 / 24);
    EXPECT_EQ(raw.Hour, 0);
    EXPECT_EQ(raw.Minute, 59);
    EXPECT_EQ(JulianDayCalendar::ToCalendar(std::numeric_limits<double>::quiet_NaN()).Year, 1);
}

TEST(UniversalTimeAxisCalendar, ReadsWholeHoursAndMinutesOnTheirOwnMinute)
{
    const UniversalTimeAxisCalendar utc;
    for (int minutes : {60, 7 * 60 + 20, 13 * 60 + 1, 23 * 60 + 59}) {
        SCOPED_TRACE(minutes);
        const CalendarMoment m = utc.ToMoment(J2000 + minutes / 1440.0);
        EXPECT_EQ(m.Hour * 60 + m.Minute, minutes);
        EXPECT_LT(m.Second, 0.001);
    }
    const CalendarMoment moment{1987, 6, 5, 4, 3, 2.5};
    const TimeAxisInstants i = utc.ToInstants(moment);
    EXPECT_EQ(i.Earliest, i.Latest);
    EXPECT_FALSE(i.IsSkipped);
    const CalendarMoment back = utc.ToMoment(i.Earliest);
    EXPECT_EQ(back.Minute, 3);
    EXPECT_NEAR(back.Second, 2.5, 1e-3);
}

TEST(TimeAxisTickEngine, RungChoice)
{
    struct Case
    {
        const char *name;
        double spanDays;
        double width;
        int mode;
        RungKind kind;
        int interval;
    };
    const Case cases[] = {
        {"minutes", 0.005, 1000, DateAndTime, RungKind::Minutes, 1},
        {"one day in 800 px", 1, 800, DateAndTime, RungKind::Hours, 3},
        {"one day, date only", 1, 800, DateOnly, RungKind::Days, 1},
        {"twenty days", 20, 1000, DateOnly, RungKind::Days, 2},
        {"a month", 31, 800, DateOnly, RungKind::Days, 7},
        {"a year", 365, 800, DateOnly, RungKind::Months, 3},
        {"ten years", 3652.5, 1000, DateOnly, RungKind::Years, 1},
        {"three centuries", 36525 * 3, 800, DateOnly, RungKind::Years, 50},
        {"beyond the ladder", 1e9, 100, DateOnly, RungKind::Years, 1000},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const auto rung = TimeAxisTickEngine::SelectRung(c.width / c.spanDays, c.mode);
        EXPECT_EQ(rung.Kind, c.kind);
        EXPECT_EQ(rung.Interval, c.interval);
    }
}

TEST(TimeAxisTickEngine, OneDayInHoursAndDays)
{
    const auto hours = TimeAxisTickEngine::Generate(J2000, J2000 + 1, 800, DateAndTime, nullptr);
    EXPECT_THAT(Labels(hours), ::testing::ElementsAre("1 Jan 00:00", "1 Jan 03:00", "1 Jan 06:00",
                                                      "1 Jan 09:00", "1 Jan 12:00", "1 Jan 15:00",
                                                      "1 Jan 18:00", "1 Jan 21:00", "2 Jan 00:00"));
    EXPECT_EQ(MinorCount(hours), 8u);
    EXPECT_NEAR(hours[1].JulianDay, J2000 + 1.5 / 24, 1e-9) << "minor halfway";

    const auto days = TimeAxisTickEngine::Generate(J2000, J2000 + 1, 800, DateOnly, nullptr);
    EXPECT_THAT(Labels(days), ::testing::ElementsAre("1 Jan 2000", "2 Jan 2000"))
        << "anchors at both edges are included";
}

TEST(TimeAxisTickEngine, YearsMonthsAndMinorThresholds)
{
    const auto years = TimeAxisTickEngine::Generate(J2000, Jd(2010, 1, 1), 1000, DateOnly, nullptr);
    EXPECT_EQ(Labels(years).front(), "2000");
    EXPECT_EQ(Labels(years).size(), 11u);
    EXPECT_EQ(MinorCount(years), 10u);

    const auto months
        = TimeAxisTickEngine::Generate(Jd(2001, 1, 15), Jd(2001, 5, 15), 600, DateOnly, nullptr);
    EXPECT_THAT(Labels(months),
                ::testing::ElementsAre("Feb 2001", "Mar 2001", "Apr 2001", "May 2001"));

    // Rung 24 at 70 px per step: majors but no minors (below 60 px it would have none either).
    const double span = 365250.0 * 3;
    const auto coarse
        = TimeAxisTickEngine::Generate(J2000 - span, J2000, 3 * 50, DateOnly, nullptr);
    EXPECT_FALSE(Labels(coarse).empty());
    EXPECT_EQ(MinorCount(coarse), 0u);
}

TEST(TimeAxisTickEngine, TwoDayAndWeeklyDays)
{
    const auto twoDays
        = TimeAxisTickEngine::Generate(Jd(2000, 1, 20), Jd(2000, 3, 10), 2500, DateOnly, nullptr);
    ASSERT_EQ(TimeAxisTickEngine::SelectRung(2500 / (Jd(2000, 3, 10) - Jd(2000, 1, 20)), DateOnly)
                  .Interval,
              2);
    for (const QString &label : Labels(twoDays)) {
        SCOPED_TRACE(label.toStdString());
        EXPECT_FALSE(label.startsWith("31 ")) << "never the 31st";
        EXPECT_NE(label, "29 Feb 2000");
    }
    EXPECT_THAT(Labels(twoDays), ::testing::Contains("27 Feb 2000"));
    EXPECT_THAT(Labels(twoDays), ::testing::Contains("1 Mar 2000"));

    const double start = Jd(2000, 1, 1);
    const double end = Jd(2000, 3, 1);
    ASSERT_EQ(TimeAxisTickEngine::SelectRung(800 / (end - start), DateOnly).Interval, 7);
    const auto weeks = TimeAxisTickEngine::Generate(start, end, 800, DateOnly, nullptr);
    EXPECT_THAT(Labels(weeks), ::testing::ElementsAre("1 Jan 2000", "8 Jan 2000", "15 Jan 2000",
                                                      "22 Jan 2000", "1 Feb 2000", "8 Feb 2000",
                                                      "15 Feb 2000", "22 Feb 2000", "1 Mar 2000"));
}

TEST(TimeAxisTickEngine, DegenerateWindowsGiveNoTicks)
{
    const double inf = std::numeric_limits<double>::infinity();
    const double nan = std::numeric_limits<double>::quiet_NaN();
    struct Case
    {
        const char *name;
        double start, end, width;
    };
    const Case cases[] = {{"empty", J2000, J2000, 100},
                          {"reversed", J2000 + 1, J2000, 100},
                          {"zero width", J2000, J2000 + 1, 0},
                          {"infinite", J2000, inf, 100},
                          {"NaN", nan, J2000, 100}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_TRUE(
            TimeAxisTickEngine::Generate(c.start, c.end, c.width, DateAndTime, nullptr).empty());
    }
}

TEST(TimeAxisTickEngine, DaylightSavingNights)
{
    const DaylightSavingCalendar local(CalendarMoment{2024, 3, 31, 0, 0, 0},
                                       CalendarMoment{2024, 10, 27, 0, 0, 0});
    // Autumn: local 01:00 happens twice, one hour apart, both labelled 01:00.
    const double autumnStart = Jd(2024, 10, 26, 22);
    const auto autumn
        = TimeAxisTickEngine::Generate(autumnStart, autumnStart + 0.25, 600, DateAndTime, &local);
    std::vector<double> oneOClock;
    for (const Tick &t : autumn) {
        if (t.Label == "27 Oct 01:00")
            oneOClock.push_back(t.JulianDay);
    }
    ASSERT_EQ(oneOClock.size(), 2u);
    EXPECT_NEAR(oneOClock[1] - oneOClock[0], 1.0 / 24, 1e-9);
    for (std::size_t i = 1; i < autumn.size(); ++i)
        EXPECT_LE(autumn[i - 1].JulianDay, autumn[i].JulianDay);

    // Spring: local 02:00 does not exist.
    const double springStart = Jd(2024, 3, 30, 23);
    const auto spring
        = TimeAxisTickEngine::Generate(springStart, springStart + 0.25, 600, DateAndTime, &local);
    EXPECT_THAT(Labels(spring), ::testing::Not(::testing::Contains("31 Mar 02:00")));
    EXPECT_THAT(Labels(spring), ::testing::Contains("31 Mar 03:00"));
}

TEST(TimeAxisTickEngine, StepsFromMinutesToCenturiesStayOrderedInLocalTime)
{
    const DaylightSavingCalendar local(CalendarMoment{2024, 3, 31, 0, 0, 0},
                                       CalendarMoment{2024, 10, 27, 0, 0, 0});
    const double around = Jd(2024, 10, 27, 1);
    for (double span :
         {0.0003, 0.002, 0.02, 0.2, 1.0, 3.0, 20.0, 90.0, 400.0, 4000.0, 40000.0, 400000.0}) {
        for (int mode : {DateOnly, DateAndTime}) {
            SCOPED_TRACE(testing::Message() << "span " << span << " mode " << mode);
            const double start = around - span / 2;
            const double end = around + span / 2;
            const auto ticks = TimeAxisTickEngine::Generate(start, end, 900, mode, &local);
            // Thirty seconds may hold no whole minute; a date-only window needs whole days.
            if ((mode == DateAndTime && span >= 0.002) || span >= 3) {
                EXPECT_FALSE(Labels(ticks).empty());
            }
            for (std::size_t i = 0; i < ticks.size(); ++i) {
                EXPECT_GE(ticks[i].JulianDay, start);
                EXPECT_LE(ticks[i].JulianDay, end);
                if (i > 0) {
                    EXPECT_LE(ticks[i - 1].JulianDay, ticks[i].JulianDay);
                }
            }
        }
    }
}

TEST(TimeAxisTickEngine, EqualInstantsOnTheDayPathKeepTheLaterLabel)
{
    // A calendar that skips 30 Dec 2011: its midnight resolves to the next day's.
    const FunctionCalendar skipping([](const CalendarMoment &m) {
        CalendarMoment use = m;
        if (m.Year == 2011 && m.Month == 12 && m.Day == 30)
            use.Day = 31;
        return UniversalTimeAxisCalendar().ToInstants(use);
    });
    const auto ticks
        = TimeAxisTickEngine::Generate(Jd(2011, 12, 28), Jd(2012, 1, 2), 800, DateOnly, &skipping);
    EXPECT_THAT(Labels(ticks), ::testing::ElementsAre("28 Dec 2011", "29 Dec 2011", "31 Dec 2011",
                                                      "1 Jan 2012", "2 Jan 2012"));
}

TEST(TimeAxisTickEngine, ACalendarThatRefusesEarlyYearsIsSurvived)
{
    RefusingCalendar refusing;
    struct Case
    {
        const char *name;
        double spanDays;
        double width;
        const char *firstLabel;
    };
    // Windows from the first day of year 1: the year anchors start at year 0, which is refused.
    const Case cases[] = {
        {"millennia", 365250.0 * 3.4, 300, "1000"},
        {"decades", 3652.5 * 5, 500, "10"},
        {"years", 365.25 * 3, 400, "2"},
    };
    const double start = JulianDayCalendar::FromCalendar(1, 1, 1) + 0.25;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<Tick> ticks;
        EXPECT_NO_THROW(ticks = TimeAxisTickEngine::Generate(start, start + c.spanDays, c.width,
                                                             DateOnly, &refusing));
        ASSERT_FALSE(Labels(ticks).empty());
        EXPECT_EQ(Labels(ticks).front(), c.firstLabel);
    }
    // Past year 9999 the walk ends instead of failing.
    const double late = JulianDayCalendar::FromCalendar(9990, 1, 1);
    std::vector<Tick> ticks;
    EXPECT_NO_THROW(
        ticks = TimeAxisTickEngine::Generate(late, late + 365.25 * 30, 3000, DateOnly, &refusing));
    EXPECT_EQ(Labels(ticks).back(), "9999");
}
