/*
 * Tests how the record factories turn bodies, positions and aspects into column headers and texts,
 * and how records keep those texts. In the factory tests SetupMetrics fixes the columns,
 * BuildRecord writes five texts a body followed by three a pair, and both must keep the same
 * order. The later tests cover type names, column identifiers and the stored values, including
 * values made on a thread that has since ended. The last two read the process-wide count of block
 * memory before and after letting records or values go.
 */
#include <Qv.TestSupport/TestCultures.h>

#include <Qv.Platform/MemoryBlock.h>
#include <Qv.RecordGenerators/Factories/AspectEphemerisRecordFactory.h>
#include <Qv.RecordGenerators/Factories/EphemerisRecordFactory.h>
#include <Qv.RecordGenerators/Records/RecordColumnIds.h>
#include <Qv.SwissEphemeris/EphemerisBodies.h>

#include <QStringList>

#include <gmock/gmock.h>

#include <cmath>
#include <limits>
#include <thread>

using namespace Qv::RecordGenerators::Factories;
using namespace Qv::RecordGenerators::Records;
using Qv::Platform::Culture;
using Qv::SwissEphemeris::Body;
using Qv::SwissEphemeris::BodyPosition;
using Qv::SwissEphemeris::DateTimeUTC;
using Qv::SwissEphemeris::GeoEphemerisBodies;
using Qv::SwissEphemeris::ReferencePlane;
using Qv::TestSupport::CommaCulture;

namespace {

// The set is built on the first call and lives until the program ends, so the returned reference
// stays valid.
const GeoEphemerisBodies &Geo()
{
    static const GeoEphemerisBodies set;
    return set;
}

Body Sun()
{
    return Geo().GetBody(0);
}

Body Moon()
{
    return Geo().GetBody(1);
}

QStringList HeadersOf(const std::vector<RecordMetric> &metrics)
{
    QStringList headers;
    for (const RecordMetric &metric : metrics)
        headers << metric.Header();
    return headers;
}

// Builds a position with only the parts that reach a record's texts. The number stays 0 whichever
// body the position is paired with, and the sign of speed decides between D and R in the sign
// text.
BodyPosition At(double longitude, double latitude = 0.0, double distance = 1.0, double speed = 1.0)
{
    return BodyPosition(0, longitude, latitude, distance, speed, 0.0, 0.0);
}

} // namespace

TEST(RecordFactories, EphemerisHeadersFollowThePlane)
{
    EphemerisRecordFactory ecliptic(ReferencePlane::Ecliptic, Culture::Invariant());
    ecliptic.SetupMetrics({Sun(), Moon()});
    EXPECT_EQ(HeadersOf(ecliptic.RecordMetrics()),
              QStringList({"Sun Longitude", "Sun Sign", "Sun Latitude", "Sun Distance", "Sun Speed",
                           "Moon Longitude", "Moon Sign", "Moon Latitude", "Moon Distance",
                           "Moon Speed"}));

    EphemerisRecordFactory equatorial(ReferencePlane::Equatorial, Culture::Invariant());
    equatorial.SetupMetrics({Sun(), Moon()});
    EXPECT_EQ(HeadersOf(equatorial.RecordMetrics()),
              QStringList({"Sun Right Asc", "Sun Sign", "Sun Declination", "Sun Distance",
                           "Sun Speed", "Moon Right Asc", "Moon Sign", "Moon Declination",
                           "Moon Distance", "Moon Speed"}));
    // The order of the list is the order of the columns within one body, so it can be compared by
    // index.
    const std::vector<RecordMetricType> types{
        RecordMetricType::RightAscension, RecordMetricType::SignCoordinate,
        RecordMetricType::Declination, RecordMetricType::Distance, RecordMetricType::Speed};
    // Five types cover the indexes 0 to 4, which are the Sun's columns; the Moon's are checked by
    // header only.
    for (std::size_t i = 0; i < types.size(); ++i) {
        EXPECT_EQ(equatorial.RecordMetrics()[i].MetricType(), types[i]);
        EXPECT_EQ(equatorial.RecordMetrics()[i].SignMode(), 0);
    }
    EXPECT_EQ(ecliptic.RecordMetrics()[0].MetricType(), RecordMetricType::Longitude);
    EXPECT_EQ(ecliptic.RecordMetrics()[2].MetricType(), RecordMetricType::Latitude);
}

