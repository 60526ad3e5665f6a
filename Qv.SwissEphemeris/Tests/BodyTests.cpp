/*
 * Checks the small value types behind a body and a place: identity, type lookup, JSON form, motion
 * state, text and ordering. The lookup table in BodyTypeResolver runs through several tests,
 * because reading a Body from JSON takes the type and the retrograde flag from its number and uses
 * the stored type only for numbers the table does not know. As with positions, the JSON tests send
 * complete texts through both Read and Parse and cut-off texts through Parse alone. Each test
 * builds its own objects and shares no state with the others.
 */
#include <Qv.Platform/Exceptions.h>
#include <Qv.Platform/JsonReader.h>
#include <Qv.SwissEphemeris/Body.h>
#include <Qv.SwissEphemeris/BodyPlaneValues.h>
#include <Qv.SwissEphemeris/BodyPosition.h>
#include <Qv.SwissEphemeris/BodyTypeResolver.h>
#include <Qv.SwissEphemeris/JsonConverters/BodyJsonConverter.h>
#include <Qv.SwissEphemeris/Location.h>
#include <Qv.TestSupport/QtPrinters.h>

#include <QHash>
#include <QSet>

#include <gmock/gmock.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>
#include <vector>

using namespace Qv::SwissEphemeris;
using JsonConverters::BodyJsonConverter;
using Qv::Platform::ArgumentNullError;
using Qv::Platform::JsonError;
namespace Json = Qv::Platform::Json;

TEST(Body, EqualityAndHashFollowTheNumberOnly)
{
    // The first two bodies share only the number and differ in every other value; the third
    // differs from the first in the number alone.
    const Body a(2, QStringLiteral("Mercury"), QStringLiteral("Mer"), BodyType::Planet, true);
    const Body b(2, QStringLiteral("Hermes"), QString(), BodyType::Asteroid, false);
    const Body c(3, QStringLiteral("Mercury"), QStringLiteral("Mer"), BodyType::Planet, true);
    EXPECT_EQ(a, b);
    EXPECT_NE(a, c);
    // Equal bodies must hash alike, or a hash set could keep both. The set below therefore holds
    // two entries: one for number 2 and one for number 3.
    EXPECT_EQ(qHash(a), qHash(b));
    EXPECT_EQ(std::hash<Body>()(a), std::hash<Body>()(b));
    QSet<Body> set{a, b, c};
    EXPECT_EQ(set.size(), 2);
}

TEST(BodyTypeResolver, MapsEveryKnownNumberAndFallsBackOtherwise)
{
    struct Case
    {
        int nbr;
        BodyType type; // with fallback Undefined
        bool retrograde;
    };
    // The rows sit on the edges of the number ranges, such as 20 and 21, 39 and 40, 47 and 48,
    // 1003 and 1004. Unknown numbers return the fallback and never count as retrograde. The type
    // alone does not settle the flag: 0, 1 and 2 are all planets, but only 2 goes retrograde.
    const Case cases[] = {
        {0, BodyType::Planet, false},          {1, BodyType::Planet, false},
        {2, BodyType::Planet, true},           {9, BodyType::Planet, true},
        {10, BodyType::MeanLunarAxis, false},  {11, BodyType::LunarAxis, false},
        {12, BodyType::MeanLunarAxis, false},  {13, BodyType::LunarAxis, false},
        {14, BodyType::Planet, false},         {15, BodyType::Centaur, true},
        {16, BodyType::Centaur, true},         {17, BodyType::Asteroid, true},
        {20, BodyType::Asteroid, true},        {21, BodyType::Undefined, false},
        {39, BodyType::Undefined, false},      {40, BodyType::Uranian, true},
        {47, BodyType::Uranian, true},         {48, BodyType::Undefined, false},
        {55, BodyType::Barycenter, true},      {999, BodyType::Undefined, false},
        {1000, BodyType::DiurnalAngle, false}, {1003, BodyType::DiurnalAngle, false},
        {1004, BodyType::Undefined, false},    {-1, BodyType::Undefined, false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.nbr);
        EXPECT_EQ(BodyTypeResolver::Resolve(c.nbr, BodyType::Undefined), c.type);
        EXPECT_EQ(BodyTypeResolver::GoesRetrograde(c.nbr), c.retrograde);
    }
}

