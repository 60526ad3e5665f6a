#include "SerializationTestSupport.h"

#include <Orvane.Core/AspectEphemeridesStudy.h>
#include <Orvane.Core/GraphicAspectEphemeridesStudy.h>
#include <Orvane.Core/GraphicEphemeridesStudy.h>
#include <Qv.Platform/Exceptions.h>
#include <Qv.RecordGenerators/Studies/EphemeridesStudy.h>

#include <gmock/gmock.h>

#include <typeindex>

using namespace Orvane::JsonConverters;
using namespace Orvane::JsonConverters::Testing;
using namespace Qv::SwissEphemeris;
using Orvane::Models::AspectEphemeridesStudy;
using Orvane::Models::GraphicAspectEphemeridesStudy;
using Orvane::Models::GraphicEphemeridesStudy;
using Qv::Platform::DateTime;
using Qv::Platform::InvalidDataError;
using Qv::Platform::JsonError;
using Qv::RecordGenerators::Studies::EphemeridesStudy;
using Qv::RecordGenerators::Studies::GeneratorStudy;
using testing::HasSubstr;
using testing::StrEq;
using testing::ThrowsMessage;

namespace {

const QUuid FixedId = QUuid::fromString(u"0f8fad5b-d9cb-469f-a165-70867728950e");

// A study object of the kind with the members given, as text.
std::string StudyJson(const std::string &type, const std::string &members = {})
{
    return "{\"$type\":\"" + type + "\"" + (members.empty() ? "" : "," + members) + "}";
}

QStringList Words(const char *text)
{
    return QString::fromLatin1(text).split(u' ');
}

} // namespace

TEST(StudyContracts, AnEphemerisStudyIsWrittenInItsMemberOrder)
{
    auto study = MakeStudy<EphemeridesStudy>(QString());
    study->SetId(FixedId);
    const QByteArray expected = "{\n"
                                "  \"$type\": \"EphemeridesStudy\",\n"
                                "  \"Bodies\": [],\n"
                                "  \"Metrics\": [],\n"
                                "  \"StartTime\": \"00:00:00\",\n"
                                "  \"Interval\": 1,\n"
                                "  \"TimeUnit\": 3,\n"
                                "  \"Location\": null,\n"
                                "  \"ZodiacSystem\": 0,\n"
                                "  \"CoordinateOrigin\": 0,\n"
                                "  \"ReferencePlane\": 0,\n"
                                "  \"StartDateTime\": \"2000-01-01T00:00:00\",\n"
                                "  \"EndDateTime\": \"2001-01-01T00:00:00\",\n"
                                "  \"Records\": [],\n"
                                "  \"Id\": \"0f8fad5b-d9cb-469f-a165-70867728950e\",\n"
                                "  \"Name\": null\n"
                                "}";
    EXPECT_EQ(WriteStudyText(*study), expected);
}

TEST(StudyContracts, EachKindWritesItsOwnMembersThenTheSharedRun)
{
    const char *shared = "StartTime Interval TimeUnit Location ZodiacSystem CoordinateOrigin "
                         "ReferencePlane StartDateTime EndDateTime Records Id Name";
    struct Case
    {
        std::shared_ptr<GeneratorStudy> study;
        const char *own;
    };
    const Case cases[] = {
        {MakeStudy<EphemeridesStudy>(), "$type Bodies Metrics"},
        {MakeStudy<AspectEphemeridesStudy>(),
         "$type InnerBodies OuterBodies Aspects BodyMetrics AspectMetrics"},
        {MakeStudy<GraphicEphemeridesStudy>(), "$type Series AxisRangeOverrides Bodies Metrics"},
        {MakeStudy<GraphicAspectEphemeridesStudy>(),
         "$type Series AxisRangeOverrides InnerBodies OuterBodies Aspects BodyMetrics "
         "AspectMetrics"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.own);
        const QByteArray text = WriteStudyText(*c.study);
        EXPECT_EQ(MemberNames(text), Words(c.own) + Words(shared));
        // The graphic kinds derive from the table kinds; each reads back as exactly itself.
        const auto back = ReadStudyText(text);
        EXPECT_EQ(std::type_index(typeid(*back)), std::type_index(typeid(*c.study)));
        EXPECT_EQ(WriteStudyText(*back), text);
    }
}

