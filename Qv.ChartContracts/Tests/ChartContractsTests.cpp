/*
 * Checks the joining of body lists, the defaults of a chart source, and the equality, hash and
 * text of the two parameter types. Table-driven tests run named cases through one loop, and the
 * trace puts the case name into a failure message. Where identity matters, helpers build a new
 * object on each call, so a test decides whether two values share an object or only hold the same
 * data.
 */
#include <Qv.ChartContracts/ChartSourceBodies.h>
#include <Qv.ChartContracts/IMundaneChartSource.h>
#include <Qv.ChartContracts/MundaneChartParams.h>
#include <Qv.ChartContracts/TransitChartParams.h>

#include <gmock/gmock.h>

#include <functional>
#include <memory>

namespace {

using namespace Qv::ChartContracts;
using Qv::Platform::DateTime;
using Qv::Platform::DateTimeKind;
using Qv::SwissEphemeris::Body;
using Qv::SwissEphemeris::BodyType;
using Qv::SwissEphemeris::CoordinateOrigin;
using Qv::SwissEphemeris::DateTimeUTC;
using Qv::SwissEphemeris::Location;
using Qv::SwissEphemeris::NatalRecord;
using Qv::SwissEphemeris::ReferencePlane;
using Qv::SwissEphemeris::ZodiacSystem;

// The numbers 0, 1 and 4 of these three bodies are what the expected lists below refer to.
const Body Sun(0, QStringLiteral("Sun"), QStringLiteral("Sun"), BodyType::Planet, false);
const Body Moon(1, QStringLiteral("Moon"), QStringLiteral("Moo"), BodyType::Planet, false);
const Body Mars(4, QStringLiteral("Mars"), QStringLiteral("Mar"), BodyType::Planet, true);

// Reduces bodies to their numbers, so that a failed comparison prints readable integers and does
// not depend on how Body compares.
std::vector<int> Numbers(const std::vector<Body> &bodies)
{
    std::vector<int> numbers;
    for (const Body &body : bodies)
        numbers.push_back(body.Nbr());
    return numbers;
}

TEST(ChartSourceBodies, UnionKeepsTheFirstPlaceOfEachBody)
{
    const std::vector<Body> empty;
    struct Case
    {
        const char *Name;
        std::vector<std::vector<Body>> Sources;
        std::vector<int> Expected;
    };
    // In the second case the numbers 1, 0, 1 become 1, 0: the order is that of first appearance,
    // not ascending. The last case shows that an empty source neither stops the walk nor leaves a
    // gap.
    const std::vector<Case> cases = {
        {"two sources sharing a body", {{Sun, Moon}, {Moon, Mars}}, {0, 1, 4}},
        {"a repeat inside one source", {{Moon, Sun, Moon}}, {1, 0}},
        {"no sources", {}, {}},
        {"empty sources only", {empty, empty}, {}},
        {"an empty source between others", {{Mars}, empty, {Sun, Mars}}, {4, 0}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.Name);
        // The nested vector converts to a span, so the table exercises the overload that takes a
        // span of vectors.
        EXPECT_EQ(Numbers(ChartSourceBodies::Union(c.Sources)), c.Expected);
    }
    const std::vector<Body> inner{Sun, Moon};
    const std::vector<Body> outer{Moon, Mars};
    // A braced list of vectors picks the initializer_list overload instead, which needs its own
    // check.
    EXPECT_EQ(Numbers(ChartSourceBodies::Union({inner, outer})), (std::vector<int>{0, 1, 4}));
    // Empty braces also resolve to the initializer_list overload and must give an empty result.
    EXPECT_TRUE(ChartSourceBodies::Union({}).empty());
}

TEST(ChartSourceBodies, TheFirstOccurrenceIsTheOneKept)
{
    // Has the number of Moon but another name, so the result can show which of the two objects was
    // kept.
    const Body luna(1, QStringLiteral("Luna"), QStringLiteral("Lun"), BodyType::Planet, false);
    const std::vector<Body> first{Moon};
    const std::vector<Body> second{luna};
    const auto result = ChartSourceBodies::Union({first, second});
    ASSERT_EQ(result.size(), 1u);
    // The numbers alone could not tell the two apart; the name proves that the later body did not
    // overwrite the earlier one.
    EXPECT_EQ(result[0].Name(), QStringLiteral("Moon"));
}

// Overrides just the pure virtual method, which leaves the base class defaults in force for the
// rest. The null location is allowed because the parameters merely store the pointer.
class ParamsOnlySource final : public IMundaneChartSource
{
public:
    MundaneChartParams GetChartParams(const DateTime &localDateTime) const override
    {
        return MundaneChartParams(localDateTime, nullptr, ZodiacSystem::Sidereal,
                                  CoordinateOrigin::Topocentric, ReferencePlane::Equatorial);
    }
};

TEST(IMundaneChartSource, ASourceWithOnlyParamsOffersEmptyListsAndNoParallelChoice)
{
    const ParamsOnlySource source;
    EXPECT_TRUE(source.GetChartBodies().empty());
    EXPECT_TRUE(source.GetChartAspectAngles().empty());
    EXPECT_FALSE(source.GetChartParallelAspectDisplay().has_value());
    EXPECT_EQ(source.GetChartParams(DateTime(2024, 3, 5, 13, 30)).LocalDateTime(),
              DateTime(2024, 3, 5, 13, 30));
}

TEST(MundaneChartParams, ANewValueHoldsTheMinimumAndNothingElse)
{
    const MundaneChartParams params;
    // The minimum is checked through the raw ticks, so this does not rest on date-time equality.
    EXPECT_EQ(params.LocalDateTime().Ticks(), DateTime::MinTicks);
    EXPECT_FALSE(params.DateTimeUtc().has_value());
    EXPECT_EQ(params.Location(), nullptr);
    EXPECT_EQ(params.ZodiacSystem(), ZodiacSystem::Tropical);
    EXPECT_EQ(params.CoordinateOrigin(), CoordinateOrigin::Geocentric);
    EXPECT_EQ(params.ReferencePlane(), ReferencePlane::Ecliptic);
}

// Returns a new object on each call, so two results hold the same data but never compare equal as
// pointers while both are alive.
std::shared_ptr<const Location> Greenwich()
{
    return std::make_shared<const Location>(QStringLiteral("Greenwich"),
                                            QStringLiteral("Europe/London"), 51.4769, 0.0, 154.0);
}

TEST(MundaneChartParams, EqualityComparesTheLocationAsAnObjectAndTheMomentByPresence)
{
    const auto place = Greenwich();
    const DateTime local(2024, 3, 5, 13, 30);
    const DateTimeUTC moment(2024, 3, 5, 13, 30, 0);
    // Every case below is measured against this value, which has all members set, the optional
    // moment included.
    const MundaneChartParams base(local, place, ZodiacSystem::Tropical,
                                  CoordinateOrigin::Geocentric, ReferencePlane::Ecliptic, moment);
    struct Case
    {
        const char *Name;
        MundaneChartParams Other;
        bool Equal;
    };
    // Each case departs from the base in one respect. A changed kind keeps the ticks and stays
    // equal, whereas AddTicks(1), the smallest step, already makes the values differ. The second
    // call of Greenwich gives equal data in another object, hence false.
    const std::vector<Case> cases = {
        {"the same members", base.WithDateTimeUtc(DateTimeUTC(2024, 3, 5, 13, 30, 0)), true},
        {"the wall clock of another kind",
         MundaneChartParams(local.WithKind(DateTimeKind::Utc), place, ZodiacSystem::Tropical,
                            CoordinateOrigin::Geocentric, ReferencePlane::Ecliptic, moment),
         true},
        {"no Universal Time moment", base.WithDateTimeUtc(std::nullopt), false},
        {"another Universal Time moment", base.WithDateTimeUtc(DateTimeUTC(2024, 3, 5, 13, 31, 0)),
         false},
        {"a location with the same data",
         MundaneChartParams(local, Greenwich(), ZodiacSystem::Tropical,
                            CoordinateOrigin::Geocentric, ReferencePlane::Ecliptic, moment),
         false},
        {"another wall clock",
         MundaneChartParams(local.AddTicks(1), place, ZodiacSystem::Tropical,
                            CoordinateOrigin::Geocentric, ReferencePlane::Ecliptic, moment),
         false},
        {"another zodiac",
         MundaneChartParams(local, place, ZodiacSystem::Sidereal, CoordinateOrigin::Geocentric,
                            ReferencePlane::Ecliptic, moment),
         false},
        {"another origin",
         MundaneChartParams(local, place, ZodiacSystem::Tropical, CoordinateOrigin::Heliocentric,
                            ReferencePlane::Ecliptic, moment),
         false},
        {"another plane",
         MundaneChartParams(local, place, ZodiacSystem::Tropical, CoordinateOrigin::Geocentric,
                            ReferencePlane::Equatorial, moment),
         false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.Name);
        EXPECT_EQ(base == c.Other, c.Equal);
        // Hashes are compared for equal values only, because unequal values may collide. The
        // non-zero seed also takes the seed's path through HashMoment.
        if (c.Equal) {
            EXPECT_EQ(qHash(base, 7), qHash(c.Other, 7));
        }
    }
}

TEST(MundaneChartParams, WithDateTimeUtcReplacesOnlyThatMember)
{
    const auto place = Greenwich();
    // Starts without a Universal Time moment and with non-default enumerations, so a member lost
    // in copying would show.
    const MundaneChartParams params(DateTime(2024, 3, 5, 13, 30), place, ZodiacSystem::Sidereal,
                                    CoordinateOrigin::Topocentric, ReferencePlane::Equatorial);
    const MundaneChartParams copy = params.WithDateTimeUtc(DateTimeUTC(2024, 3, 5, 13, 30, 0));
    ASSERT_TRUE(copy.DateTimeUtc().has_value());
    // Taking the moment away again must lead back to the original, which proves that the other
    // members, the location object included, came through unchanged.
    EXPECT_EQ(copy.WithDateTimeUtc(std::nullopt), params);
}

TEST(MundaneChartParams, TheTextFormListsTheMembersInDeclarationOrder)
{
    const MundaneChartParams params(DateTime(2024, 3, 5, 13, 30), Greenwich(),
                                    ZodiacSystem::Sidereal, CoordinateOrigin::Topocentric,
                                    ReferencePlane::Equatorial, DateTimeUTC(2024, 3, 5, 13, 30, 0));
    // The three enumerations read 1 because the text holds their numbers: Sidereal, Topocentric
    // and Equatorial are each 1.
    EXPECT_EQ(params.ToString(),
              QStringLiteral("MundaneChartParams { LocalDateTime = 2024-03-05T13:30:00, "
                             "DateTimeUtc = 2024-03-05T13:30:00.000, Location = Greenwich, "
                             "ZodiacSystem = 1, CoordinateOrigin = 1, ReferencePlane = 1 }"));
}

TEST(TransitChartParams, EqualityComparesTheNatalRecordAsAnObject)
{
    const auto place = Greenwich();
    // Builds a separate record with the same data on each call; the test stores one result to
    // share and calls it again for a distinct one.
    auto natal = [] {
        return std::make_shared<const NatalRecord>(
            QStringLiteral("Ada"), DateTime(1815, 12, 10, 13, 0), QStringLiteral("Europe/London"),
            QStringLiteral("London"), 51.5, -0.12, 30.0);
    };
    const auto record = natal();
    // Holds the moment, place and enumerations fixed, so the record and the natal date-time alone
    // can cause a difference.
    auto make = [&](std::shared_ptr<const NatalRecord> r, DateTime natalDateTime) {
        return TransitChartParams(DateTime(2024, 3, 5, 13, 30), place, ZodiacSystem::Tropical,
                                  CoordinateOrigin::Geocentric, ReferencePlane::Ecliptic,
                                  std::move(r), natalDateTime);
    };
    const TransitChartParams base = make(record, DateTime(1815, 12, 10, 13, 0));
    EXPECT_EQ(base, make(record, DateTime(1815, 12, 10, 13, 0)));
    EXPECT_EQ(qHash(base), qHash(make(record, DateTime(1815, 12, 10, 13, 0))));
    // The same natal data in a new object is unequal, as the record is compared by pointer.
    EXPECT_NE(base, make(natal(), DateTime(1815, 12, 10, 13, 0)));
    // Here the record is shared and the natal time is one minute later, so the difference comes
    // from the separate date-time member.
    EXPECT_NE(base, make(record, DateTime(1815, 12, 10, 13, 1)));
}

} // namespace