TEST(BodyJsonConverter, WritesTheFourMembersInOrder)
{
    const Body body(1001, QStringLiteral("Medium Coeli"), QStringLiteral("MC"),
                    BodyType::DiurnalAngle, false);
    // The type is stored as its enum number, here 0 and below 5, so renumbering BodyType would
    // change the meaning of saved files. The retrograde flag is not written at all.
    EXPECT_EQ(BodyJsonConverter::Write(body).dump(),
              R"({"Nbr":1001,"Name":"Medium Coeli","ShortName":"MC","BodyType":0})");
    const Body unnamed(99, QString(), QString(), BodyType::Asteroid, false);
    // Null strings are written as JSON null, not left out and not turned into empty text.
    EXPECT_EQ(BodyJsonConverter::Write(unnamed).dump(),
              R"({"Nbr":99,"Name":null,"ShortName":null,"BodyType":5})");
}

TEST(BodyJsonConverter, ReadsBodiesTheTableDecides)
{
    struct Case
    {
        const char *json;
        int nbr;
        const char *name; // nullptr: a null name
        const char *shortName;
        BodyType type;
        bool retrograde;
    };
    // An absent number reads as 0, which the table knows as a planet. That is why the last row
    // ends as a Planet in spite of its stored type 7: "nbr" is skipped, the number stays 0 and the
    // table overrides the 7.
    const Case cases[] = {
        // The table wins over the stored type.
        {R"({"Nbr":11,"Name":"North Node","ShortName":"NN","BodyType":8})", 11, "North Node", "NN",
         BodyType::LunarAxis, false},
        // An unknown number keeps the stored type; absent names read as empty text.
        {R"({"Nbr":99,"BodyType":5})", 99, "", "", BodyType::Asteroid, false},
        // Members in any order, extra members skipped, null names kept as null.
        {R"({"Extra":[1,{"a":2}],"BodyType":1,"Name":null,"Nbr":3,"ShortName":"Ven"})", 3, nullptr,
         "Ven", BodyType::Planet, true},
        {R"({})", 0, "", "", BodyType::Planet, false},
        // Names are compared exactly: "nbr" is an unknown member.
        {R"({"nbr":5,"BodyType":7})", 0, "", "", BodyType::Planet, false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.json);
        for (const Body &body : {BodyJsonConverter::Read(Json::Parse(std::string_view(c.json))),
                                 BodyJsonConverter::Parse(c.json)}) {
            EXPECT_EQ(body.Nbr(), c.nbr);
            if (c.name) {
                // A null and an empty QString compare equal, so isNull is the only way to tell an
                // absent name, read as empty, from one stored as null.
                EXPECT_FALSE(body.Name().isNull());
                EXPECT_EQ(body.Name(), QString::fromUtf8(c.name));
            } else {
                EXPECT_TRUE(body.Name().isNull());
            }
            EXPECT_EQ(body.ShortName(), QString::fromUtf8(c.shortName));
            EXPECT_EQ(body.BodyType(), c.type);
            EXPECT_EQ(body.GoesRetrograde(), c.retrograde);
        }
    }
}

TEST(BodyJsonConverter, RoundTripsAndRefusesMalformedMembers)
{
    // Number 42 lies in the Uranian range, so the retrograde flag checked after the round trip
    // comes from the table and not from the JSON.
    const Body body(42, QStringLiteral("Zeus"), QStringLiteral("Zeu"), BodyType::Uranian, true);
    const Body back = BodyJsonConverter::Read(BodyJsonConverter::Write(body));
    EXPECT_EQ(back.Nbr(), 42);
    EXPECT_EQ(back.Name(), QStringLiteral("Zeus"));
    EXPECT_EQ(back.ShortName(), QStringLiteral("Zeu"));
    EXPECT_EQ(back.BodyType(), BodyType::Uranian);
    EXPECT_TRUE(back.GoesRetrograde());

    // All of these are valid JSON, so in the first check below the error comes from Read and not
    // from Json::Parse. 2147483648 is 2^31, one more than a signed 32-bit number can hold.
    for (const char *json : {R"(null)", R"([])", R"({"Nbr":1.5})", R"({"Nbr":"2"})",
                             R"({"Nbr":2147483648})", R"({"BodyType":true})", R"({"Name":3})"}) {
        SCOPED_TRACE(json);
        EXPECT_THROW(BodyJsonConverter::Read(Json::Parse(std::string_view(json))), JsonError);
        EXPECT_THROW(BodyJsonConverter::Parse(json), JsonError);
    }
}