TEST(StudyContracts, TheDiscriminatorComesFirstAndMatchesWithCase)
{
    struct Case
    {
        std::string json;
        const char *error; // nullptr: reads as an aspect study
    };
    const Case cases[] = {
        {StudyJson("AspectEphemeridesStudy", R"("Name":"A")"), nullptr},
        {StudyJson("aspectEphemeridesStudy"),
         R"(The "$type" value "aspectEphemeridesStudy" at $.$type names no study kind.)"},
        {StudyJson("FooStudy"), R"(The "$type" value "FooStudy" at $.$type names no study kind.)"},
        {StudyJson("EphemeridesStudyViewModel"),
         R"(The "$type" value "EphemeridesStudyViewModel" at $.$type names no study kind.)"},
        {R"({"Name":"A"})", R"(The object at $ must begin with a "$type" member naming its kind.)"},
        {"{}", R"(The object at $ must begin with a "$type" member naming its kind.)"},
        {R"({"Name":"A","$type":"AspectEphemeridesStudy"})",
         R"(The object at $ must begin with a "$type" member naming its kind.)"},
        {R"({"$type":"AspectEphemeridesStudy","Name":"A","$type":"EphemeridesStudy"})",
         R"(The "$type" member at $.$type repeats the object's type.)"},
        {R"({"$type":3})", "The JSON value at $.$type must be a string, not an integer."},
        {"[]", "The JSON value at $ must be an object, not an array."},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.json);
        if (c.error) {
            EXPECT_THAT([&] { ReadStudyText(c.json); }, ThrowsMessage<JsonError>(StrEq(c.error)));
        } else {
            const auto study = ReadStudyText(c.json);
            EXPECT_EQ(std::type_index(typeid(*study)),
                      std::type_index(typeid(AspectEphemeridesStudy)));
            EXPECT_EQ(study->Name(), QStringLiteral("A"));
        }
    }
    EXPECT_EQ(ReadStudyText(std::string_view("null")), nullptr);
}

TEST(StudyContracts, MissingMembersTakeTheConstructionDefaults)
{
    const auto first = ReadStudyText(StudyJson("EphemeridesStudy", R"("name":"lower case")"));
    const auto &study = static_cast<const EphemeridesStudy &>(*first);
    EXPECT_TRUE(study.Name().isNull());
    EXPECT_EQ(study.Location(), nullptr);
    EXPECT_EQ(study.Interval(), 1);
    EXPECT_EQ(study.TimeUnit(), TimeUnit::Days);
    EXPECT_EQ(study.StartTime().count(), 0);
    EXPECT_EQ(study.ZodiacSystem(), ZodiacSystem::Tropical);
    EXPECT_EQ(study.CoordinateOrigin(), CoordinateOrigin::Geocentric);
    EXPECT_EQ(study.ReferencePlane(), ReferencePlane::Ecliptic);
    EXPECT_EQ(study.StartDateTime(), DateTime());
    EXPECT_EQ(study.EndDateTime(), DateTime());
    EXPECT_TRUE(study.Records().empty());
    EXPECT_FALSE(study.Id().isNull());
    // Without "Id" every reading makes a new identity.
    EXPECT_NE(ReadStudyText(StudyJson("EphemeridesStudy"))->Id(), study.Id());
}

TEST(StudyContracts, NullListsReadEmptyAndNeverWrittenMembersAreSkipped)
{
    const auto study = ReadStudyText(StudyJson(
        "GraphicAspectEphemeridesStudy",
        R"("Series":null,"AxisRangeOverrides":null,"InnerBodies":null,"OuterBodies":null,)"
        R"("Aspects":null,"BodyMetrics":null,"AspectMetrics":null,"Records":null,)"
        R"("DefaultName":"x","RecordMetrics":[1],"EphemerisBodies":{"a":1},"Name":null)"));
    const QByteArray text = WriteStudyText(*study);
    for (const char *member :
         {"InnerBodies", "OuterBodies", "Aspects", "BodyMetrics", "AspectMetrics", "Records"}) {
        SCOPED_TRACE(member);
        EXPECT_THAT(text.toStdString(), HasSubstr("\"" + std::string(member) + "\": []"));
    }
    EXPECT_THAT(text.toStdString(), HasSubstr("\"Series\": null"));
    EXPECT_THAT(text.toStdString(), HasSubstr("\"AxisRangeOverrides\": {}"));
    EXPECT_THAT(text.toStdString(), HasSubstr("\"Name\": null"));
    for (const char *member : {"DefaultName", "RecordMetrics", "EphemerisBodies"}) {
        SCOPED_TRACE(member);
        EXPECT_THAT(text.toStdString(), testing::Not(HasSubstr(member)));
    }
}

TEST(StudyContracts, ValuesOfTheWrongKindAreRefused)
{
    const std::pair<const char *, const char *> cases[] = {
        {R"("Interval":"1")", "The JSON value at $.Interval must be an integer, not a string."},
        {R"("TimeUnit":"Days")", "The JSON value at $.TimeUnit must be an integer, not a string."},
        {R"("Interval":1.5)", "The JSON value at $.Interval must be an integer, not a number."},
        {R"("Interval":null)", "The JSON value at $.Interval must be an integer, not null."},
        {R"("StartTime":null)", "The JSON value at $.StartTime must be a string, not null."},
        {R"("StartTime":"25:00:00")",
         R"(The JSON string "25:00:00" at $.StartTime is not a valid time span.)"},
        {R"("StartDateTime":"2000-02-30")",
         R"(The JSON string "2000-02-30" at $.StartDateTime is not a valid date and time.)"},
        {R"("Id":"{0f8fad5b-d9cb-469f-a165-70867728950e}")",
         R"(The JSON string "{0f8fad5b-d9cb-469f-a165-70867728950e}" at $.Id is not a valid GUID.)"},
        {R"("Bodies":[null])", "The JSON value at $.Bodies[0] must be an object, not null."},
        {R"("Metrics":[0,"Speed"])",
         "The JSON value at $.Metrics[1] must be an integer, not a string."},
        {R"("Location":[])", "The JSON value at $.Location must be an object, not an array."},
    };
    for (const auto &[members, message] : cases) {
        SCOPED_TRACE(members);
        EXPECT_THAT([&members = members] { ReadStudyText(StudyJson("EphemeridesStudy", members)); },
                    ThrowsMessage<JsonError>(StrEq(message)));
    }
}

