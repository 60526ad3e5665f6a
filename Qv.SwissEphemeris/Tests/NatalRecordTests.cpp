#include <Qv.Platform/Exceptions.h>
#include <Qv.SwissEphemeris/JsonConverters/AmbiguousTimeResolutionJsonConverter.h>
#include <Qv.SwissEphemeris/NatalRecord.h>
#include <Qv.TestSupport/QtPrinters.h>

#include <gmock/gmock.h>

using namespace Qv::SwissEphemeris;
using JsonConverters::AmbiguousTimeResolutionJsonConverter;
using Qv::Platform::DateTime;
using Qv::Platform::DateTimeKind;
namespace Json = Qv::Platform::Json;

TEST(NatalRecord, KeepsWallClockTimesAndDefaultsTheResolution)
{
    const DateTime utc(1990, 7, 4, 12, 30, 0, 0, DateTimeKind::Utc);
    NatalRecord record(QStringLiteral("Ada"), utc, QStringLiteral("Europe/London"),
                       QStringLiteral("London"), 51.5, -0.12, 50);
    EXPECT_EQ(record.NatalDateTime().Kind(), DateTimeKind::Unspecified);
    EXPECT_EQ(record.NatalDateTime(), utc);
    EXPECT_EQ(record.AmbiguousTimeResolution(), AmbiguousTimeResolution::Default);

    record.SetNatalDateTime(DateTime(2000, 1, 1, 0, 0, 0, 0, DateTimeKind::Local));
    EXPECT_EQ(record.NatalDateTime().Kind(), DateTimeKind::Unspecified);
    EXPECT_EQ(record.NatalDateTime().Year(), 2000);

    const NatalRecord later(QStringLiteral("Bo"), utc, QStringLiteral("UTC"), QString(), 0, 0, 0,
                            AmbiguousTimeResolution::Later);
    EXPECT_EQ(later.AmbiguousTimeResolution(), AmbiguousTimeResolution::Later);
    EXPECT_LT(record.CompareTo(&later), 0);
    EXPECT_THROW(record.CompareTo(nullptr), Qv::Platform::ArgumentNullError);
}

TEST(AmbiguousTimeResolutionJson, WritesNamesAndReadsNamesOrNumbers)
{
    EXPECT_EQ(AmbiguousTimeResolutionJsonConverter::Write(AmbiguousTimeResolution::Later).dump(),
              "\"Later\"");
    EXPECT_EQ(AmbiguousTimeResolutionJsonConverter::Write(AmbiguousTimeResolution::Default).dump(),
              "\"Default\"");
    EXPECT_EQ(
        AmbiguousTimeResolutionJsonConverter::Write(static_cast<AmbiguousTimeResolution>(7)).dump(),
        "7");
    struct Case
    {
        const char *json;
        int expected;
    };
    const Case cases[]
        = {{R"("Earlier")", 1}, {R"("later")", 2}, {R"("DEFAULT")", 0}, {"2", 2}, {"0", 0}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.json);
        EXPECT_EQ(
            int(AmbiguousTimeResolutionJsonConverter::Read(Json::Parse(std::string_view(c.json)))),
            c.expected);
    }
    for (const char *json : {R"("Soon")", R"("")", "1.5", "null", "true", "[]", "4294967296"}) {
        SCOPED_TRACE(json);
        EXPECT_THROW(
            AmbiguousTimeResolutionJsonConverter::Read(Json::Parse(std::string_view(json))),
            Qv::Platform::JsonError);
    }
}