TEST(BodyJsonConverter, ParsingNamesAnUnknownMemberWhoseValueIsCutOff)
{
    // The error names the outermost unknown member, Extra, although the text breaks off two levels
    // deeper.
    EXPECT_THAT([] { BodyJsonConverter::Parse(R"({"Nbr":3,"Extra":[1,{"a":)"); },
                testing::ThrowsMessage<JsonError>(
                    testing::StrEq("The unknown Body member \"Extra\" has an incomplete value.")));
    // Cut off inside a member it reads, or before any member: the parser's own account.
    for (const char *json : {R"({"Nbr":3,"Name":"Ven)", R"({"Nbr":)", R"({)"}) {
        SCOPED_TRACE(json);
        EXPECT_THAT([&] { BodyJsonConverter::Parse(json); },
                    testing::ThrowsMessage<JsonError>(
                        testing::Not(testing::HasSubstr("has an incomplete value"))));
    }
}

TEST(BodyPosition, MotionComesFromTheStoredStateElseTheSpeed)
{
    // The speeds lie just on either side of the stationary limit of 5e-5 degrees a day.
    EXPECT_EQ(BodyPosition(4, 0, 0, 1, 0.00004, 0, 0).Motion(), MotionState::Stationary);
    EXPECT_EQ(BodyPosition(4, 0, 0, 1, 0.00006, 0, 0).Motion(), MotionState::Direct);
    EXPECT_EQ(BodyPosition(4, 0, 0, 1, -0.00006, 0, 0).Motion(), MotionState::Retrograde);
    // A stored state wins even against a clear speed: +0.5 alone would be Direct.
    EXPECT_EQ(BodyPosition(4, 0, 0, 1, 0.5, 0, 0, MotionState::Retrograde).Motion(),
              MotionState::Retrograde);
    // WithStation replaces the speed and stores the state, and the longitude is kept. By its speed
    // of -0.002 alone the result would be Retrograde, so Stationary can only come from the stored
    // state.
    const BodyPosition refined
        = BodyPosition(4, 10, 1, 1, 0.00001, 0, 0).WithStation(-0.002, MotionState::Stationary);
    EXPECT_EQ(refined.LongitudeSpeed(), -0.002);
    EXPECT_EQ(refined.Motion(), MotionState::Stationary);
    EXPECT_EQ(refined.Longitude(), 10);
}

TEST(BodyPlaneValues, ValueEqualityWithNaNAndText)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // Plain double comparison would call these two unequal, since NaN differs even from itself;
    // value equality has to treat NaN as matching NaN.
    EXPECT_EQ(BodyPlaneValues(nan, 1), BodyPlaneValues(nan, 1));
    // The same two numbers in swapped places are different values.
    EXPECT_NE(BodyPlaneValues(0, 1), BodyPlaneValues(1, 0));
    EXPECT_EQ(BodyPlaneValues(-23.507, 0.001).ToString(),
              QStringLiteral("BodyPlaneValues { Equatorial = -23.507, Ecliptic = 0.001 }"));
}

TEST(Location, SortsByOrdinalNameAndRefusesNoOther)
{
    std::vector<std::shared_ptr<Location>> locations;
    for (const char *name : {"beta", "alpha", "Alpha"})
        locations.push_back(
            std::make_shared<Location>(QString::fromUtf8(name), QStringLiteral("UTC"), 0, 0, 0));
    // Ordinal order compares character codes, so the capital A (65) comes before the small a (97).
    // This gives a fixed order that does not depend on the user's language.
    std::sort(locations.begin(), locations.end(),
              [](const auto &a, const auto &b) { return a->CompareTo(b.get()) < 0; });
    QStringList names;
    for (const auto &l : locations)
        names << l->Name();
    EXPECT_EQ(names, (QStringList{"Alpha", "alpha", "beta"}));

    // A try block is used instead of EXPECT_THROW because the parameter name inside the error is
    // checked too; FAIL reports the case where nothing was thrown.
    try {
        locations.front()->CompareTo(nullptr);
        FAIL() << "expected ArgumentNullError";
    } catch (const ArgumentNullError &e) {
        EXPECT_EQ(e.ParamName(), QStringLiteral("other"));
    }
}

TEST(Location, CopyIsASeparateObjectWithTheSameValues)
{
    Location original(QStringLiteral("New York, NY"), QStringLiteral("America/New_York"), 40.71278,
                      -74.00597, 33);
    Location copy(original);
    // Changing the copy must leave the original's name alone, while the values that were not
    // touched must still match those given to the original.
    copy.SetName(QStringLiteral("Elsewhere"));
    EXPECT_EQ(original.Name(), QStringLiteral("New York, NY"));
    EXPECT_EQ(copy.TimeZoneId(), QStringLiteral("America/New_York"));
    EXPECT_EQ(copy.Latitude(), 40.71278);
    EXPECT_EQ(copy.Longitude(), -74.00597);
    EXPECT_EQ(copy.Height(), 33);
}
