#include "SerializationTestSupport.h"

#include <Orvane.Core/AspectEphemeridesStudy.h>
#include <Orvane.Core/GraphicAspectEphemeridesStudy.h>
#include <Orvane.Core/GraphicEphemeridesStudy.h>
#include <Qv.Platform/Exceptions.h>
#include <Qv.RecordGenerators/Studies/EphemeridesStudy.h>

#include <gmock/gmock.h>

using namespace Orvane::JsonConverters;
using namespace Orvane::JsonConverters::Testing;
using namespace Qv::SwissEphemeris;
using Orvane::Models::AspectEphemeridesStudy;
using Orvane::Models::AxisRange;
using Orvane::Models::GraphicAspectEphemeridesStudy;
using Orvane::Models::GraphicEphemeridesStudy;
using Qv::Platform::DateTime;
using Qv::Platform::JsonError;
using Qv::RecordGenerators::AspectPairSeries;
using Qv::RecordGenerators::AspectSeriesSet;
using Qv::RecordGenerators::EphemerisBodySeries;
using Qv::RecordGenerators::EphemerisSeriesSet;
using Qv::RecordGenerators::Records::Record;
using Qv::RecordGenerators::Records::RecordType;
using Qv::RecordGenerators::Records::RecordValues;
using Qv::RecordGenerators::Studies::EphemeridesStudy;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::StrEq;
using testing::ThrowsMessage;

