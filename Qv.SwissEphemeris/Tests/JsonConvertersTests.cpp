#include <Qv.Platform/Exceptions.h>
#include <Qv.SwissEphemeris/JsonConverters/DateTimeUTCJsonConverter.h>
#include <Qv.SwissEphemeris/JsonConverters/WallClockDateTimeJsonConverter.h>

#include <gmock/gmock.h>

namespace {

using namespace Qv::SwissEphemeris;
using namespace Qv::SwissEphemeris::JsonConverters;
using Qv::Platform::DateTime;
using Qv::Platform::JsonError;
namespace Json = Qv::Platform::Json;

TEST(DateTimeUTCJsonConverter, WritesAndReadsTheTextForm)
{
    const DateTimeUTC value(1950, 1, 1, 12, 0, 9.5);
    const Json::Value json = DateTimeUTCJsonConverter::Write(value);
    EXPECT_EQ(json.dump(), R"("1950-01-01T12:00:09.500")");
    const DateTimeUTC back = DateTimeUTCJsonConverter::Read(json);
    EXPECT_EQ(back, value);
    EXPECT_EQ(back.Seconds(), 9.5);

    // Through nlohmann's own conversions as well.
    const Json::Value member = Json::Parse(std::string_view(R"({"At":"1950-01-01T12:00:09.500"})"));
    EXPECT_EQ(member.at("At").get<DateTimeUTC>(), value);
    Json::Value out;
    out["At"] = value;
    EXPECT_EQ(out, member);
}

TEST(DateTimeUTCJsonConverter, RefusedTextNamesItselfAndKeepsTheCause)
{
    struct Case
    {
        const char *json;
        const char *message;
    };
    const Case cases[] = {
        {R"("2024-03-05")", R"(Could not parse "2024-03-05" at $ as a DateTimeUTC timestamp.)"},
        {R"("yesterday at noon, roughly")",
         R"(Could not parse "yesterday at noon, roughly" at $ as a DateTimeUTC timestamp.)"},
        {R"("2023-02-29T00:00:00.000")",
         R"(Could not parse "2023-02-29T00:00:00.000" at $ as a DateTimeUTC timestamp.)"},
        {R"("2024-03-05T07:08:NaN   ")",
         R"(Could not parse "2024-03-05T07:08:NaN   " at $ as a DateTimeUTC timestamp.)"},
        {"null", R"(Could not parse "" at $ as a DateTimeUTC timestamp.)"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.json);
        try {
            DateTimeUTCJsonConverter::Read(Json::Parse(std::string_view(c.json)));
            ADD_FAILURE() << "no error";
        } catch (const JsonError &error) {
            EXPECT_EQ(error.Message().toStdString(), c.message);
            EXPECT_TRUE(error.InnerException());
        }
    }
    // A huge text from a file is quoted cut short.
    const std::string huge = "2024-03-05Tnoon" + std::string(1000, 'x');
    EXPECT_THAT([&] { DateTimeUTCJsonConverter::Read(Json::Value(huge)); },
                ::testing::ThrowsMessage<JsonError>(
                    ::testing::StrEq("Could not parse \"" + huge.substr(0, 100)
                                     + "...\" at $ as a DateTimeUTC timestamp.")));
    // The path of the value is named, as every other reading error names it.
    EXPECT_THAT(
        [] {
            DateTimeUTCJsonConverter::Read(Json::Value("-024-03-05T12:30:05.250"),
                                           "$.Records[0].DateTimeUtc");
        },
        ::testing::ThrowsMessage<JsonError>(
            ::testing::StrEq(R"(Could not parse "-024-03-05T12:30:05.250" at )"
                             R"($.Records[0].DateTimeUtc as a DateTimeUTC timestamp.)")));
    EXPECT_THAT([] { DateTimeUTCJsonConverter::Read(Json::Value(42), "$.Records[0].DateTimeUtc"); },
                ::testing::ThrowsMessage<JsonError>(::testing::StrEq(
                    "The JSON value at $.Records[0].DateTimeUtc must be a string, not an "
                    "integer.")));
}

TEST(WallClockDateTimeJsonConverter, WritesTheClockTimeWithoutZone)
{
    const DateTime value(2024, 3, 5, 7, 8, 9, 500, Qv::Platform::DateTimeKind::Utc);
    EXPECT_EQ(WallClockDateTimeJsonConverter::Write(value).dump(), R"("2024-03-05T07:08:09.5")");
    EXPECT_EQ(WallClockDateTimeJsonConverter::Write(DateTime(1990, 6, 1)).dump(),
              R"("1990-06-01T00:00:00")");
}

TEST(WallClockDateTimeJsonConverter, ReadsTheClockTimeAsWritten)
{
    struct Case
    {
        const char *json;
        const char *clock;
    };
    const Case cases[] = {
        {R"("1990-06-01T14:30:00")", "1990-06-01T14:30:00"},
        {R"("1990-06-01T14:30:00.25")", "1990-06-01T14:30:00.25"},
        {R"("1990-06-01T14:30:00Z")", "1990-06-01T14:30:00"},
        {R"("1990-06-01T14:30:00-04:00")", "1990-06-01T14:30:00"},
        {R"("1990-06-01")", "1990-06-01T00:00:00"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.json);
        const DateTime value
            = WallClockDateTimeJsonConverter::Read(Json::Parse(std::string_view(c.json)));
        EXPECT_EQ(value.ToIsoString().toStdString(), c.clock);
        EXPECT_EQ(value.Kind(), Qv::Platform::DateTimeKind::Unspecified);
    }
    for (const char *json :
         {R"("14:30")", R"("1990-06-01 14:30")", R"("")", "null", "19900601", R"({"Year":1990})"}) {
        SCOPED_TRACE(json);
        EXPECT_THAT(
            [&] { WallClockDateTimeJsonConverter::Read(Json::Parse(std::string_view(json))); },
            ::testing::ThrowsMessage<JsonError>(
                ::testing::StrEq("The JSON value is not a date and time.")));
    }
}

} // namespace