// Bodies keep the order they are given in, here Moon before Sun. Two bodies of five columns and
// one pair of three make 13, so the bodies start at 0 and 5 and the pair at 10.
TEST(RecordFactories, AspectHeadersListBodiesThenPairs)
{
    AspectEphemerisRecordFactory factory(ReferencePlane::Ecliptic, Culture::Invariant());
    factory.SetupMetrics({Moon(), Sun()}, {{Moon(), Sun()}});
    const QStringList headers = HeadersOf(factory.RecordMetrics());
    ASSERT_EQ(headers.size(), 13);
    EXPECT_EQ(headers.mid(0, 2), QStringList({"Moon Longitude", "Moon Sign"}));
    EXPECT_EQ(headers.mid(5, 1), QStringList({"Sun Longitude"}));
    EXPECT_EQ(headers.mid(10),
              QStringList({"Moon/Sun Cycle Angle", "Moon/Sun Phase", "Moon/Sun Separation"}));
    EXPECT_EQ(factory.RecordMetrics()[10].MetricType(), RecordMetricType::CycleAngle);
    EXPECT_EQ(factory.RecordMetrics()[11].MetricType(), RecordMetricType::Phase);
    EXPECT_EQ(factory.RecordMetrics()[12].MetricType(), RecordMetricType::Separation);
}

TEST(RecordFactories, NumberTexts)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    // One value with its expected text in two cultures. The comma texts need char16_t because they
    // hold characters outside Latin-1, such as the minus sign U+2212 and the infinity sign.
    struct Case
    {
        double value;
        bool wrap;
        const char *invariant;
        const char16_t *comma;
    };
    // A value is first rounded to seven decimals, then wrapped if asked, then cut to five. So
    // -1.234567891 becomes -1.2345679 and is written as -1.23456, while 1.2345699999 becomes
    // 1.2345700 and is written as 1.23457. Cutting without settling first would give 1.23456 for
    // the latter.
    const Case cases[] = {
        {359.999999996, true, "0.00000", u"0,00000"}, // settles to 360, wraps to 0
        {359.999999996, false, "360.00000", u"360,00000"}, // latitudes do not wrap
        {359.99999, true, "359.99999", u"359,99999"},
        {-0.000004, false, "0.00000", u"0,00000"}, // cuts to zero: no minus sign
        {-1.234567891, false, "-1.23456", u"\u22121,23456"}, // cut toward zero after settling
        {1.2345699999, false, "1.23457", u"1,23457"}, // settles up before the cut
        {12.5, false, "12.50000", u"12,50000"},
        {0.0, false, "0.00000", u"0,00000"},
        {-0.0, false, "0.00000", u"0,00000"},
        {720.5, true, "360.50000", u"360,50000"}, // wrapped once only
        {-1234.56789, false, "-1234.56789", u"\u22121234,56789"},
        {10000.00001, false, "10000.00001", u"10000,00001"},
        {999999999.123456789, false, "999999999.12345", u"999999999,12345"},
        {1e9, false, "1000000000.00000", u"1000000000,00000"}, // too large to settle
        {-2.5e9, false, "-2500000000.00000", u"\u22122500000000,00000"},
        {nan, false, "NaN", u"n/a"},
        {inf, false, "Infinity", u"\u221E"},
        {-inf, true, "-Infinity", u"\u2212\u221E"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.value);
        EXPECT_EQ(BaseRecordFactory::FormatNumber(c.value, c.wrap, Culture::Invariant()),
                  QString::fromLatin1(c.invariant));
        EXPECT_EQ(BaseRecordFactory::FormatNumber(c.value, c.wrap, CommaCulture()),
                  QString::fromUtf16(c.comma));
    }
}