namespace {

std::string Text(const QByteArray &bytes)
{
    return bytes.toStdString();
}

template<typename Kind>
std::shared_ptr<Kind> ReadAs(const std::string &json, QStringList *warnings = nullptr)
{
    return std::static_pointer_cast<Kind>(ReadStudyText(json, warnings));
}

std::string Graphic(const char *type, const std::string &series)
{
    return std::string(R"({"$type":")") + type + R"(","Series":)" + series + "}";
}

} // namespace

TEST(NestedContracts, RecordsKeepWhatTheyStore)
{
    auto study = MakeStudy<EphemeridesStudy>();
    const auto values = RecordValues::FromList(
        {QStringLiteral("12\u00b034'"), QString(), QStringLiteral("\"quoted\" & <tag>")});
    study->SetRecords({
        // The type name does not match the type; it stays as stored.
        std::make_shared<Record>(
            DateTimeUTC(2024, 1, 15, 12, 30, 5.123), DateTime(2024, 1, 15, 7, 30, 5, 123),
            RecordType::GeocentricEphemeris, QStringLiteral("Heliocentric Ephemeris"), values),
        // A type no member names loads and writes unchanged.
        std::make_shared<Record>(DateTimeUTC(2024, 1, 16, 0, 0, 0), DateTime(2024, 1, 16),
                                 static_cast<RecordType>(99), QString(), RecordValues()),
    });
    const QByteArray text = WriteStudyText(*study);
    EXPECT_THAT(Text(text), HasSubstr(R"("DateTimeUtc": "2024-01-15T12:30:05.123",)"));
    EXPECT_THAT(Text(text), HasSubstr(R"("DateTime": "2024-01-15T07:30:05.123",)"));
    EXPECT_THAT(Text(text), HasSubstr(R"("RecordType": 99,)"));
    EXPECT_THAT(Text(text), HasSubstr(R"("RecordTypeName": null,)"));
    EXPECT_THAT(Text(text), HasSubstr(R"("\u0022quoted\u0022 \u0026 \u003Ctag\u003E")"));
    const auto back = ReadAs<EphemeridesStudy>(Text(text));
    ASSERT_EQ(back->Records().size(), 2u);
    const Record &first = *back->Records()[0];
    EXPECT_EQ(first.RecordTypeName(), QStringLiteral("Heliocentric Ephemeris"));
    EXPECT_EQ(first.RecordType(), RecordType::GeocentricEphemeris);
    EXPECT_EQ(first.RecordMetrics(), values);
    EXPECT_EQ(first.DateTimeUtc(), DateTimeUTC(2024, 1, 15, 12, 30, 5.123));
    EXPECT_EQ(first.DateTime(), DateTime(2024, 1, 15, 7, 30, 5, 123));
    EXPECT_EQ(static_cast<int>(back->Records()[1]->RecordType()), 99);
    EXPECT_EQ(WriteStudyText(*back), text);
}

TEST(NestedContracts, ValuesOutsideTheirEnumerationsLoadUnchanged)
{
    auto study = ReadAs<AspectEphemeridesStudy>(
        R"({"$type":"AspectEphemeridesStudy","InnerBodies":[{"Nbr":0,"Name":"Sun","ShortName":"Su","BodyType":99}],)"
        R"("BodyMetrics":[99,4],"AspectMetrics":[99]})");
    EXPECT_EQ(static_cast<int>(study->BodyMetrics()[0]), 99);
    EXPECT_EQ(static_cast<int>(study->AspectMetrics()[0]), 99);
    const QByteArray text = WriteStudyText(*study);
    EXPECT_THAT(Text(text), HasSubstr("\"BodyMetrics\": [\n    99,\n    4\n  ]"));
    EXPECT_THAT(Text(text), HasSubstr("\"AspectMetrics\": [\n    99\n  ]"));

    auto graphic = MakeStudy<GraphicEphemeridesStudy>();
    graphic->SetMetrics({static_cast<EphemerisMetric>(99)});
    graphic->SetAxisRangeOverrides({{static_cast<EphemerisMetric>(99), AxisRange(1, 2)},
                                    {EphemerisMetric::Speed, AxisRange(-2, 2)}});
    const QByteArray graphicText = WriteStudyText(*graphic);
    // A key that names no member is written as its number, and read back from it.
    EXPECT_THAT(Text(graphicText), HasSubstr(R"("99": {)"));
    const auto back = ReadAs<GraphicEphemeridesStudy>(Text(graphicText));
    EXPECT_EQ(back->AxisRangeOverrides(), graphic->AxisRangeOverrides());
    EXPECT_EQ(WriteStudyText(*back), graphicText);
}

TEST(NestedContracts, BodiesReadTheirTypeFromTheirNumberAndSkipExtraMembers)
{
    const auto study = ReadAs<EphemeridesStudy>(
        R"({"$type":"EphemeridesStudy","Bodies":[{"GoesRetrograde":true,"Nbr":11,"BodyType":8,"Name":"True Node","ShortName":null,"Extra":[1]}]})");
    ASSERT_EQ(study->Bodies().size(), 1u);
    EXPECT_EQ(study->Bodies()[0].BodyType(), BodyType::LunarAxis);
    const QByteArray text = WriteStudyText(*study);
    EXPECT_THAT(Text(text), testing::Not(HasSubstr("GoesRetrograde")));
    EXPECT_THAT(Text(text), HasSubstr("\"ShortName\": null,"));
}

// A body listed again keeps its first entry: a crafted list of millions of copies must neither
// be computed twice nor take memory.
TEST(NestedContracts, ABodyListedAgainKeepsItsFirstEntryWithOneWarning)
{
    const struct
    {
        const char *Name;
        std::string Json;
        std::vector<int> Inner;
        std::vector<int> Outer;
        QStringList Warnings;
    } cases[] = {
        {"no repeats",
         R"({"$type":"AspectEphemeridesStudy","InnerBodies":[{"Nbr":4},{"Nbr":5}]})",
         {4, 5},
         {},
         {}},
        {"repeats in one list",
         R"({"$type":"AspectEphemeridesStudy","InnerBodies":[{"Nbr":4,"Name":"first"},{"Nbr":5},{"Nbr":4,"Name":"second"},{"Nbr":4}]})",
         {4, 5},
         {},
         {"The bodies at $.InnerBodies list 2 entries again; only the first entry of each body "
          "was kept."}},
        {"the same body in both lists is no repeat",
         R"({"$type":"AspectEphemeridesStudy","InnerBodies":[{"Nbr":4}],"OuterBodies":[{"Nbr":4},{},{}]})",
         {4},
         {4, 0},
         {"The bodies at $.OuterBodies list 1 entry again; only the first entry of each body was "
          "kept."}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.Name);
        QStringList warnings;
        const auto study = ReadAs<AspectEphemeridesStudy>(c.Json, &warnings);
        std::vector<int> inner;
        for (const Body &body : study->InnerBodies())
            inner.push_back(body.Nbr());
        std::vector<int> outer;
        for (const Body &body : study->OuterBodies())
            outer.push_back(body.Nbr());
        EXPECT_EQ(inner, c.Inner);
        EXPECT_EQ(outer, c.Outer);
        EXPECT_EQ(warnings, c.Warnings);
        if (!study->InnerBodies().empty()) {
            EXPECT_NE(study->InnerBodies()[0].Name(), QStringLiteral("second"));
        }
    }

    // The same for the table kinds' one list, and millions of empty entries stay one body.
    std::string many = R"({"$type":"EphemeridesStudy","Bodies":[{})";
    for (int i = 0; i < 100'000; ++i)
        many += ",{}";
    many += "]}";
    QStringList warnings;
    const auto study = ReadAs<EphemeridesStudy>(many, &warnings);
    ASSERT_EQ(study->Bodies().size(), 1u);
    EXPECT_EQ(warnings, QStringList{"The bodies at $.Bodies list 100000 entries again; only the "
                                    "first entry of each body was kept."});
}

TEST(NestedContracts, AxisRangeOverridesAreKeyedByMetricName)
{
    auto study = MakeStudy<GraphicAspectEphemeridesStudy>();
    study->SetAxisRangeOverrides({{AspectMetric::Phase, AxisRange(0, 0.5)}});
    EXPECT_THAT(Text(WriteStudyText(*study)),
                HasSubstr("\"AxisRangeOverrides\": {\n    \"Phase\": {\n      \"Min\": 0,\n"
                          "      \"Max\": 0.5\n    }\n  },"));
    const auto partial = ReadAs<GraphicEphemeridesStudy>(
        R"({"$type":"GraphicEphemeridesStudy","AxisRangeOverrides":{"Speed":{"Max":5},"Speed":{"Min":-1,"Max":1},"Latitude":{}}})");
    EXPECT_EQ(partial->AxisRangeOverrides(), (GraphicEphemeridesStudy::AxisRangeMap{
                                                 {EphemerisMetric::Speed, AxisRange(-1, 1)},
                                                 {EphemerisMetric::Latitude, AxisRange(0, 0)}}));
    const auto maxOnly = ReadAs<GraphicEphemeridesStudy>(
        R"({"$type":"GraphicEphemeridesStudy","AxisRangeOverrides":{"Speed":{"Max":5}}})");
    EXPECT_EQ(maxOnly->AxisRangeOverrides().at(EphemerisMetric::Speed), AxisRange(0, 5));
    for (const char *bad : {R"({"speed":{}})", R"({"Phase":{}})", R"({"4.0":{}})"}) {
        SCOPED_TRACE(bad);
        EXPECT_THAT(
            [&] {
                ReadStudyText(
                    std::string(R"({"$type":"GraphicEphemeridesStudy","AxisRangeOverrides":)") + bad
                    + "}");
            },
            ThrowsMessage<JsonError>(HasSubstr("names no metric")));
    }
}

TEST(NestedContracts, SeriesSetsReadTheirSamplesAndDeriveTheRest)
{
    const auto study = ReadAs<GraphicAspectEphemeridesStudy>(Graphic(
        "GraphicAspectEphemeridesStudy",
        R"({"SampleCount":99,"JulianDays":[2451544.5,2451545.5,2451546.5],"PairSeries":[)"
        R"({"InnerBodyNbr":0,"OuterBodyNbr":1,"CycleAngles":[10,190,359.5],"Separations":[1]}]})"));
    ASSERT_NE(study->Series(), nullptr);
    EXPECT_EQ(study->Series()->SampleCount(), 3);
    EXPECT_THAT(study->Series()->PairSeries()[0].Separations(), ElementsAre(10.0, 170.0, 0.5));
    const QByteArray text = WriteStudyText(*study);
    EXPECT_THAT(Text(text), testing::Not(HasSubstr("SampleCount")));
    EXPECT_THAT(Text(text), testing::Not(HasSubstr("Separations")));
    EXPECT_EQ(WriteStudyText(*ReadStudyText(text)), text);

    auto graphic = MakeStudy<GraphicEphemeridesStudy>();
    graphic->SetSeries(std::make_shared<EphemerisSeriesSet>(
        std::vector<double>{2451544.5, 2451545.5},
        std::vector<EphemerisBodySeries>{
            EphemerisBodySeries(4, {1.5, 2.5}, {-0.25, 0.0}, {1e-05, 33}, {0.5, -0.5})}));
    const QByteArray graphicText = WriteStudyText(*graphic);
    EXPECT_THAT(Text(graphicText), HasSubstr("\"Distances\": [\n          1E-05,\n          33\n"));
    EXPECT_EQ(WriteStudyText(*ReadStudyText(graphicText)), graphicText);
}

// Derived data that does not hang together is dropped so that the study reads as not run; a
// null entry of a list is left out. Each leaves a warning naming where it was.
TEST(NestedContracts, DamagedDerivedDataIsLeftOutWithAWarning)
{
    struct Case
    {
        std::string json;
        bool seriesKept;
        std::size_t records;
        const char *warning;
    };
    const char *ephemeris = "GraphicEphemeridesStudy";
    const char *aspect = "GraphicAspectEphemeridesStudy";
    const std::string body
        = R"({"BodyNbr":0,"Longitudes":[1],"Latitudes":[1],"Distances":[1],"Speeds":[1]})";
    const Case cases[] = {
        {Graphic(ephemeris, R"({"BodySeries":[]})"), false, 0,
         "The series at $.Series has no JulianDays or no BodySeries; the study is read as not "
         "run."},
        {Graphic(ephemeris, R"({"JulianDays":[2451544.5],"BodySeries":null})"), false, 0,
         "The series at $.Series has no JulianDays or no BodySeries; the study is read as not "
         "run."},
        {Graphic(ephemeris, R"({"JulianDays":[2451544.5,2451545.5],"BodySeries":[)" + body + "]}"),
         false, 0,
         "The series at $.Series does not fit its JulianDays (the longitude series of body 0 holds "
         "1 values for 2 samples); the study is read as not run."},
        {Graphic(ephemeris,
                 R"({"JulianDays":[2451544.5],"BodySeries":[{"BodyNbr":3,"Longitudes":[1]}]})"),
         false, 0,
         "The series at $.Series has a body series without values (body 3); the study is read as "
         "not run."},
        {Graphic(ephemeris, R"({"JulianDays":[1e300],"BodySeries":[]})"), false, 0,
         "The series at $.Series holds a Julian day outside the supported range; the study is read "
         "as not run."},
        {Graphic(ephemeris, R"({"JulianDays":[-5000000],"BodySeries":[]})"), false, 0,
         "The series at $.Series holds a Julian day outside the supported range; the study is read "
         "as not run."},
        {Graphic(ephemeris, R"({"JulianDays":[2451544.5],"BodySeries":[null,)" + body + "]}"), true,
         0, "The series at $.Series.BodySeries[0] is null and was left out."},
        {Graphic(aspect, R"({"JulianDays":[2451544.5],"PairSeries":[null]})"), true, 0,
         "The series at $.Series.PairSeries[0] is null and was left out."},
        {Graphic(
             aspect,
             R"({"JulianDays":[2451544.5],"PairSeries":[{"InnerBodyNbr":0,"OuterBodyNbr":1}]})"),
         false, 0,
         "The series at $.Series has a pair series without values (bodies 0 and 1); the study is "
         "read as not run."},
        {Graphic(
             aspect,
             R"({"JulianDays":[2451544.5],"PairSeries":[{"InnerBodyNbr":0,"OuterBodyNbr":1,"CycleAngles":[]}]})"),
         false, 0, nullptr},
        {R"({"$type":"EphemeridesStudy","Records":[null,{"DateTimeUtc":"2000-01-01T00:00:00.000"}]})",
         false, 1, "The record at $.Records[0] is null and was left out."},
        // Millions of null entries make one warning per list, not one each.
        {(QByteArray(
              R"({"$type":"EphemeridesStudy","Records":[{"DateTimeUtc":"2000-01-01T00:00:00.000"},)")
          + QByteArray("null,").repeated(99'999) + "null]}")
             .toStdString(),
         false, 1,
         "The record at $.Records[1] is null and was left out, as were 99999 more records of the "
         "same list."},
        {Graphic(aspect, R"({"JulianDays":[2451544.5],"PairSeries":[null,null]})"), true, 0,
         "The series at $.Series.PairSeries[0] is null and was left out, as was 1 more series of "
         "the same list."},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.json);
        QStringList warnings;
        const auto study = ReadStudyText(c.json, &warnings);
        if (const auto *graphic = dynamic_cast<const GraphicEphemeridesStudy *>(study.get())) {
            EXPECT_EQ(graphic->Series() != nullptr, c.seriesKept);
        }
        if (const auto *graphic
            = dynamic_cast<const GraphicAspectEphemeridesStudy *>(study.get())) {
            EXPECT_EQ(graphic->Series() != nullptr, c.seriesKept);
        }
        EXPECT_EQ(study->Records().size(), c.records);
        if (c.warning) {
            EXPECT_THAT(warnings, ElementsAre(QString::fromLatin1(c.warning)));
        } else {
            EXPECT_EQ(warnings.size(), 1) << "a pair series of the wrong length";
        }
    }
}

// Every refusal names where in the file it is.
TEST(NestedContracts, RecordsWithRefusedTimestampsFailTheRead)
{
    const struct
    {
        const char *record;
        const char *message;
    } cases[] = {
        {R"({"DateTimeUtc":"2024-03-05T07:08:NaN   "})",
         R"(Could not parse "2024-03-05T07:08:NaN   " at $.Records[1].DateTimeUtc as a )"
         R"(DateTimeUTC timestamp.)"},
        // A signed year would be saved as a text no reader takes.
        {R"({"DateTimeUtc":"-024-03-05T12:30:05.250"})",
         R"(Could not parse "-024-03-05T12:30:05.250" at $.Records[1].DateTimeUtc as a )"
         R"(DateTimeUTC timestamp.)"},
        {R"({"DateTimeUtc":null})",
         R"(Could not parse "" at $.Records[1].DateTimeUtc as a DateTimeUTC timestamp.)"},
        // Without its moment a record would be saved as a text no reader takes.
        {R"({"DateTime":"2000-01-01"})", "The record at $.Records[1] holds no DateTimeUtc."},
        {"{}", "The record at $.Records[1] holds no DateTimeUtc."},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.record);
        const std::string json = std::string(R"({"$type":"EphemeridesStudy","Records":[)")
                                 + R"({"DateTimeUtc":"2000-01-01T00:00:00.000"},)" + c.record
                                 + "]}";
        EXPECT_THAT([&] { ReadStudyText(json); }, ThrowsMessage<JsonError>(StrEq(c.message)));
    }
}