TEST(StudyContracts, StoredSettingsAreValidatedInOrderAfterReading)
{
    const std::pair<const char *, const char *> cases[] = {
        {R"("Name":"Mars","ZodiacSystem":2)",
         "The study 'Mars' has ZodiacSystem 2, which this version does not recognise. The file "
         "may have been saved by a newer version."},
        {R"("Name":"Mars","ZodiacSystem":1,"TimeUnit":9)",
         "The study 'Mars' has TimeUnit 9, which this version does not recognise. The file may "
         "have been saved by a newer version."},
        {R"("TimeUnit":9,"CoordinateOrigin":5)",
         "The study '' has CoordinateOrigin 5, which this version does not recognise. The file "
         "may have been saved by a newer version."},
        {R"("ReferencePlane":-1,"TimeUnit":6)",
         "The study '' has ReferencePlane -1, which this version does not recognise. The file "
         "may have been saved by a newer version."},
    };
    for (const auto &[members, message] : cases) {
        SCOPED_TRACE(members);
        for (const char *kind : {"EphemeridesStudy", "GraphicAspectEphemeridesStudy"}) {
            EXPECT_THAT(([&members = members, kind] { ReadStudyText(StudyJson(kind, members)); }),
                        ThrowsMessage<InvalidDataError>(StrEq(message)));
        }
    }
    // Nothing else is checked.
    EXPECT_NO_THROW(ReadStudyText(StudyJson(
        "EphemeridesStudy",
        R"("Interval":0,"StartDateTime":"2001-01-01","EndDateTime":"2000-01-01","Bodies":[])")));
}

TEST(StudyContracts, BodiesTheOriginDoesNotOfferAreDroppedInOrder)
{
    auto geo = MakeStudy<EphemeridesStudy>();
    enum : int { Sun = 0, Moon = 1, Mars = 4, Jupiter = 5, Earth = 14 };
    geo->SetBodies({B(Mars), B(Sun), B(Jupiter), B(Moon)});
    geo->SetCoordinateOrigin(CoordinateOrigin::Heliocentric);
    const auto back = ReadStudyText(WriteStudyText(*geo));
    std::vector<int> numbers;
    for (const Body &body : static_cast<const EphemeridesStudy &>(*back).Bodies())
        numbers.push_back(body.Nbr());
    EXPECT_EQ(numbers, (std::vector<int>{Mars, Jupiter}));

    auto aspects = MakeStudy<AspectEphemeridesStudy>();
    aspects->SetInnerBodies({B(Moon), B(Mars)});
    aspects->SetOuterBodies({B(Sun), B(Jupiter)});
    aspects->SetCoordinateOrigin(CoordinateOrigin::Heliocentric);
    const auto aspectBack = ReadStudyText(WriteStudyText(*aspects));
    const auto &typed = static_cast<const AspectEphemeridesStudy &>(*aspectBack);
    ASSERT_EQ(typed.InnerBodies().size(), 1u);
    EXPECT_EQ(typed.InnerBodies()[0].Nbr(), Mars);
    ASSERT_EQ(typed.OuterBodies().size(), 1u);
    EXPECT_EQ(typed.OuterBodies()[0].Nbr(), Jupiter);
}

TEST(StudyContracts, NamesAreEscapedAsTheFileFormDemands)
{
    auto study = MakeStudy<EphemeridesStudy>(
        QStringLiteral("Z\u00fcrich & Gen\u00e8ve"),
        std::make_shared<Location>(QStringLiteral("Z\u00fcrich & Gen\u00e8ve"), QString(), 47.37,
                                   8.54, 1339.0));
    const QByteArray text = WriteStudyText(*study);
    EXPECT_THAT(text.toStdString(), HasSubstr(R"("Name": "Z\u00FCrich \u0026 Gen\u00E8ve")"));
    EXPECT_THAT(text.toStdString(), HasSubstr(R"("TimeZoneId": null)"));
    const auto back = ReadStudyText(text);
    EXPECT_EQ(back->Name(), study->Name());
    EXPECT_TRUE(back->Location()->TimeZoneId().isNull());
    EXPECT_EQ(WriteStudyText(*back), text);
}