TEST(RecordFactories, EphemerisRecordHoldsFiveTextsPerBody)
{
    EphemerisRecordFactory factory(ReferencePlane::Ecliptic, CommaCulture());
    factory.SetupMetrics({Sun(), Moon()});
    const DateTimeUTC step(1960, 1, 1, 12, 0, 0.0);
    // The Sun at 123.456789 is 3.456789 degrees past the start of Leo at 120, and 0.456789 of a
    // degree is 27.4 minutes, cut to 27. The Moon's longitude settles to 360 and wraps, so both
    // its number and its sign text start again at zero Aries. Its negative speed gives the R.
    const auto record
        = factory.BuildRecord(step, QStringLiteral("UTC"), RecordType::GeocentricEphemeris,
                              {{Sun(), At(123.456789, 0.0001, 0.98, 1.01)},
                               {Moon(), At(359.999999996, -5.2, 0.0025, -0.5)}});
    EXPECT_EQ(
        record->RecordMetrics().ToList(),
        QStringList({"123,45678", u"03\u00B0Leo27'D"_qs, "0,00010", "0,98000", "1,01000", "0,00000",
                     u"00\u00B0Ari00'R"_qs, u"\u22125,20000"_qs, "0,00250", u"\u22120,50000"_qs}));
    EXPECT_EQ(record->DateTimeUtc(), step);
    // The zone is UTC, so the local time has the same fields as the UTC step.
    EXPECT_EQ(record->DateTime(), Qv::Platform::DateTime(1960, 1, 1, 12));
    EXPECT_EQ(record->RecordType(), RecordType::GeocentricEphemeris);
    EXPECT_EQ(record->RecordTypeName(), "Geocentric Ephemeris");
}

TEST(RecordFactories, EquatorialRecordsHaveEmptySignTexts)
{
    EphemerisRecordFactory factory(ReferencePlane::Equatorial, Culture::Invariant());
    // BuildRecord is called here without SetupMetrics before it: the texts come from the positions
    // passed in, not from the prepared columns.
    const auto record
        = factory.BuildRecord(DateTimeUTC(1960, 1, 1, 0, 0, 0.0), QStringLiteral("UTC"),
                              RecordType::HeliocentricEphemeris, {{Sun(), At(10.0)}});
    // The sign text is left empty but still takes its place, so the count stays five and the later
    // columns keep their indexes.
    ASSERT_EQ(record->RecordMetrics().Count(), 5);
    EXPECT_TRUE(record->RecordMetrics()[1].isEmpty());
    EXPECT_EQ(record->RecordMetrics()[0], u"10.00000");
}

TEST(RecordFactories, AspectRecordAppendsPairValues)
{
    AspectEphemerisRecordFactory factory(ReferencePlane::Ecliptic, Culture::Invariant());
    // The phase comes second among a pair's texts, although it is the first field of the aspect
    // value. It is written as given, not worked out again from the angle.
    AspectValuesList aspects{
        {QStringLiteral("New"), 359.999999996, 0.000000004, Moon(), Sun()},
        {QStringLiteral("Waning"), 200.123456789, 159.876543211, Moon(), Sun()}};
    const auto record
        = factory.BuildRecord(DateTimeUTC(1960, 1, 1, 0, 0, 0.0), QStringLiteral("UTC"),
                              RecordType::TopocentricAspectEphemeris, {{Moon(), At(1.0)}}, aspects);
    // One body fills the indexes 0 to 4, so the pairs start at 5. The first angle settles to 360
    // and wraps to 0; 200.123456789 settles to 200.1234568 and is cut to 200.12345.
    EXPECT_EQ(record->RecordMetrics().ToList().mid(5),
              QStringList({"0.00000", "New", "0.00000", "200.12345", "Waning", "159.87654"}));
    EXPECT_EQ(record->RecordTypeName(), "Topocentric Aspect Ephemeris");
}

