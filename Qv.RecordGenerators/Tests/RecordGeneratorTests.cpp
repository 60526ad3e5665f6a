/*
 * Tests the generators that walk a time range step by step, ask an ephemeris for each body's
 * position and collect records or series. A stub ephemeris stands in for the real one: it notes
 * its calls, takes motions set by the test and can run a hook at a position. A generator gets its
 * ephemeris, location and range when constructed and its bodies through setters before the run.
 * The tests follow the steps, progress, cancellation and size estimates, then the choice of body
 * pairs, and last the checks that must refuse a study before the first position is computed.
 */
#include <Qv.TestSupport/TestCultures.h>

#include <Qv.Platform/Exceptions.h>
#include <Qv.RecordGenerators/Factories/BodyPairsFactory.h>
#include <Qv.RecordGenerators/GeocentricAspectEphemerisRecordGenerator.h>
#include <Qv.RecordGenerators/GeocentricEphemerisRecordGenerator.h>
#include <Qv.RecordGenerators/GraphicEphemerisSeriesGenerator.h>
#include <Qv.RecordGenerators/HeliocentricAspectEphemerisRecordGenerator.h>
#include <Qv.RecordGenerators/HeliocentricEphemerisRecordGenerator.h>
#include <Qv.RecordGenerators/TopocentricEphemerisRecordGenerator.h>
#include <Qv.SwissEphemeris/DateBounds.h>
#include <Qv.SwissEphemeris/EphemerisBodies.h>
#include <Qv.SwissEphemeris/TestSupport/PoolEnvironment.h>
#include <Qv.SwissEphemeris/TestSupport/StubEphemeris.h>

#include <gmock/gmock.h>

#include <stop_token>

using namespace Qv::RecordGenerators;
using Qv::Platform::ArgumentNullError;
using Qv::Platform::ArgumentOutOfRangeError;
using Qv::Platform::DateTime;
using Qv::Platform::InvalidOperationError;
using Qv::Platform::OperationCanceledError;
using Qv::RecordGenerators::Base::RecordGeneratorBase;
using Qv::RecordGenerators::Base::SteppingRecordGeneratorBase;
using Qv::RecordGenerators::Factories::BodyPairsFactory;
using Qv::RecordGenerators::Records::RecordList;
using Qv::SwissEphemeris::Body;
using Qv::SwissEphemeris::CoordinateOrigin;
using Qv::SwissEphemeris::DateTimeUTC;
using Qv::SwissEphemeris::GeoEphemerisBodies;
using Qv::SwissEphemeris::Location;
using Qv::SwissEphemeris::TimeUnit;
using Qv::TestSupport::Await;
using Qv::TestSupport::StubEphemeris;
using testing::StrEq;
using testing::ThrowsMessage;

namespace {

const GeoEphemerisBodies &Geo()
{
    static const GeoEphemerisBodies set;
    return set;
}

Body B(int nbr)
{
    return Geo().GetBody(nbr);
}

// The enumeration is unscoped, so its names convert to int by themselves and can serve as body
// numbers and as keys of the stub's motions.
enum : int { SunNbr = 0, MoonNbr = 1, MarsNbr = 4 };

// In the UTC zone local and UTC times are the same, so expected steps can be written with the
// fields of the given start. The latitude 51.48 is looked for again in the observer check.
Location Utc()
{
    return Location(QStringLiteral("Greenwich"), QStringLiteral("UTC"), 51.48, 0.0, 150.0);
}

// A geocentric ephemeris study of the Sun over a range in UTC.
struct SunStudy
{
    // Kept as a member so that a test can still read the calls after Generate has returned or
    // thrown.
    std::shared_ptr<StubEphemeris> ephemeris = std::make_shared<StubEphemeris>();
    // The generator is given the address of this member, which outlives it because the generator
    // is local to Generate.
    Location location = Utc();
    // Generate adds to this list and does not clear it, so a test that checks progress uses a
    // fresh study for each run.
    std::vector<int> progress;

    // Builds a new generator for each call. If the run throws, no records reach the caller, but
    // the stub's calls and the progress told so far remain in the study.
    RecordList Generate(const DateTime &start, const DateTime &end, int interval, TimeUnit unit,
                        std::stop_token stop = {})
    {
        GeocentricEphemerisRecordGenerator generator(ephemeris, &location, start, end);
        generator.SetBodies({B(SunNbr)});
        RecordList records;
        generator.GenerateRecords(
            interval, unit, records, [this](int p) { progress.push_back(p); }, stop);
        return records;
    }
};

// Month to minute are padded to two digits but the seconds are not: a whole minute ends in ":0",
// and 59.995 seconds are written in full.
QString Fields(const DateTimeUTC &t)
{
    return QStringLiteral("%1-%2-%3 %4:%5:%6")
        .arg(t.Year())
        .arg(t.Month(), 2, 10, QChar(u'0'))
        .arg(t.Day(), 2, 10, QChar(u'0'))
        .arg(t.Hour(), 2, 10, QChar(u'0'))
        .arg(t.Minute(), 2, 10, QChar(u'0'))
        .arg(t.Seconds());
}

QStringList StepsOf(const RecordList &records)
{
    QStringList steps;
    for (const auto &record : records)
        steps << Fields(record->DateTimeUtc());
    return steps;
}

} // namespace

