#include "ChartRequestFixtures.h"

#include <Qv.ChartIpc/ChartIpcSerializer.h>
#include <Qv.ChartIpc/ChartRequestReader.h>
#include <Qv.Platform/Exceptions.h>

#include <gmock/gmock.h>

namespace {

using namespace Qv::ChartIpc;
using namespace Qv::ChartIpc::Tests;
using Qv::Platform::DateTimeKind;
using Qv::Platform::JsonError;
using Qv::SwissEphemeris::AmbiguousTimeResolution;

ChartRequestEnvelope Read(const std::string &text)
{
    return ChartRequestReader::Read(QByteArrayView(text.data(), qsizetype(text.size())));
}

TEST(ChartRequestReader, ReadsBackWhatTheSerializerWrote)
{
    const ChartRequestEnvelope envelope = Read(WorkedExampleText);
    EXPECT_EQ(ChartIpcSerializer::Serialize(envelope).toStdString(), WorkedExampleText);
    ASSERT_TRUE(envelope.Mundane());
    EXPECT_FALSE(envelope.Transit());
    EXPECT_EQ(envelope.Mundane()->Bodies()->at(1).Name(), QStringLiteral("Mars"));
    // The body type rules decide what the wire does not carry.
    EXPECT_TRUE(envelope.Mundane()->Bodies()->at(1).GoesRetrograde());

    const std::string transit
        = R"({"SchemaVersion":1,"RequestType":"OpenTransitChart","Transit":{"Params":{)"
          R"("LocalDateTime":"2024-03-05T13:30:00","DateTimeUtc":null,"Location":null,)"
          R"("ZodiacSystem":1,"CoordinateOrigin":2,"ReferencePlane":1,"NatalRecord":{)"
          R"("Name":"Ada","NatalDateTime":"1815-12-10T13:00:00","TimeZoneId":null,)"
          R"("LocationName":"London","Latitude":51.5,"Longitude":-0.125,"Height":30,)"
          R"("AmbiguousTimeResolution":"Earlier"},"NatalDateTime":"1815-12-10T13:00:00"},)"
          R"("Bodies":[],"NatalBodies":null,"AspectAngles":[1.5E-05],)"
          R"("ParallelAspectDisplay":3},"Mundane":null})";
    EXPECT_EQ(ChartIpcSerializer::Serialize(Read(transit)).toStdString(), transit);
}

TEST(ChartRequestReader, FollowsTheReadingRules)
{
    // Any order, unknown members skipped, absent members null or zero, a name or an integer
    // for the ambiguous-time choice, the designator deciding a local date-time's kind.
    const auto envelope
        = Read(R"({"Mundane":{"Extra":[{"deep":[1,2]}],"ParallelAspectDisplay":null,)"
               R"("Params":{"ReferencePlane":1,"LocalDateTime":"2024-03-05T13:30:00.25Z"}},)"
               R"("Transit":{"Params":{"NatalRecord":{"AmbiguousTimeResolution":2}}}})");
    EXPECT_EQ(envelope.SchemaVersion(), 1);
    EXPECT_EQ(envelope.RequestType(), QStringLiteral(""));
    const auto &mundane = envelope.Mundane()->Params();
    EXPECT_EQ(mundane.LocalDateTime().Kind(), DateTimeKind::Utc);
    EXPECT_EQ(mundane.LocalDateTime().Millisecond(), 250);
    EXPECT_EQ(int(mundane.ReferencePlane()), 1);
    EXPECT_FALSE(mundane.DateTimeUtc().has_value());
    EXPECT_EQ(mundane.Location(), nullptr);
    EXPECT_EQ(envelope.Mundane()->Bodies(), nullptr);
    EXPECT_EQ(envelope.Transit()->Params().NatalRecord()->AmbiguousTimeResolution(),
              AmbiguousTimeResolution::Later);
    EXPECT_TRUE(Read(R"({"RequestType":null})").RequestType().isNull());
}

TEST(ChartRequestReader, RejectsWhatTheFormatDoesNotAllow)
{
    struct Case
    {
        const char *Name;
        std::string Text;
    };
    const std::vector<Case> cases = {
        {"malformed JSON", R"({"SchemaVersion":1,)"},
        {"not an object", R"([1])"},
        {"a mundane request without Params", R"({"Mundane":{"Bodies":[]}})"},
        {"a transit request without Params", R"({"Transit":{}})"},
        {"a number given as a string", R"({"SchemaVersion":"1"})"},
        {"a fraction for an integer", R"({"SchemaVersion":1.5})"},
        {"an enumeration by name", R"({"Mundane":{"Params":{"ZodiacSystem":"Sidereal"}}})"},
        {"an angle given as a string", R"({"Mundane":{"Params":{},"AspectAngles":["90"]}})"},
        {"a null body", R"({"Mundane":{"Params":{},"Bodies":[null]}})"},
        {"a name compared with case", R"({"mundane":{},"Mundane":{"params":{}}})"},
        {"a local date-time that is no date", R"({"Mundane":{"Params":{"LocalDateTime":"x"}}})"},
        {"a wall-clock date-time that is no date",
         R"({"Transit":{"Params":{"NatalDateTime":"1815-13-10"}}})"},
        {"a Universal Time text that does not parse",
         R"({"Mundane":{"Params":{"DateTimeUtc":"2024-03-05"}}})"},
        {"an unknown ambiguous-time name",
         R"({"Transit":{"Params":{"NatalRecord":{"AmbiguousTimeResolution":"Sooner"}}}})"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.Name);
        EXPECT_THROW(Read(c.Text), Qv::Platform::Exception);
    }
    // A signed year: what the reader took would be written back as text it refuses.
    EXPECT_THAT([] { Read(R"({"Mundane":{"Params":{"DateTimeUtc":"-024-03-05T12:30:05.250"}}})"); },
                ::testing::ThrowsMessage<JsonError>(::testing::StrEq(
                    R"(Could not parse "-024-03-05T12:30:05.250" at )"
                    R"($.Mundane.Params.DateTimeUtc as a DateTimeUTC timestamp.)")));
    const std::string tooLong(ChartRequestReader::MaxInputBytes + 1, ' ');
    EXPECT_THAT([&] { Read(tooLong); },
                ::testing::ThrowsMessage<JsonError>(::testing::HasSubstr("may not exceed")));
}

} // namespace