TEST(RecordFactories, Phases)
{
    // GetPhase takes the angle as it stands, with no settling: 0.00001 is already Waxing and
    // 180.00001 already Waning. Negative zero equals zero and so is New, and NaN, which equals
    // nothing and is not above 180, ends as Waxing.
    const std::pair<double, const char *> cases[] = {
        {0.0, "New"},          {180.0, "Full"},   {0.00001, "Waxing"},      {90.0, "Waxing"},
        {180.00001, "Waning"}, {270.0, "Waning"}, {std::nan(""), "Waxing"}, {-0.0, "New"},
    };
    for (const auto &[angle, phase] : cases) {
        SCOPED_TRACE(angle);
        EXPECT_EQ(AspectEphemerisRecordFactory::GetPhase(angle), phase);
    }
}

TEST(Records, TypeNames)
{
    EXPECT_EQ(RecordTypeNames::For(RecordType::GeocentricEphemeris), "Geocentric Ephemeris");
    EXPECT_EQ(RecordTypeNames::For(RecordType::HeliocentricAspectEphemeris),
              "Heliocentric Aspect Ephemeris");
    // A value outside the enumeration is written as its number, on either side of the range.
    EXPECT_EQ(RecordTypeNames::For(static_cast<RecordType>(9)), "9");
    EXPECT_EQ(RecordTypeNames::For(static_cast<RecordType>(-1)), "-1");
}

TEST(Records, ColumnIdentifiers)
{
    EXPECT_EQ(RecordColumnIds::Compose(3), "RecordMetrics[3]");
    // Blanks around the number and a minus sign are accepted. Blanks within it, a missing bracket,
    // another letter case or a number too large for an int make the parse fail.
    const std::pair<QString, std::optional<int>> cases[] = {
        {RecordColumnIds::Compose(12), 12}, {"RecordMetrics[0]", 0},
        {"RecordMetrics[ 7 ]", 7},          {"RecordMetrics[-2]", -2},
        {"RecordMetrics[]", std::nullopt},  {"RecordMetrics[x]", std::nullopt},
        {"RecordMetrics[1", std::nullopt},  {"RecordMetrics[1 2]", std::nullopt},
        {"recordMetrics[1]", std::nullopt}, {"RecordMetrics[99999999999]", std::nullopt},
        {"DateTime", std::nullopt},         {QString(), std::nullopt},
    };
    for (const auto &[identifier, expected] : cases) {
        SCOPED_TRACE(identifier.toStdString());
        // Starting from -1 shows that a failed parse writes to the index as well: it must come
        // back as 0, not untouched.
        int index = -1;
        EXPECT_EQ(RecordColumnIds::TryParseMetricIndex(identifier, index), expected.has_value());
        EXPECT_EQ(index, expected.value_or(0));
    }
}

TEST(Records, ValuesKeepEachText)
{
    // Latin-1 texts are kept one byte a character, the others as they are.
    for (const QString &minus : {u"-"_qs, u"\u2212"_qs}) {
        SCOPED_TRACE(minus.toStdString());
        // The degree sign is within Latin-1, so with the plain hyphen all four texts are. U+2212
        // is outside it, so the second round mixes both kinds of text in one list.
        const QStringList texts{"1.00000", "", u"03\u00B0Leo27'D"_qs, minus + "x"};
        const RecordValues values = RecordValues::FromList(texts);
        EXPECT_EQ(values.Count(), 4);
        EXPECT_EQ(values.ToList(), texts);
        EXPECT_TRUE(values[1].isEmpty());
        EXPECT_EQ(values[2], texts[2]);
        EXPECT_EQ(values.Value(3), minus + "x");
        // The visitor takes its argument as auto so that one lambda serves whichever kind of text
        // it is handed.
        EXPECT_EQ(values.Visit(3, [](auto text) { return text.toString(); }), minus + "x");
        // An index past the end or below zero gives an empty text through Value rather than a
        // failure.
        EXPECT_TRUE(values.Value(4).isEmpty());
        EXPECT_TRUE(values.Value(-1).isEmpty());
        EXPECT_EQ(values, RecordValues::FromList(texts));
    }
    EXPECT_TRUE(RecordValues().IsEmpty());
}

