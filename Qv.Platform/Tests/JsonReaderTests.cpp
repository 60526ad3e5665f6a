#include <Qv.Platform/Exceptions.h>
#include <Qv.Platform/JsonReader.h>
#include <Qv.TestSupport/QtPrinters.h>

#include <gmock/gmock.h>

using namespace Qv::Platform;
using testing::HasSubstr;
using testing::StartsWith;
using testing::StrEq;
using testing::ThrowsMessage;

TEST(JsonReader, RejectsNestingBeyondTheLimit)
{
    const std::string deep = std::string(10, '[') + std::string(10, ']');
    EXPECT_NO_THROW(Json::Parse(deep, 10));
    EXPECT_THAT([&] { Json::Parse(deep, 9); },
                ThrowsMessage<JsonError>(StrEq("The JSON text is nested deeper than 9 levels.")));
    const std::string objects = R"({"a":{"b":{"c":{}}}})";
    EXPECT_THROW(Json::Parse(objects, 3), JsonError);
    EXPECT_NO_THROW(Json::Parse(objects, 4));
    // Brackets and escaped quotes inside strings are text, not nesting.
    EXPECT_NO_THROW(Json::Parse(std::string_view(R"(["[[[{{", "\"[[[", "\\", "]]}"])"), 1));
    EXPECT_NO_THROW(Json::Parse(std::string_view(R"({"[[": {"\"{": 1}})"), 2));
}

TEST(JsonReader, MalformedTextIsAJsonError)
{
    using namespace std::string_view_literals;
    // Text after a NUL byte is not ignored: the NUL itself makes the text malformed.
    for (const std::string_view text : {""sv, "{"sv, "[1,]"sv, "{\"a\" 1}"sv, "nul"sv, "1 2"sv,
                                        "[1]\0x"sv, "\0"sv, "[\"a\0\"]"sv}) {
        SCOPED_TRACE(std::string(text));
        EXPECT_THAT([&] { Json::Parse(text); },
                    ThrowsMessage<JsonError>(HasSubstr("The JSON text is malformed")));
    }
    // Our sentence names the place, the last character read (here the line feed after "tru",
    // where the parser counts the next line already); the parser's own text comes after it.
    EXPECT_THAT(
        [] { Json::Parse("{\n  \"a\": tru\n}"sv); },
        ThrowsMessage<JsonError>(StartsWith(
            "The JSON text is malformed at line 2, column 11. [json.exception.parse_error.101] "
            "parse error at line 3, column 0: ")));
    EXPECT_THAT(
        [] { Json::Parse("[1,\n"sv); },
        ThrowsMessage<JsonError>(StartsWith("The JSON text is malformed at line 2, column 1. "
                                            "[json.exception.parse_error.101] parse error at "
                                            "line 2, column 1: ")));
    EXPECT_THAT(
        [] { Json::Parse("1e400"sv); },
        ThrowsMessage<JsonError>(StartsWith("The JSON text is malformed. [json.exception.")));
    // An escaped NUL inside a string is text like any other.
    EXPECT_EQ(Json::Parse("[\"a\\u0000b\"]"sv)[0].get<std::string>(), std::string("a\0b", 3));
}

TEST(JsonReader, Int32AcceptsOnlyIntegersInRange)
{
    struct Case
    {
        const char *text;
        bool ok;
        std::int32_t value;
    };
    const char *const outOfRange
        = "The JSON number at $.X is outside the range of a 32-bit integer.";
    const Case cases[] = {
        {"0", true, 0},
        {"-2147483648", true, INT32_MIN},
        {"2147483647", true, INT32_MAX},
        {"2147483648", false, 0},
        {"-2147483649", false, 0},
        {"9223372036854775807", false, 0},
        {"18446744073709551615", false, 0},
        {"-9223372036854775808", false, 0},
        {"1.0", false, 0},
        {"\"1\"", false, 0},
        {"null", false, 0},
        {"true", false, 0},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.text);
        const auto v = Json::Parse(std::string_view(c.text));
        if (c.ok)
            EXPECT_EQ(Json::ReadInt32(v, "$.X"), c.value);
        else if (v.is_number_integer())
            EXPECT_THAT([&] { Json::ReadInt32(v, "$.X"); },
                        ThrowsMessage<JsonError>(StrEq(outOfRange)));
        else
            EXPECT_THAT([&] { Json::ReadInt32(v, "$.X"); },
                        ThrowsMessage<JsonError>(HasSubstr("$.X must be an integer")));
    }
}

TEST(JsonReader, KindChecksNameThePath)
{
    const auto doc = Json::Parse(std::string_view(R"({"A":[1,"x",null,2.5,false]})"));
    const auto &a = Json::RequireArray(*Json::FindMember(doc, "A"), "$.A");
    EXPECT_EQ(Json::ReadDouble(a[0], "$.A[0]"), 1.0);
    EXPECT_EQ(Json::ReadString(a[1], "$.A[1]"), QStringLiteral("x"));
    EXPECT_FALSE(Json::ReadNullableString(a[2], "$.A[2]").has_value());
    EXPECT_EQ(Json::ReadDouble(a[3], "$.A[3]"), 2.5);
    EXPECT_FALSE(Json::ReadBool(a[4], "$.A[4]"));
    EXPECT_THAT([&] { Json::ReadString(a[0], Json::Index("$.A", 0)); },
                ThrowsMessage<JsonError>(
                    StrEq("The JSON value at $.A[0] must be a string, not an integer.")));
    EXPECT_THROW(Json::RequireObject(a, "$.A"), JsonError);
    EXPECT_EQ(Json::FindMember(doc, "a"), nullptr);
    EXPECT_NE(Json::FindMemberIgnoreCase(doc, "a"), nullptr);
}

TEST(JsonReader, RefusesWhatTheFilesMustNotHold)
{
    // Nesting: 64 levels are read, 65 refused.
    const std::string depth64 = std::string(64, '[') + std::string(64, ']');
    const std::string depth65 = std::string(65, '[') + std::string(65, ']');
    EXPECT_NO_THROW(Json::Parse(depth64));
    EXPECT_THROW(Json::Parse(depth65), JsonError);

    // Integers only where an integer is wanted, and only in range.
    for (const char *text : {"true", "1.5", "1e2", "\"7\"", "2147483648"}) {
        SCOPED_TRACE(text);
        EXPECT_THROW(Json::ReadInt32(Json::Parse(std::string_view(text)), "$.Interval"), JsonError);
    }
    EXPECT_THROW(Json::ReadInt64(Json::Parse(std::string_view("9223372036854775808")), "$"),
                 JsonError);
    // Booleans are only true and false; numbers are never read from strings.
    EXPECT_THROW(Json::ReadBool(Json::Parse(std::string_view("1")), "$"), JsonError);
    EXPECT_THROW(Json::ReadDouble(Json::Parse(std::string_view("\"1.5\"")), "$"), JsonError);

    // Comments, trailing commas and numbers too large for a double are malformed.
    for (const char *text : {"[1] // x", "{\"a\":1,}", "1e400", "[1e999]"}) {
        SCOPED_TRACE(text);
        EXPECT_THROW(Json::Parse(std::string_view(text)), JsonError);
    }
    // A byte-order mark at the start is accepted.
    EXPECT_EQ(Json::Parse(std::string_view("\xEF\xBB\xBF\"Dark\"")).get<std::string>(), "Dark");
}
