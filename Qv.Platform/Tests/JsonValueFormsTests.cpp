#include <Qv.Platform/Exceptions.h>
#include <Qv.Platform/JsonValueForms.h>
#include <Qv.TestSupport/QtPrinters.h>

#include <gmock/gmock.h>

using namespace Qv::Platform;
using testing::HasSubstr;
using testing::StrEq;
using testing::ThrowsMessage;

TEST(JsonValueForms, TimeSpansRoundTripInTheirOneForm)
{
    struct Case
    {
        std::int64_t ticks;
        const char *text;
    };
    const Case cases[] = {
        {0, "00:00:00"},
        {15'000'000, "00:00:01.5000000"},
        {DateTime::TicksPerDay + 2 * DateTime::TicksPerHour, "1.02:00:00"},
        {-DateTime::TicksPerSecond, "-00:00:01"},
        {-(DateTime::TicksPerDay + 3 * DateTime::TicksPerMinute + 500'000), "-1.00:03:00.0500000"},
        {23 * DateTime::TicksPerHour + 59 * DateTime::TicksPerMinute + 59 * DateTime::TicksPerSecond
             + 9'999'999,
         "23:59:59.9999999"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(Json::FormatTimeSpan(TimeSpan(c.ticks)), QString::fromLatin1(c.text));
        const auto back = Json::TryParseTimeSpan(QString::fromLatin1(c.text));
        ASSERT_TRUE(back.has_value());
        EXPECT_EQ(back->count(), c.ticks);
    }
    EXPECT_EQ(Json::TryParseTimeSpan(u"00:00:00.5")->count(), 5'000'000);
    for (const char *bad : {"", "1:00:00", "24:00:00", "00:60:00", "00:00:60", "00:00", "00:00:00.",
                            "00:00:00.12345678", "1.", ".00:00:00", "x.00:00:00",
                            "99999999.00:00:00", "00:00:00 ", "+00:00:00"}) {
        SCOPED_TRACE(bad);
        EXPECT_FALSE(Json::TryParseTimeSpan(QString::fromLatin1(bad)).has_value());
    }
}

TEST(JsonValueForms, GuidsAreWrittenLowerCaseAndReadOnlyInThatShape)
{
    const QUuid id = QUuid::fromString(u"{0F8FAD5B-D9CB-469F-A165-70867728950E}");
    EXPECT_EQ(Json::FormatGuid(id), QStringLiteral("0f8fad5b-d9cb-469f-a165-70867728950e"));
    EXPECT_EQ(Json::TryParseGuid(u"0F8FAD5B-D9CB-469F-A165-70867728950E"), id);
    EXPECT_EQ(Json::TryParseGuid(u"0f8fad5b-d9cb-469f-a165-70867728950e"), id);
    for (const char16_t *bad :
         {u"{0f8fad5b-d9cb-469f-a165-70867728950e}", u"0f8fad5bd9cb469fa16570867728950e",
          u"0f8fad5b-d9cb-469f-a165-7086772895", u"0f8fad5b-d9cb-469f-a165-70867728950g",
          u"0f8fad5b_d9cb-469f-a165-70867728950e"}) {
        SCOPED_TRACE(QString::fromUtf16(bad).toStdString());
        EXPECT_FALSE(Json::TryParseGuid(QStringView(bad)).has_value());
    }
}

TEST(JsonValueForms, ReadersNameThePathAndQuoteAtMostAHundredCharacters)
{
    const auto doc = Json::Parse(std::string_view(R"({"A":"1.5","B":7})"));
    EXPECT_THAT([&] { Json::ReadTimeSpan(doc.at("A"), "$.A"); },
                ThrowsMessage<JsonError>(
                    StrEq("The JSON string \"1.5\" at $.A is not a valid time span.")));
    EXPECT_THAT(
        [&] { Json::ReadGuid(doc.at("B"), "$.B"); },
        ThrowsMessage<JsonError>(StrEq("The JSON value at $.B must be a string, not an integer.")));
    const Json::Value longText = std::string(5000, 'x');
    EXPECT_THAT([&] { Json::ReadDateTime(longText, "$.C"); },
                ThrowsMessage<JsonError>(StrEq("The JSON string \"" + std::string(100, 'x')
                                               + "...\" at $.C is not a valid date and time.")));
}