TEST(Records, ValuesCompareByTheirTextsWhereverTheyAreKept)
{
    const QString long1(40000, u'7');
    const QStringList texts{"1.00000", long1}; // more than a shared stretch: memory of its own
    const RecordValues shared = RecordValues::FromList({"ab", "c"});
    const RecordValues large = RecordValues::FromList(texts);
    RecordValues fromAnotherThread;
    // The join comes at once, so the values are complete and their thread is gone before anything
    // below reads them.
    std::thread([&] { fromAnotherThread = RecordValues::FromList({"ab", "c"}); }).join();

    EXPECT_EQ(large.ToList(), texts);
    EXPECT_EQ(fromAnotherThread, shared) << "a thread that has ended leaves its values readable";
    EXPECT_EQ(fromAnotherThread.ToList(), (QStringList{"ab", "c"}));
    // Both lists run together to "abc", so equality has to take in where each text ends, not just
    // the characters.
    EXPECT_FALSE(shared == RecordValues::FromList({"a", "bc"})) << "same characters, other ends";
    EXPECT_FALSE(shared == RecordValues::FromList({"ab"}));
    EXPECT_EQ(RecordValues::FromList({}), RecordValues());
}

TEST(Records, RecordsMadeInBlocksHoldTheirMemoryUntilTheLastPointerToThemIsGone)
{
    using Qv::Platform::MemoryBlock;
    // Records and their counts share blocks with the values: a weak pointer that outlives its
    // record must still find its counts, and the block goes with the last of them.
    RecordList run;
    // All records are made on one thread of its own, which has ended before the first check, so
    // the run must not depend on the thread that made it.
    std::thread([&run] {
        for (int i = 0; i < 20000; ++i)
            run.push_back(Record::MakeInBlock(
                DateTimeUTC(2024, 1, 1, 0, 0, 0).AddDays(i), QStringLiteral("UTC"),
                RecordType::GeocentricEphemeris,
                RecordValues::FromList({QString::number(i), "280.00485", "x"})));
    }).join();
    const std::size_t held = MemoryBlock::BytesInUse();
    // At least two granules are needed here: below, one must be given back while another stays
    // held.
    ASSERT_GE(held, 2 * MemoryBlock::Granule) << "the run spans blocks";
    EXPECT_EQ(run[12345]->RecordMetrics().Value(0), "12345");
    EXPECT_EQ(run[12345]->DateTimeUtc(), DateTimeUTC(2024, 1, 1, 0, 0, 0).AddDays(12345));
    EXPECT_EQ(run[12345]->RecordTypeName(), "Geocentric Ephemeris");

    // A weak pointer keeps the reference counts but not the record. The first record is watched,
    // so its block has to stay after the run is cleared.
    const std::weak_ptr<const Record> watched = run.front();
    run.clear();
    EXPECT_TRUE(watched.expired());
    // The two bounds belong together: at least one granule has gone back, and at least one is
    // still in use.
    EXPECT_LE(MemoryBlock::BytesInUse(), held - MemoryBlock::Granule);
    EXPECT_GE(MemoryBlock::BytesInUse(), MemoryBlock::Granule) << "the watched record's block";
}

TEST(Records, TheMemoryOfValuesIsGivenBackWithTheLastOfThem)
{
    using Qv::Platform::MemoryBlock;
    // A thread of its own starts a block of its own; other tests' records may be let go
    // meanwhile, never made.
    std::vector<RecordValues> run;
    std::thread([&run] {
        for (int i = 0; i < 5000; ++i)
            run.push_back(RecordValues::FromList({QString::number(i), "280.00485", "x"}));
    }).join();
    const std::size_t held = MemoryBlock::BytesInUse();
    EXPECT_EQ(run[4321].Value(0), "4321");
    // Dropping the last of 5000 values must leave the others readable, as they share memory with
    // it; index 4321 is still in the list.
    run.pop_back();
    EXPECT_EQ(run[4321].Value(0), "4321");
    run.clear();
    // With no value left, at least one whole granule must have gone back. The figure is for the
    // whole process, so it is compared with the earlier reading and not with zero.
    EXPECT_LE(MemoryBlock::BytesInUse(), held - MemoryBlock::Granule);
}
