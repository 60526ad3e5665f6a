#include "ChartRequestFixtures.h"

#include <Qv.ChartIpc/ChartIpcSerializer.h>
#include <Qv.Platform/Exceptions.h>

#include <QDateTime>

#include <gmock/gmock.h>

#include <limits>

namespace {

using namespace Qv::ChartIpc;
using namespace Qv::ChartIpc::Tests;
using Qv::ChartContracts::MundaneChartParams;
using Qv::ChartContracts::ParallelAspectDisplay;
using Qv::ChartContracts::TransitChartParams;
using Qv::Platform::ArgumentError;
using Qv::Platform::DateTime;
using Qv::Platform::DateTimeKind;
using Qv::SwissEphemeris::AmbiguousTimeResolution;
using Qv::SwissEphemeris::Body;
using Qv::SwissEphemeris::BodyType;
using Qv::SwissEphemeris::CoordinateOrigin;
using Qv::SwissEphemeris::DateTimeUTC;
using Qv::SwissEphemeris::Location;
using Qv::SwissEphemeris::NatalRecord;
using Qv::SwissEphemeris::ReferencePlane;
using Qv::SwissEphemeris::ZodiacSystem;
using ::testing::HasSubstr;

std::string Text(const ChartRequestEnvelope &envelope)
{
    return ChartIpcSerializer::Serialize(envelope).toStdString();
}

ChartRequestEnvelope Mundane(const MundaneChartParams &params,
                             Qv::ChartContracts::BodyList bodies = nullptr,
                             Qv::ChartContracts::AngleList angles = nullptr,
                             std::optional<ParallelAspectDisplay> parallel = std::nullopt)
{
    return ChartRequestEnvelope::For(
        OpenMundaneChartRequest(params, std::move(bodies), std::move(angles), parallel));
}

MundaneChartParams At(const DateTime &local, std::optional<DateTimeUTC> universal = std::nullopt,
                      std::shared_ptr<const Location> place = Greenwich())
{
    return MundaneChartParams(local, std::move(place), ZodiacSystem::Sidereal,
                              CoordinateOrigin::Heliocentric, ReferencePlane::Equatorial,
                              universal);
}

// The value of one member in the text, up to the next comma or brace.
std::string MemberText(const std::string &text, const std::string &name)
{
    const auto start = text.find("\"" + name + "\":");
    if (start == std::string::npos)
        return "<absent>";
    const auto valueStart = start + name.size() + 3;
    return text.substr(valueStart, text.find_first_of(",}", valueStart) - valueStart);
}

TEST(ChartIpcSerializer, TheWorkedExampleByteForByte)
{
    const QString text = ChartIpcSerializer::Serialize(WorkedExample());
    EXPECT_EQ(text.toStdString(), WorkedExampleText);
}

TEST(ChartIpcSerializer, DateTimeTextForms)
{
    const DateTime whole(2024, 3, 5, 13, 30);
    struct Case
    {
        const char *Name;
        MundaneChartParams Params;
        const char *Member;
        std::string Expected;
    };
    const std::vector<Case> cases = {
        {"A: a whole second", At(whole), "LocalDateTime", "\"2024-03-05T13:30:00\""},
        {"A: half a second", At(whole.AddTicks(5'000'000)), "LocalDateTime",
         "\"2024-03-05T13:30:00.5\""},
        {"A: all seven digits", At(whole.AddTicks(1'234'567)), "LocalDateTime",
         "\"2024-03-05T13:30:00.1234567\""},
        {"A: a UTC value", At(whole.WithKind(DateTimeKind::Utc)), "LocalDateTime",
         "\"2024-03-05T13:30:00Z\""},
        {"C: absent", At(whole), "DateTimeUtc", "null"},
        {"C: seconds 7.25", At(whole, DateTimeUTC(2024, 3, 5, 13, 30, 7.25)), "DateTimeUtc",
         "\"2024-03-05T13:30:07.250\""},
        {"C: seconds 59.9999 are cut, not carried",
         At(whole, DateTimeUTC(2024, 3, 5, 13, 30, 59.9999)), "DateTimeUtc",
         "\"2024-03-05T13:30:59.999\""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.Name);
        EXPECT_EQ(MemberText(Text(Mundane(c.Params)), c.Member), c.Expected);
    }
}

// The offset's sign is escaped like every "+" in a string.
TEST(ChartIpcSerializer, ALocalValueCarriesThisMachinesOffset)
{
    const DateTime local = DateTime(2024, 7, 1, 12, 0).WithKind(DateTimeKind::Local);
    const int offset = local.ToQDateTime().offsetFromUtc() / 60;
    const QString designator
        = QStringLiteral("%1%2:%3")
              .arg(offset < 0 ? QStringLiteral("-") : QStringLiteral("\\u002B"))
              .arg(std::abs(offset) / 60, 2, 10, QLatin1Char('0'))
              .arg(std::abs(offset) % 60, 2, 10, QLatin1Char('0'));
    EXPECT_EQ(MemberText(Text(Mundane(At(local))), "LocalDateTime"),
              "\"2024-07-01T12:00:00" + designator.toStdString() + "\"");
}

TEST(ChartIpcSerializer, StringsBecomePrintableAscii)
{
    struct Case
    {
        const char *Name;
        QString Value;
        std::string Expected;
    };
    const std::vector<Case> cases = {
        {"a letter outside ASCII", QStringLiteral("Zürich"), R"("Z\u00FCrich")"},
        {"an apostrophe", QStringLiteral("Land's End"), R"("Land\u0027s End")"},
        {"HTML-sensitive characters", QStringLiteral("<a&b+`>"),
         R"("\u003Ca\u0026b\u002B\u0060\u003E")"},
        {"a double quote and a backslash", QStringLiteral("\"x\\y"), R"("\u0022x\\y")"},
        {"control characters", QStringLiteral("a\tb\nc\x01"), R"("a\tb\nc\u0001")"},
        {"a character beyond U+FFFF", QString::fromUtf8("\xF0\x9F\x8C\x8D"), R"("\uD83C\uDF0D")"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.Name);
        const auto place
            = std::make_shared<const Location>(c.Value, QStringLiteral("UTC"), 0.0, 0.0, 0.0);
        const std::string text = Text(Mundane(At(DateTime(2024, 1, 1), std::nullopt, place)));
        EXPECT_EQ(MemberText(text, "Name"), c.Expected);
        for (unsigned char byte : text)
            ASSERT_TRUE(byte >= 0x20 && byte <= 0x7E) << "byte " << int(byte);
    }
}

TEST(ChartIpcSerializer, AbsentAndEmptyListsAndMembersAreAlwaysWritten)
{
    const auto params = At(DateTime(2024, 1, 1));
    const std::string absent = Text(Mundane(params));
    EXPECT_EQ(MemberText(absent, "Bodies"), "null");
    EXPECT_EQ(MemberText(absent, "AspectAngles"), "null");
    EXPECT_EQ(MemberText(absent, "ParallelAspectDisplay"), "null");
    EXPECT_THAT(absent,
                ::testing::StartsWith(
                    R"({"SchemaVersion":1,"RequestType":"OpenMundaneChart","Transit":null,)"));

    const std::string empty = Text(Mundane(params, std::make_shared<const std::vector<Body>>(),
                                           std::make_shared<const std::vector<double>>(),
                                           ParallelAspectDisplay::Parallels));
    EXPECT_THAT(empty, HasSubstr(R"("Bodies":[],"AspectAngles":[],"ParallelAspectDisplay":2})"));

    const std::string noPlace = Text(Mundane(At(DateTime(2024, 1, 1), std::nullopt, nullptr)));
    EXPECT_EQ(MemberText(noPlace, "Location"), "null");
    EXPECT_EQ(MemberText(Text(ChartRequestEnvelope()), "RequestType"), "\"\"");
    EXPECT_EQ(Text(ChartRequestEnvelope(2, QString(), nullptr, nullptr)),
              R"({"SchemaVersion":2,"RequestType":null,"Transit":null,"Mundane":null})");
}

TEST(ChartIpcSerializer, BodiesCarryFourMembersAndANullShortName)
{
    const Body unnamed(57, QStringLiteral("Pholus"), QString(), BodyType::Centaur, true);
    const std::string text = Text(Mundane(
        At(DateTime(2024, 1, 1)), std::make_shared<const std::vector<Body>>(std::vector{unnamed})));
    EXPECT_THAT(
        text, HasSubstr(R"("Bodies":[{"Nbr":57,"Name":"Pholus","ShortName":null,"BodyType":6}])"));
    EXPECT_THAT(text, ::testing::Not(HasSubstr("GoesRetrograde")));
}

TEST(ChartIpcSerializer, ATransitRequestWritesItsNatalRecordAndANullMundane)
{
    auto natal = [](AmbiguousTimeResolution resolution) {
        return std::make_shared<const NatalRecord>(
            QStringLiteral("Ada"), DateTime(1815, 12, 10, 13, 0), QStringLiteral("Europe/London"),
            QStringLiteral("London"), 51.5, -0.125, 30.0, resolution);
    };
    auto transit = [&](std::shared_ptr<const NatalRecord> record, DateTime natalDateTime) {
        const TransitChartParams params(DateTime(2024, 3, 5, 13, 30), Greenwich(),
                                        ZodiacSystem::Tropical, CoordinateOrigin::Topocentric,
                                        ReferencePlane::Ecliptic, std::move(record), natalDateTime);
        return Text(ChartRequestEnvelope(1, QStringLiteral("OpenTransitChart"),
                                         std::make_shared<const OpenTransitChartRequest>(
                                             params, nullptr, nullptr, nullptr, std::nullopt),
                                         nullptr));
    };
    const DateTime utcNatal = DateTime(1815, 12, 10, 13, 0).WithKind(DateTimeKind::Utc);
    EXPECT_THAT(transit(natal(AmbiguousTimeResolution::Default), utcNatal),
                HasSubstr(R"("NatalRecord":{"Name":"Ada","NatalDateTime":"1815-12-10T13:00:00",)"
                          R"("TimeZoneId":"Europe/London","LocationName":"London",)"
                          R"("Latitude":51.5,"Longitude":-0.125,"Height":30},)"
                          R"("NatalDateTime":"1815-12-10T13:00:00"},"Bodies":null,)"
                          R"("NatalBodies":null,"AspectAngles":null,"ParallelAspectDisplay":null},)"
                          R"("Mundane":null})"));
    EXPECT_THAT(transit(natal(AmbiguousTimeResolution::Later), utcNatal),
                HasSubstr(R"("Height":30,"AmbiguousTimeResolution":"Later"})"));
}

TEST(ChartIpcSerializer, ANumberJsonCannotCarryFailsWithAnArgumentError)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double infinity = std::numeric_limits<double>::infinity();
    auto place = [](double latitude, double longitude, double height) {
        return std::make_shared<const Location>(QStringLiteral("X"), QStringLiteral("UTC"),
                                                latitude, longitude, height);
    };
    struct Case
    {
        const char *Name;
        ChartRequestEnvelope Envelope;
    };
    const std::vector<Case> cases = {
        {"a NaN latitude", Mundane(At(DateTime(2024, 1, 1), std::nullopt, place(nan, 0, 0)))},
        {"an infinite longitude",
         Mundane(At(DateTime(2024, 1, 1), std::nullopt, place(0, -infinity, 0)))},
        {"a NaN height", Mundane(At(DateTime(2024, 1, 1), std::nullopt, place(0, 0, nan)))},
        {"an infinite aspect angle",
         Mundane(At(DateTime(2024, 1, 1)), nullptr,
                 std::make_shared<const std::vector<double>>(std::vector{90.0, infinity}))},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.Name);
        EXPECT_THROW(ChartIpcSerializer::Serialize(c.Envelope), ArgumentError);
    }
}

} // namespace