TEST(Stepping, StepsFromTheNormalisedStartAndExcludeTheEnd)
{
    // One range with the UTC steps it must give; an empty list means that no record is made at
    // all.
    struct Case
    {
        const char *name;
        DateTime start;
        DateTime end;
        int interval;
        TimeUnit unit;
        QStringList steps;
    };
    // Steps are counted from the start, not from the step before. From January 31 the months give
    // February 29 and then March 31 again, whereas stepping on from February 29 would stay on the
    // 29th. Likewise, two-year steps from 2020-02-29 give 2022-02-28 and then 2024-02-29. In
    // minutes a start of 59.995 seconds is first rounded to the next full minute; in seconds it is
    // kept.
    const Case cases[] = {
        {"months clamp to month ends",
         DateTime(2024, 1, 31),
         DateTime(2024, 6, 1),
         1,
         TimeUnit::Months,
         {"2024-01-31 00:00:0", "2024-02-29 00:00:0", "2024-03-31 00:00:0", "2024-04-30 00:00:0",
          "2024-05-31 00:00:0"}},
        {"end excluded",
         DateTime(2024, 1, 1),
         DateTime(2024, 1, 4),
         1,
         TimeUnit::Days,
         {"2024-01-01 00:00:0", "2024-01-02 00:00:0", "2024-01-03 00:00:0"}},
        {"minutes normalise the start",
         DateTime(2024, 1, 1, 0, 0, 59, 995),
         DateTime(2024, 1, 1, 0, 3),
         1,
         TimeUnit::Minutes,
         {"2024-01-01 00:01:0", "2024-01-01 00:02:0"}},
        {"seconds keep the start",
         DateTime(2024, 1, 1, 0, 0, 59, 995),
         DateTime(2024, 1, 1, 0, 1, 1),
         1,
         TimeUnit::Seconds,
         {"2024-01-01 00:00:59.995", "2024-01-01 00:01:0.995"}},
        {"hours keep the seconds",
         DateTime(1960, 1, 1, 22, 30, 15),
         DateTime(1960, 1, 2, 3),
         2,
         TimeUnit::Hours,
         {"1960-01-01 22:30:15", "1960-01-02 00:30:15", "1960-01-02 02:30:15"}},
        {"years from a leap day",
         DateTime(2020, 2, 29),
         DateTime(2025, 1, 1),
         2,
         TimeUnit::Years,
         {"2020-02-29 00:00:0", "2022-02-28 00:00:0", "2024-02-29 00:00:0"}},
        {"empty range", DateTime(2024, 1, 4), DateTime(2024, 1, 4), 1, TimeUnit::Days, {}},
        {"end before start", DateTime(2024, 1, 4), DateTime(2024, 1, 1), 1, TimeUnit::Days, {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        SunStudy run;
        EXPECT_EQ(StepsOf(run.Generate(c.start, c.end, c.interval, c.unit)), c.steps);
        // With no steps there is nothing to report, so the callback must not have been called
        // either.
        if (c.steps.isEmpty()) {
            EXPECT_TRUE(run.progress.empty());
        }
    }
}

TEST(Stepping, SecondsOverMoreThan68YearsEnd)
{
    // 365-day steps counted in seconds: the offset passes 2^31 at the 69th step.
    SunStudy run;
    // The interval is 31536000 seconds. 68 of them are 2144448000, still below 2^31 = 2147483648,
    // and 69 are 2175984000, so an offset held in 32 bits would turn negative there and the end
    // would not be reached.
    const RecordList records
        = run.Generate(DateTime(1900, 1, 1), DateTime(2000, 1, 1), 365 * 86400, TimeUnit::Seconds);
    // The range has 36524 days. Steps 0 to 100 fit, the last at 36500 days, which is 24 days
    // before the end: December 8.
    ASSERT_EQ(records.size(), 101u);
    EXPECT_EQ(Fields(records.back()->DateTimeUtc()), "1999-12-08 00:00:0");
    // The tolerance of 1e-4 days is 8.64 seconds, enough for the leap seconds that fall within a
    // single step.
    for (std::size_t i = 1; i < records.size(); ++i)
        EXPECT_NEAR(records[i]->DateTimeUtc().JulianDayNbr()
                        - records[i - 1]->DateTimeUtc().JulianDayNbr(),
                    365.0, 1e-4); // leap seconds after 1972
    const DateTimeUTC start(1900, 1, 1, 0, 0, 0.0);
    // 3000000000 seconds are 34722 days of 86400 seconds, with 19200 seconds left over. This calls
    // StepAt directly, with a count that does not fit a signed 32-bit integer.
    EXPECT_EQ(SteppingRecordGeneratorBase::StepAt(start, 3'000'000'000, TimeUnit::Seconds),
              start.AddDays(34722).AddSeconds(19200));
    // 40000000 hours are 1666666 days and 16 hours, the latter given as minutes. The count fits 32
    // bits, but the same span in seconds does not.
    EXPECT_EQ(SteppingRecordGeneratorBase::StepAt(start, 40'000'000, TimeUnit::Hours),
              start.AddDays(40'000'000 / 24).AddTime(16 * 60, 0));
}

TEST(Stepping, RefusesWhatWouldNeverEnd)
{
    // With an interval of zero the walk would stay at its start, and with a negative one it would
    // move away from the end. The smallest int is included because its sign cannot be turned
    // round.
    for (int interval : {0, -1, std::numeric_limits<int>::min()}) {
        SCOPED_TRACE(interval);
        SunStudy run;
        EXPECT_THAT(
            [&] {
                run.Generate(DateTime(2024, 1, 1), DateTime(2024, 2, 1), interval, TimeUnit::Days);
            },
            ThrowsMessage<ArgumentOutOfRangeError>(
                StrEq(QStringLiteral("The time step must be at least 1; the study's "
                                     "interval is %1.")
                          .arg(interval)
                          .toStdString())));
        // The interval is checked before the first position is asked for, so the stub has seen no
        // call.
        EXPECT_TRUE(run.ephemeris->Calls.empty());
    }
    SunStudy run;
    EXPECT_THAT(
        [&] {
            // Here the interval is valid, so the refusal can only come from the unit, which is
            // outside the enumeration.
            run.Generate(DateTime(2024, 1, 1), DateTime(2024, 2, 1), 1, static_cast<TimeUnit>(9));
        },
        ThrowsMessage<ArgumentOutOfRangeError>(StrEq("Unsupported time unit: 9")));
}

TEST(Stepping, ProgressRisesByWholePercentagesBelow100)
{
    SunStudy run;
    // Before 1972 whole UTC days are exact Julian days, so ten steps give round tenths.
    EXPECT_EQ(run.Generate(DateTime(1960, 1, 1), DateTime(1960, 1, 11), 1, TimeUnit::Days).size(),
              10u);
    // The first step stands at 0 percent, which is no rise and is not told. The last of the ten
    // stands at 90, so 100 does not come from the stepping.
    EXPECT_EQ(run.progress, std::vector<int>({10, 20, 30, 40, 50, 60, 70, 80, 90}));

    SunStudy hourly;
    hourly.Generate(DateTime(1960, 1, 1), DateTime(1960, 1, 11), 1, TimeUnit::Hours);
    // There are 240 hourly steps of about 0.42 percent, so no whole percentage is skipped, and
    // those that repeat one are not told. The last step is at 239/240, or 99.58 percent, cut to
    // 99.
    ASSERT_EQ(hourly.progress.size(), 99u);
    EXPECT_EQ(hourly.progress.front(), 1);
    EXPECT_EQ(hourly.progress.back(), 99);
}

TEST(Stepping, UpdateProgress)
{
    // Collects what the reporter is told, apart from what UpdateProgress returns, because the two
    // differ in several of the cases below.
    std::vector<int> told;
    const auto reporter = [&](int p) {
        told.push_back(p);
    };
    // The arguments are the amount done, the total, the percentage told last and the reporter. The
    // result is meant to be passed in as the last percentage of the next call.
    EXPECT_EQ(RecordGeneratorBase::UpdateProgress(5, 10, 0, reporter), 50);
    // 5.09 of 10 is 50.9 percent, cut to 50. That was told already, so the reporter stays silent.
    EXPECT_EQ(RecordGeneratorBase::UpdateProgress(5.09, 10, 50, reporter), 50);
    // An amount past the total is held at 100.
    EXPECT_EQ(RecordGeneratorBase::UpdateProgress(20, 10, 50, reporter), 100);
    // NaN comes back as 0, and the list checked next shows that this 0 is not told.
    EXPECT_EQ(RecordGeneratorBase::UpdateProgress(std::nan(""), 10, 7, reporter), 0);
    EXPECT_EQ(told, std::vector<int>({50, 100}));
    // A total of zero or below gives no percentage, so the last one is handed back unchanged. The
    // same happens without a reporter, though 5 of 10 would be 50.
    EXPECT_EQ(RecordGeneratorBase::UpdateProgress(5, 0, 7, reporter), 7);
    EXPECT_EQ(RecordGeneratorBase::UpdateProgress(5, -1, 7, reporter), 7);
    EXPECT_EQ(RecordGeneratorBase::UpdateProgress(5, 10, 7, nullptr), 7);
    EXPECT_EQ(told.size(), 2u);
}

TEST(Stepping, CancellationDiscardsTheRecordsAndTheNextRunStartsAfresh)
{
    auto ephemeris = std::make_shared<StubEphemeris>();
    const Location location = Utc();
    GeocentricEphemerisRecordGenerator generator(ephemeris, &location, DateTime(1960, 1, 1),
                                                 DateTime(1960, 1, 11));
    generator.SetBodies({B(SunNbr), B(MoonNbr)});
    std::stop_source stop;
    // Two bodies make two calls a step, so asking for a stop at five noted calls lands within the
    // third step. Its positions are completed, which makes six calls, and the stop takes effect
    // after that.
    ephemeris->OnPosition = [&](int, double) {
        if (ephemeris->Calls.size() == 5)
            stop.request_stop();
    };
    RecordList records;
    EXPECT_THROW(generator.GenerateRecords(1, TimeUnit::Days, records, nullptr, stop.get_token()),
                 OperationCanceledError);
    // The two steps completed before the stop are not handed over: a cancelled run leaves the
    // caller's list empty.
    EXPECT_TRUE(records.empty());
    EXPECT_EQ(ephemeris->Calls.size(), 6u); // the step under way is finished first

    // The hook would count on from the earlier calls, so it is removed before the same generator
    // runs again. The second run must cover the whole range, with ten texts a record for its two
    // bodies.
    ephemeris->OnPosition = nullptr;
    generator.GenerateRecords(1, TimeUnit::Days, records, nullptr, {});
    ASSERT_EQ(records.size(), 10u);
    EXPECT_EQ(records[0]->RecordMetrics().Count(), 10);
}

TEST(Stepping, StartIsRaisedToTheFirstSupportedMoment)
{
    auto ephemeris = std::make_shared<StubEphemeris>();
    const Location tokyo(QStringLiteral("Tokyo"), QStringLiteral("Asia/Tokyo"), 35.7, 139.7, 0);
    // Tokyo is more than three hours ahead of UTC, so 03:00 local time on the first day of year 1
    // falls in the year before in UTC. The constructor moves such a start up to the lower bound
    // instead of refusing it.
    GeocentricEphemerisRecordGenerator generator(ephemeris, &tokyo, DateTime(1, 1, 1, 3),
                                                 DateTime(1, 1, 3));
    EXPECT_EQ(generator.Start(), Qv::SwissEphemeris::DateBounds::Min());
}

TEST(Stepping, AbsentLocationOrZoneIsAClearError)
{
    auto ephemeris = std::make_shared<StubEphemeris>();
    // The constructor itself throws, so a generator without a location does not come into being
    // and no run has to check for it.
    EXPECT_THAT(
        [&] {
            GeocentricEphemerisRecordGenerator(ephemeris, nullptr, DateTime(2024, 1, 1),
                                               DateTime(2024, 1, 2));
        },
        ThrowsMessage<ArgumentNullError>(
            StrEq("The study has no location. Choose a location and try again.")));
    // The location exists but has no zone, which is a separate error: its message names the
    // location so that the user knows which one to edit.
    const Location noZone(QStringLiteral("Atlantis"), QString(), 0, 0, 0);
    EXPECT_THAT(
        [&] {
            GeocentricEphemerisRecordGenerator(ephemeris, &noZone, DateTime(2024, 1, 1),
                                               DateTime(2024, 1, 2));
        },
        ThrowsMessage<ArgumentNullError>(
            StrEq("The location 'Atlantis' has no time zone. Edit the location to give it one.")));
}

TEST(Stepping, EstimatedCountSizesListsWithinACap)
{
    auto ephemeris = std::make_shared<StubEphemeris>();
    const Location location = Utc();
    GeocentricEphemerisRecordGenerator century(ephemeris, &location, DateTime(1900, 1, 1),
                                               DateTime(2000, 1, 1));
    // The factor leaves a tenth of headroom: 36524 × 1.1 = 40176.4, cut to 40176.
    EXPECT_EQ(century.EstimateRecordCount(1, TimeUnit::Days), 40176); // 36524 days × 1.1
    // In seconds the range has 3155673600 steps even before the headroom, more than an int32 can
    // hold, so the estimate stops at the largest int32 instead of overflowing.
    EXPECT_EQ(century.EstimateRecordCount(1, TimeUnit::Seconds),
              std::numeric_limits<std::int32_t>::max());
    EXPECT_EQ(century.EstimateRecordCount(1, TimeUnit::Years), 109);
    // A single step of 100 years fills the range, yet the estimate is 16: that is its lower limit.
    // The backwards range below, which has no steps, gives the same 16.
    EXPECT_EQ(century.EstimateRecordCount(100, TimeUnit::Years), 16);
    // An unknown unit is estimated as if it were days. The estimate does not throw; refusing such
    // a unit is left to the run.
    EXPECT_EQ(century.EstimateRecordCount(1, static_cast<TimeUnit>(9)), 40176);
    GeocentricEphemerisRecordGenerator backwards(ephemeris, &location, DateTime(2000, 1, 1),
                                                 DateTime(1900, 1, 1));
    EXPECT_EQ(backwards.EstimateRecordCount(1, TimeUnit::Seconds), 16);

    // PresizedCount turns an estimate into the room to set aside: ordinary counts pass through,
    // huge ones are held at MaxPresizedCount and negative ones become 0, which avoids a huge size
    // when converting to the unsigned type.
    EXPECT_EQ(RecordGeneratorBase::PresizedCount(40176), 40176u);
    EXPECT_EQ(RecordGeneratorBase::PresizedCount(std::numeric_limits<std::int32_t>::max()),
              std::size_t(RecordGeneratorBase::MaxPresizedCount));
    EXPECT_EQ(RecordGeneratorBase::PresizedCount(-5), 0u);
}

TEST(Generators, ObserverAndOriginChecks)
{
    const Location location = Utc();
    auto topo = std::make_shared<StubEphemeris>(CoordinateOrigin::Topocentric);
    TopocentricEphemerisRecordGenerator topocentric(topo, &location, DateTime(1960, 1, 1),
                                                    DateTime(1960, 1, 2));
    RecordList records;
    topocentric.GenerateRecords(1, TimeUnit::Days, records, nullptr, {});
    // The range holds one daily step, and the observer's latitude is set once, from the location
    // given to the generator.
    EXPECT_EQ(topo->ObserverLatitudes, std::vector<double>({51.48}));
    EXPECT_EQ(records.at(0)->RecordTypeName(), "Topocentric Ephemeris");

    const char *message = "Heliocentric record generation requires an ephemeris constructed with "
                          "CoordinateOrigin.Heliocentric; the coordinate origin cannot be changed "
                          "after construction.";
    // This stub is built without naming an origin, which is not the heliocentric one, so both
    // heliocentric generators must refuse it.
    auto geo = std::make_shared<StubEphemeris>();
    HeliocentricEphemerisRecordGenerator helio(geo, &location, DateTime(1960, 1, 1),
                                               DateTime(1960, 1, 2));
    EXPECT_THAT([&] { helio.GenerateRecords(1, TimeUnit::Days, records, nullptr, {}); },
                ThrowsMessage<InvalidOperationError>(StrEq(message)));
    HeliocentricAspectEphemerisRecordGenerator helioAspects(geo, &location, DateTime(1960, 1, 1),
                                                            DateTime(1960, 1, 2));
    EXPECT_THAT([&] { helioAspects.GenerateRecords(1, TimeUnit::Days, records, nullptr, {}); },
                ThrowsMessage<InvalidOperationError>(StrEq(message)));
    // The origin is checked when the run starts and not in the constructor, but still before a
    // position is computed.
    EXPECT_TRUE(geo->Calls.empty());

    auto helioEphemeris = std::make_shared<StubEphemeris>(CoordinateOrigin::Heliocentric);
    HeliocentricEphemerisRecordGenerator fine(helioEphemeris, &location, DateTime(1960, 1, 1),
                                              DateTime(1960, 1, 2));
    RecordList helioRecords;
    fine.GenerateRecords(1, TimeUnit::Days, helioRecords, nullptr, {});
    EXPECT_EQ(helioRecords.at(0)->RecordTypeName(), "Heliocentric Ephemeris");
    // A heliocentric run does not set an observer on the ephemeris, although it too was given a
    // location.
    EXPECT_TRUE(helioEphemeris->ObserverLatitudes.empty());
}

TEST(Generators, OwnFactoryUsesTheGivenCulture)
{
    auto ephemeris = std::make_shared<StubEphemeris>();
    // The pair is the longitude at the start and the motion per day. 280.25 is 10.25 degrees past
    // the start of Capricorn at 270, hence 10 degrees 15 minutes, and the positive motion gives
    // the D.
    ephemeris->Motions[SunNbr] = {280.25, 0.5};
    const Location location = Utc();
    GeocentricEphemerisRecordGenerator generator(ephemeris, &location, DateTime(1960, 1, 1),
                                                 DateTime(1960, 1, 2));
    generator.SetBodies({B(SunNbr)});
    // The culture has to be set before the run, since the texts are formatted while the records
    // are built.
    generator.SetCulture(Qv::TestSupport::CommaCulture());
    RecordList records;
    generator.GenerateRecords(1, TimeUnit::Days, records, nullptr, {});
    EXPECT_EQ(records.at(0)->RecordMetrics().ToList(),
              QStringList({"280,25000", u"10\u00B0Cap15'D"_qs, "1,50000", "2,00000", "0,50000"}));
    // No factory was passed in, so the generator made its own. It can be read after the run and
    // has the five columns of the one body.
    ASSERT_TRUE(generator.RecordFactory());
    EXPECT_EQ(generator.RecordFactory()->RecordMetrics().size(), 5u);
}

TEST(BodyPairs, PairsRunFromTheFasterRankedBody)
{
    using Pairs = std::vector<std::pair<int, int>>;
    // Inner and outer bodies by number, the pairs expected from them, and the expected list of
    // distinct bodies in rank order.
    struct Case
    {
        std::vector<int> inner;
        std::vector<int> outer;
        Pairs pairs;
        std::vector<int> ordered;
    };
    // A pair is kept only if its inner body ranks before its outer one. In the first case
    // Moon-Sun, Moon-Mars and Sun-Mars stay and Sun-Sun goes. Sun with Moon gives no pair, as the
    // Moon ranks first, and the pair is not turned round. This also keeps Moon-Sun from appearing
    // twice when both lists hold both bodies.
    const Case cases[] = {
        {{MoonNbr, SunNbr},
         {SunNbr, MarsNbr},
         {{MoonNbr, SunNbr}, {MoonNbr, MarsNbr}, {SunNbr, MarsNbr}},
         {MoonNbr, SunNbr, MarsNbr}},
        {{SunNbr}, {MoonNbr}, {}, {MoonNbr, SunNbr}},
        {{SunNbr, MoonNbr}, {SunNbr, MoonNbr}, {{MoonNbr, SunNbr}}, {MoonNbr, SunNbr}},
        {{MarsNbr, MarsNbr}, {MoonNbr, MarsNbr}, {}, {MoonNbr, MarsNbr}},
        {{}, {SunNbr}, {}, {SunNbr}},
        // A body the set has no row for ranks 0: first in order, never a second body.
        {{MoonNbr, 99}, {99, SunNbr}, {{MoonNbr, SunNbr}, {99, SunNbr}}, {99, MoonNbr, SunNbr}},
    };
    // Number 99 is built by hand because the set has no such body to look up.
    const auto bodies = [](const std::vector<int> &numbers) {
        std::vector<Body> list;
        for (int n : numbers)
            list.push_back(
                n == 99 ? Body(99, "X", "X", Qv::SwissEphemeris::BodyType::Asteroid, true) : B(n));
        return list;
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.inner) + " x " + testing::PrintToString(c.outer));
        Pairs pairs;
        for (const auto &pair :
             BodyPairsFactory::GetValidBodyPairs(Geo(), bodies(c.inner), bodies(c.outer)))
            pairs.emplace_back(pair.First.Nbr(), pair.Second.Nbr());
        EXPECT_EQ(pairs, c.pairs);
        std::vector<int> ordered;
        // Bodies without a pair are still listed, and repeated ones are listed once: Mars twice
        // with Moon and Mars gives Moon, Mars.
        for (const Body &body : BodyPairsFactory::GetUniqueBodiesOrderedByAspectRank(
                 Geo(), bodies(c.inner), bodies(c.outer)))
            ordered.push_back(body.Nbr());
        EXPECT_EQ(ordered, c.ordered);
    }
}

TEST(AspectGenerators, RecordsHoldBodiesThenPairs)
{
    auto ephemeris = std::make_shared<StubEphemeris>();
    ephemeris->Motions[MoonNbr] = {10.0, 13.0};
    ephemeris->Motions[SunNbr] = {350.0, 1.0};
    ephemeris->Motions[MarsNbr] = {100.0, 0.5};
    const Location location = Utc();
    GeocentricAspectEphemerisRecordGenerator generator(ephemeris, &location, DateTime(1960, 1, 1),
                                                       DateTime(1960, 1, 3));
    // The inner bodies are given as Sun, Moon on purpose. The body columns are sorted by rank,
    // while the pairs follow the given order, so the two orders differ in the record.
    generator.SetInnerBodies({B(SunNbr), B(MoonNbr)});
    generator.SetOuterBodies({B(MarsNbr)});
    RecordList records;
    generator.GenerateRecords(1, TimeUnit::Days, records, nullptr, {});
    ASSERT_EQ(records.size(), 2u);
    const QStringList first = records[0]->RecordMetrics().ToList();
    ASSERT_EQ(first.size(), 3 * 5 + 2 * 3);
    // Ordered by aspect rank: Moon, Sun, Mars; pairs (Sun, Mars) then (Moon, Mars).
    EXPECT_EQ(first[0], "10.00000");
    EXPECT_EQ(first[5], "350.00000");
    // The cycle angle is the first longitude less the second, brought into a full turn: 350 - 100
    // = 250 for the Sun, and 10 - 100 = -90, so 270, for the Moon. The separation is the shorter
    // way round: 360 - 250 = 110 and 360 - 270 = 90.
    EXPECT_EQ(first.mid(15),
              QStringList({"250.00000", "Waning", "110.00000", "270.00000", "Waning", "90.00000"}));
    EXPECT_EQ(records[0]->RecordTypeName(), "Geocentric Aspect Ephemeris");
    // The second pair starts at 15 + 3 = 18. After one day the Moon is at 23 and Mars at 100.5, so
    // the angle is -77.5, or 282.5, and the separation 77.5.
    EXPECT_EQ(records[1]->RecordMetrics().ToList().mid(18, 3),
              QStringList({"282.50000", "Waning", "77.50000"}));
    ASSERT_TRUE(generator.RecordFactory());
    EXPECT_EQ(generator.RecordFactory()->RecordMetrics().at(15).Header(), "Sun/Mars Cycle Angle");
}

TEST(AspectGenerators, PhaseOfSettledCycleAngles)
{
    // PhaseOf names the phase of the angle as it is written to five decimals, so number and phase
    // in a record agree. 180.000001 is written as 180.00000 and is Full, while 180.00001 is
    // Waning. 359.99999999 settles to 360, wraps to 0 and is New.
    const std::pair<double, const char *> cases[] = {
        {359.99999999, "New"},   {0.0, "New"},          {180.0, "Full"},
        {179.999999996, "Full"}, {90.0, "Waxing"},      {270.0, "Waning"},
        {180.000001, "Full"},    {180.00001, "Waning"}, {std::nan(""), "Waxing"},
    };
    for (const auto &[angle, phase] : cases) {
        SCOPED_TRACE(angle);
        EXPECT_EQ(Base::AspectRecordGeneratorBase::PhaseOf(angle), phase);
    }
}

TEST(Generators, BodiesTheOriginDoesNotOfferAreRefusedBeforeTheRun)
{
    using Qv::Platform::ArgumentError;
    const Location location = Utc();
    // The Earth is taken from the heliocentric set, so it is a proper body that just does not
    // belong to a study seen from the Earth.
    const Body earth = Qv::SwissEphemeris::HelioEphemerisBodies().GetBody(14);
    const Body obliquity(-1, "Obliquity", "Obl", Qv::SwissEphemeris::BodyType::Planet, false);
    // Builds the full expected message, so the tests also pin down the name, number and origin
    // shown to the user.
    const auto refusal = [](const char *name, int nbr, const char *origin) {
        return QStringLiteral("The body '%1' (number %2) is not offered for a %3 study; remove "
                              "it from the study.")
            .arg(QLatin1String(name))
            .arg(nbr)
            .arg(QLatin1String(origin));
    };
    struct Case
    {
        const char *name;
        CoordinateOrigin origin;
        // The run takes the ephemeris as its argument so that the loop can make a fresh stub with
        // the case's origin and look at its calls afterwards.
        std::function<void(std::shared_ptr<StubEphemeris>)> run;
        QString message;
    };
    const auto start = DateTime(1960, 1, 1);
    const auto end = DateTime(1960, 1, 3);
    // The lambdas hold the location and the dates by reference. That works because Await waits for
    // the run to end, and it also brings an error from the run back to this thread. In the aspect
    // case the Earth is accepted as an inner body, and only the Sun among the outer ones is
    // refused.
    const Case cases[] = {
        {"Earth seen from the Earth", CoordinateOrigin::Geocentric,
         [&](auto ephemeris) {
             auto g = std::make_shared<GeocentricEphemerisRecordGenerator>(ephemeris, &location,
                                                                           start, end);
             g->SetBodies({B(SunNbr), earth});
             Await(g->GenerateAsync(1, TimeUnit::Days, nullptr, {}));
         },
         refusal("Earth", 14, "geocentric")},
        {"the obliquity as a body", CoordinateOrigin::Topocentric,
         [&](auto ephemeris) {
             auto g = std::make_shared<TopocentricEphemerisRecordGenerator>(ephemeris, &location,
                                                                            start, end);
             g->SetBodies({obliquity});
             Await(g->GenerateAsync(1, TimeUnit::Days, nullptr, {}));
         },
         refusal("Obliquity", -1, "topocentric")},
        {"the Sun seen from the Sun", CoordinateOrigin::Heliocentric,
         [&](auto ephemeris) {
             auto g = std::make_shared<HeliocentricAspectEphemerisRecordGenerator>(
                 ephemeris, &location, start, end);
             g->SetInnerBodies({earth});
             g->SetOuterBodies({B(SunNbr)});
             Await(g->GenerateAsync(1, TimeUnit::Days, nullptr, {}));
         },
         refusal("Sun", 0, "heliocentric")},
        {"a series of the Earth", CoordinateOrigin::Geocentric,
         [&](auto ephemeris) {
             auto g = std::make_shared<GraphicEphemerisSeriesGenerator>(
                 ephemeris, &location, start, end, CoordinateOrigin::Geocentric);
             Await(g->GetSeriesAsync({B(MoonNbr), earth}, 1, TimeUnit::Days, nullptr, {}));
         },
         refusal("Earth", 14, "geocentric")},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        auto ephemeris = std::make_shared<StubEphemeris>(c.origin);
        EXPECT_THAT([&] { c.run(ephemeris); },
                    ThrowsMessage<ArgumentError>(StrEq(c.message.toStdString())));
        EXPECT_TRUE(ephemeris->Calls.empty());
    }

    // On the calling thread too.
    auto ephemeris = std::make_shared<StubEphemeris>();
    // GenerateRecords works on the calling thread without a future, so the same check is tried on
    // that route as well.
    GeocentricEphemerisRecordGenerator generator(ephemeris, &location, start, end);
    generator.SetBodies({earth});
    RecordList records;
    EXPECT_THROW(generator.GenerateRecords(1, TimeUnit::Days, records, nullptr, {}), ArgumentError);
    EXPECT_TRUE(ephemeris->Calls.empty());
}

TEST(Generators, RunsThatWouldOutgrowMemoryAreRefusedBeforeTheRun)
{
    const Location location = Utc();
    std::vector<Body> eleven;
    for (int n : {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 11})
        eleven.push_back(B(n));
    auto ephemeris = std::make_shared<StubEphemeris>();
    // Should a run start after all, it ends at its first position instead of filling memory.
    ephemeris->OnPosition = [](int, double) {
        throw Qv::Platform::InvalidOperationError(QStringLiteral("the run was not refused"));
    };

    // A century in seconds needs terabytes: beyond half of any machine's memory.
    auto century = std::make_shared<GeocentricEphemerisRecordGenerator>(
        ephemeris, &location, DateTime(1900, 1, 1), DateTime(2000, 1, 1));
    century->SetBodies(eleven);
    // 36524 days of 86400 seconds are 3155673600 steps, and 3.9 TB over them is about 1.2 kB a
    // step for eleven bodies. Only the start of the message is compared, because the rest depends
    // on the memory of the machine.
    EXPECT_THAT([&] { Await(century->GenerateAsync(1, TimeUnit::Seconds, nullptr, {})); },
                ThrowsMessage<ArgumentOutOfRangeError>(
                    testing::StartsWith("The study would compute about 3155673600 steps, which "
                                        "need about 3.9 TB of memory; this computer can spare")));
    EXPECT_TRUE(ephemeris->Calls.empty());

    // Ten days of eleven bodies: 10 records, 10 series samples.
    RecordGeneratorBase::SetMemoryLimitForTesting(1000);
    auto days = std::make_shared<GeocentricEphemerisRecordGenerator>(
        ephemeris, &location, DateTime(1960, 1, 1), DateTime(1960, 1, 11));
    days->SetBodies(eleven);
    EXPECT_THROW(Await(days->GenerateAsync(1, TimeUnit::Days, nullptr, {})),
                 ArgumentOutOfRangeError);
    auto series = std::make_shared<GraphicEphemerisSeriesGenerator>(
        ephemeris, &location, DateTime(1960, 1, 1), DateTime(1960, 1, 11),
        CoordinateOrigin::Geocentric);
    EXPECT_THAT([&] { Await(series->GetSeriesAsync(eleven, 1, TimeUnit::Days, nullptr, {})); },
                ThrowsMessage<ArgumentOutOfRangeError>(testing::StartsWith(
                    "The study would compute about 10 steps, which need about 3.5 kB of memory")));
    EXPECT_TRUE(ephemeris->Calls.empty());

    // 4000 bytes are enough for the 3.5 kB of the same series, so the generator that was refused
    // above must now run. The hook has to go first, as it would throw at the first position.
    RecordGeneratorBase::SetMemoryLimitForTesting(4000);
    ephemeris->OnPosition = nullptr;
    EXPECT_EQ(
        Await(series->GetSeriesAsync(eleven, 1, TimeUnit::Days, nullptr, {}))->JulianDays().size(),
        10u);
    // Takes the limit away again; left in place, it would apply to the tests that run after this
    // one in the same process.
    RecordGeneratorBase::SetMemoryLimitForTesting(std::nullopt);
}
