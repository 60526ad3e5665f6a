#include <Orvane/Presentation/Graphs/GraphTimeAxisFactory.h>
#include <Orvane/Presentation/Graphs/LocationTimeAxisCalendar.h>
#include <Qv.Controls.Graphs/Layout/UniversalTimeAxisCalendar.h>
#include <Qv.SwissEphemeris/DateTimeUTC.h>
#include <Qv.TestSupport/QtPrinters.h>

#include <gmock/gmock.h>

#include <limits>

namespace {

using namespace Orvane::Presentation::Graphs;
using Qv::Controls::Graphs::CalendarMoment;
using Qv::Controls::Graphs::TimeAxisDefinition;
using Qv::Controls::Graphs::TimeAxisInstants;
using Qv::Controls::Graphs::TimeLabelMode;
using Qv::Platform::DateTime;
using Qv::Platform::TimeSpan;
using Qv::SwissEphemeris::DateTimeUTC;
using Qv::SwissEphemeris::Location;
using Qv::SwissEphemeris::TimeUnit;
using testing::DoubleNear;

constexpr double OneHour = 1.0 / 24;
// Two instants a millisecond apart differ by this much in days; comparisons allow a tenth of it.
constexpr double Millisecond = 1.0 / 86'400'000;

double Ut(int year, int month, int day, int hour, int minute, double seconds = 0)
{
    return DateTimeUTC(year, month, day, hour, minute, seconds).JulianDayNbr();
}

std::shared_ptr<const Location> Place(const char *zone)
{
    return std::make_shared<const Location>(QStringLiteral("Somewhere"), QString::fromLatin1(zone),
                                            40.7, -74.0, 33.0);
}

TEST(LocationTimeAxisCalendar, ResolvesLocalTimesAcrossSummerTime)
{
    const LocationTimeAxisCalendar newYork(QStringLiteral("America/New_York"));
    struct Case
    {
        const char *Name;
        CalendarMoment Local;
        double Earliest;
        double Latest;
        bool Skipped;
    };
    const std::vector<Case> cases = {
        {"a plain summer time",
         {2024, 6, 1, 12, 0, 0},
         Ut(2024, 6, 1, 16, 0),
         Ut(2024, 6, 1, 16, 0),
         false},
        {"inside the gap of clocks going forward",
         {2024, 3, 10, 2, 30, 0},
         Ut(2024, 3, 10, 7, 30),
         Ut(2024, 3, 10, 7, 30),
         true},
        {"inside the repeated hour of clocks going back",
         {2024, 11, 3, 1, 30, 0},
         Ut(2024, 11, 3, 5, 30),
         Ut(2024, 11, 3, 6, 30),
         false},
        {"seconds with a fraction",
         {2024, 1, 15, 0, 0, 12.5},
         Ut(2024, 1, 15, 5, 0, 12.5),
         Ut(2024, 1, 15, 5, 0, 12.5),
         false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.Name);
        const TimeAxisInstants instants = newYork.ToInstants(c.Local);
        EXPECT_THAT(instants.Earliest, DoubleNear(c.Earliest, Millisecond / 10));
        EXPECT_THAT(instants.Latest, DoubleNear(c.Latest, Millisecond / 10));
        EXPECT_EQ(instants.IsSkipped, c.Skipped);
    }
    const TimeAxisInstants repeated = newYork.ToInstants({2024, 11, 3, 1, 30, 0});
    EXPECT_THAT(repeated.Latest - repeated.Earliest, DoubleNear(OneHour, Millisecond / 10));
}

TEST(LocationTimeAxisCalendar, ReadsInstantsOnTheLocalClockRoundedToTheMillisecond)
{
    const LocationTimeAxisCalendar newYork(QStringLiteral("America/New_York"));
    EXPECT_EQ(newYork.ToMoment(Ut(2024, 7, 4, 16, 30)), (CalendarMoment{2024, 7, 4, 12, 30, 0}));
    EXPECT_EQ(newYork.ToMoment(Ut(2024, 1, 4, 16, 30)), (CalendarMoment{2024, 1, 4, 11, 30, 0}));
    // 0.3 ms before a whole second reads that second; 0.3 ms after it too.
    const double fiveSeconds = Ut(2024, 6, 1, 12, 0, 5);
    const double threeTenthsMs = 0.3 * Millisecond;
    EXPECT_EQ(newYork.ToMoment(fiveSeconds - threeTenthsMs),
              (CalendarMoment{2024, 6, 1, 8, 0, 5.0}));
    EXPECT_EQ(newYork.ToMoment(fiveSeconds + threeTenthsMs),
              (CalendarMoment{2024, 6, 1, 8, 0, 5.0}));
    const CalendarMoment beforeMidnight = newYork.ToMoment(Ut(2024, 6, 2, 4, 0) - threeTenthsMs);
    EXPECT_EQ(beforeMidnight, (CalendarMoment{2024, 6, 2, 0, 0, 0}));
}

TEST(LocationTimeAxisCalendar, NeverFailsAndFallsBackToUniversalTime)
{
    const LocationTimeAxisCalendar unknown(QStringLiteral("Mars/Olympus_Mons"));
    const LocationTimeAxisCalendar none{QString()};
    const double noon = Ut(2024, 6, 1, 12, 0);
    for (const LocationTimeAxisCalendar *calendar : {&unknown, &none}) {
        SCOPED_TRACE(calendar->TimeZoneId().toStdString());
        EXPECT_EQ(calendar->ToMoment(noon), (CalendarMoment{2024, 6, 1, 12, 0, 0}));
        const TimeAxisInstants instants = calendar->ToInstants({2024, 6, 1, 12, 0, 0});
        EXPECT_THAT(instants.Earliest, DoubleNear(noon, Millisecond / 10));
        EXPECT_EQ(instants.Earliest, instants.Latest);
        EXPECT_FALSE(instants.IsSkipped);
    }

    // Fields that are no local time (a tick engine may step past a month's end) are counted on
    // as Universal Time.
    const LocationTimeAxisCalendar newYork(QStringLiteral("America/New_York"));
    const Qv::Controls::Graphs::Layout::UniversalTimeAxisCalendar universal;
    const std::vector<CalendarMoment> invalid = {
        {2023, 13, 1, 0, 0, 0},
        {2024, 2, 30, 0, 0, 0},
        {2024, 1, 1, 24, 0, 0},
        {0, 1, 1, 0, 0, 0},
        {10000, 1, 1, 0, 0, 0},
        {2024, 1, 1, 0, 0, 1e300},
        {2024, 1, 1, 0, 0, std::numeric_limits<double>::quiet_NaN()},
    };
    for (const CalendarMoment &moment : invalid) {
        SCOPED_TRACE(moment.ToString().toStdString());
        TimeAxisInstants instants;
        EXPECT_NO_THROW(instants = newYork.ToInstants(moment));
        EXPECT_FALSE(instants.IsSkipped);
        if (std::isfinite(moment.Second)) {
            EXPECT_EQ(instants.Earliest, instants.Latest);
            EXPECT_THAT(instants.Earliest, DoubleNear(universal.ToInstants(moment).Earliest, 1e-5));
        }
    }
    EXPECT_THAT(newYork.ToInstants({2023, 13, 1, 0, 0, 0}).Earliest,
                DoubleNear(Ut(2024, 1, 1, 0, 0), 1e-5));
    EXPECT_NO_THROW(newYork.ToMoment(std::numeric_limits<double>::quiet_NaN()));
    EXPECT_NO_THROW(newYork.ToMoment(1e12));
    EXPECT_NO_THROW(newYork.ToMoment(-1e9));
}

TEST(LocationTimeAxisCalendar, CalendarsOfOneZoneAreEqual)
{
    const LocationTimeAxisCalendar a(QStringLiteral("Europe/London"));
    EXPECT_TRUE(a.Equals(LocationTimeAxisCalendar(QStringLiteral("Europe/London"))));
    EXPECT_FALSE(a.Equals(LocationTimeAxisCalendar(QStringLiteral("europe/london"))));
    EXPECT_FALSE(a.Equals(Qv::Controls::Graphs::Layout::UniversalTimeAxisCalendar()));
}

TEST(GraphTimeAxisFactory, SpansTheSamplesOrTheDateSettings)
{
    const auto newYork = Place("America/New_York");
    const std::vector<double> samples{2460310.5, 2460400.5, 2460675.5};
    const TimeAxisDefinition fromSamples = GraphTimeAxisFactory::Create(
        samples, DateTime(1990, 1, 1), TimeSpan(0), DateTime(1990, 1, 2), newYork, TimeUnit::Days);
    EXPECT_EQ(fromSamples.MinX, samples.front());
    EXPECT_EQ(fromSamples.MaxX, samples.back());
    EXPECT_EQ(fromSamples.DefaultVisibleSpanDays, 1095.75);
    ASSERT_TRUE(fromSamples.Calendar);
    EXPECT_TRUE(fromSamples.Calendar->Equals(LocationTimeAxisCalendar("America/New_York")));

    // Without samples: the start date at the start time, to the end, on the local clock.
    const TimeAxisDefinition fromSettings
        = GraphTimeAxisFactory::Create({}, DateTime(2024, 3, 1, 17, 45), std::chrono::hours(6),
                                       DateTime(2024, 3, 31), newYork, TimeUnit::Days);
    EXPECT_EQ(fromSettings.MinX, Ut(2024, 3, 1, 11, 0));
    EXPECT_EQ(fromSettings.MaxX, Ut(2024, 3, 31, 4, 0));

    // A span of no length (or a reversed one) becomes one day.
    for (const DateTime &end : {DateTime(2024, 3, 1, 6, 0), DateTime(2020, 1, 1)}) {
        const TimeAxisDefinition oneDay = GraphTimeAxisFactory::Create(
            {}, DateTime(2024, 3, 1), std::chrono::hours(6), end, newYork, TimeUnit::Days);
        EXPECT_EQ(oneDay.MaxX - oneDay.MinX, 1.0);
    }
    const std::vector<double> oneSample{2460310.5};
    const TimeAxisDefinition single
        = GraphTimeAxisFactory::Create(oneSample, DateTime(2024, 1, 1), TimeSpan(0),
                                       DateTime(2024, 1, 1), newYork, TimeUnit::Days);
    EXPECT_EQ(single.MaxX, 2460311.5);
}

TEST(GraphTimeAxisFactory, TimeStepsLabelTimesAndUnknownZonesReadUniversalTime)
{
    const std::vector<std::pair<TimeUnit, TimeLabelMode>> modes = {
        {TimeUnit::Seconds, TimeLabelMode::DateAndTime},
        {TimeUnit::Minutes, TimeLabelMode::DateAndTime},
        {TimeUnit::Hours, TimeLabelMode::DateAndTime},
        {TimeUnit::Days, TimeLabelMode::DateOnly},
        {TimeUnit::Months, TimeLabelMode::DateOnly},
        {TimeUnit::Years, TimeLabelMode::DateOnly},
    };
    for (const auto &[unit, mode] : modes) {
        SCOPED_TRACE(int(unit));
        EXPECT_EQ(GraphTimeAxisFactory::Create({}, DateTime(2024, 1, 1), TimeSpan(0),
                                               DateTime(2024, 2, 1), Place("UTC"), unit)
                      .LabelMode,
                  mode);
    }
    for (const auto &place : {Place("Nowhere/Special"), std::shared_ptr<const Location>()}) {
        EXPECT_EQ(GraphTimeAxisFactory::ToJulianDay(DateTime(2024, 6, 1, 12, 30, 15), place),
                  Ut(2024, 6, 1, 12, 30, 15));
        const TimeAxisDefinition axis = GraphTimeAxisFactory::Create(
            {}, DateTime(2024, 1, 1), TimeSpan(0), DateTime(2024, 2, 1), place, TimeUnit::Days);
        EXPECT_EQ(axis.MinX, Ut(2024, 1, 1, 0, 0));
    }
    // A start time that runs past the last date counts on in Universal Time.
    const TimeAxisDefinition atTheEnd
        = GraphTimeAxisFactory::Create({}, DateTime(9999, 12, 31), std::chrono::hours(30),
                                       DateTime(9999, 12, 31), Place("UTC"), TimeUnit::Hours);
    EXPECT_EQ(atTheEnd.MinX, Ut(9999, 12, 31, 0, 0) + 1.25);
}

} // namespace
