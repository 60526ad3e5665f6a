#include <Qv.Platform/DateTime.h>
#include <Qv.Platform/Exceptions.h>
#include <Qv.SwissEphemeris/DateTimeUTC.h>
#include <Qv.SwissEphemeris/LocalTimeInspector.h>

#include <gmock/gmock.h>

namespace {

using namespace Qv::SwissEphemeris;
using Qv::Platform::ArgumentOutOfRangeError;
using Qv::Platform::DateTime;
using Qv::Platform::DateTimeKind;
using Qv::Platform::TimeZoneNotFoundError;
using ::testing::StrEq;
using ::testing::ThrowsMessage;

std::string UtcText(const DateTimeUTC &value)
{
    return value.ToString().toStdString();
}

// Each wall-clock time with its kind and the UT instant of each resolution.
TEST(DateTimeUTCZones, LocalTimesMapWithEachResolution)
{
    struct Case
    {
        const char *zone;
        DateTime local;
        LocalTimeKind kind;
        const char *earlier; // Default and Earlier
        const char *later;
    };
    const Case cases[] = {
        {"America/New_York",
         {2024, 7, 1, 12, 0},
         LocalTimeKind::Unique,
         "2024-07-01T16:00:00.000",
         "2024-07-01T16:00:00.000"},
        // Clocks go from 02:00 to 03:00: 02:30 is read as 03:30 EDT.
        {"America/New_York",
         {2024, 3, 10, 2, 30},
         LocalTimeKind::Skipped,
         "2024-03-10T07:30:00.000",
         "2024-03-10T07:30:00.000"},
        // Clocks go back from 02:00 to 01:00: 01:30 happens at 05:30 and 06:30 UT.
        {"America/New_York",
         {2024, 11, 3, 1, 30},
         LocalTimeKind::Ambiguous,
         "2024-11-03T05:30:00.000",
         "2024-11-03T06:30:00.000"},
        {"America/New_York",
         {2024, 11, 3, 2, 0},
         LocalTimeKind::Unique,
         "2024-11-03T07:00:00.000",
         "2024-11-03T07:00:00.000"},
        // Daylight saving continues past 2037 from the zone's rule.
        {"America/New_York",
         {2038, 7, 1, 12, 0},
         LocalTimeKind::Unique,
         "2038-07-01T16:00:00.000",
         "2038-07-01T16:00:00.000"},
        {"America/New_York",
         {2100, 3, 14, 2, 30},
         LocalTimeKind::Skipped,
         "2100-03-14T07:30:00.000",
         "2100-03-14T07:30:00.000"},
        {"America/New_York",
         {3000, 11, 2, 1, 15},
         LocalTimeKind::Ambiguous,
         "3000-11-02T05:15:00.000",
         "3000-11-02T06:15:00.000"},
        {"Europe/Berlin",
         {2024, 10, 27, 2, 30},
         LocalTimeKind::Ambiguous,
         "2024-10-27T00:30:00.000",
         "2024-10-27T01:30:00.000"},
        // A half-hour change: the gap moves the time by 30 minutes only.
        {"Australia/Lord_Howe",
         {2024, 10, 6, 2, 15},
         LocalTimeKind::Skipped,
         "2024-10-05T15:45:00.000",
         "2024-10-05T15:45:00.000"},
        {"Australia/Lord_Howe",
         {2024, 4, 7, 1, 45},
         LocalTimeKind::Ambiguous,
         "2024-04-06T14:45:00.000",
         "2024-04-06T15:15:00.000"},
        {"Etc/GMT+5",
         {1, 1, 1, 0, 0},
         LocalTimeKind::Unique,
         "0001-01-01T05:00:00.000",
         "0001-01-01T05:00:00.000"},
        // Ahead of UT at the start of year 1: the instant lies in year 0.
        {"Asia/Tokyo",
         {1, 1, 1, 3, 0},
         LocalTimeKind::Unique,
         "0000-12-31T17:41:01.000",
         "0000-12-31T17:41:01.000"},
    };
    for (const Case &c : cases) {
        const QString zone = QString::fromLatin1(c.zone);
        SCOPED_TRACE(std::string(c.zone) + " " + c.local.ToIsoString().toStdString());
        EXPECT_EQ(LocalTimeInspector::Inspect(c.local, zone).Kind, c.kind);
        EXPECT_EQ(UtcText(DateTimeUTC(c.local, zone)), c.earlier);
        EXPECT_EQ(UtcText(DateTimeUTC(c.local, zone, AmbiguousTimeResolution::Earlier)), c.earlier);
        EXPECT_EQ(UtcText(DateTimeUTC(c.local, zone, AmbiguousTimeResolution::Later)), c.later);
    }
}

TEST(DateTimeUTCZones, KindIsIgnoredAndBelowAMillisecondIsDropped)
{
    const DateTime local(DateTime(2024, 7, 1, 12, 0, 5, 123).Ticks() + 4567, DateTimeKind::Utc);
    const DateTimeUTC value(local, QStringLiteral("America/New_York"));
    EXPECT_EQ(value.Seconds(), 5.123);
    EXPECT_EQ(value.Hour(), 16);
}

TEST(DateTimeUTCZones, ToDateTimeGivesTheWallClock)
{
    struct Case
    {
        DateTimeUTC instant;
        const char *zone;
        const char *local;
    };
    const Case cases[] = {
        {{2024, 7, 1, 16, 0, 0}, "America/New_York", "2024-07-01T12:00:00"},
        {{2024, 11, 3, 5, 30, 0}, "America/New_York", "2024-11-03T01:30:00"},
        {{2024, 11, 3, 6, 30, 0}, "America/New_York", "2024-11-03T01:30:00"},
        {{2038, 7, 1, 16, 0, 0}, "America/New_York", "2038-07-01T12:00:00"},
        {{1950, 1, 1, 23, 30, 0}, "Asia/Kolkata", "1950-01-02T05:00:00"},
        // Not a whole millisecond: kept to 100 ns, cut toward zero.
        {{1950, 1, 1, 0, 0, 1.23456789}, "Etc/UTC", "1950-01-01T00:00:01.2345678"},
        {{0, 12, 31, 17, 41, 1}, "Asia/Tokyo", "0001-01-01T03:00:00"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.local);
        const DateTime local = c.instant.ToDateTime(QString::fromLatin1(c.zone));
        EXPECT_EQ(local.ToIsoString().toStdString(), c.local);
        EXPECT_EQ(local.Kind(), DateTimeKind::Unspecified);
    }
}

TEST(DateTimeUTCZones, InstantsOutsideTheWallClocksYearsFail)
{
    EXPECT_THAT(
        [] { DateTimeUTC(1, 1, 1, 0, 0, 0).ToDateTime(QStringLiteral("America/New_York")); },
        ThrowsMessage<ArgumentOutOfRangeError>(
            StrEq("0001-01-01T00:00:00.000 is before year 1 in America/New_York, "
                  "which a DateTime cannot hold.")));
    EXPECT_THAT(
        [] { DateTimeUTC(9999, 12, 31, 23, 0, 0).ToDateTime(QStringLiteral("Asia/Tokyo")); },
        ThrowsMessage<ArgumentOutOfRangeError>(
            StrEq("9999-12-31T23:00:00.000 is after year 9999 in Asia/Tokyo, "
                  "which a DateTime cannot hold.")));
    EXPECT_THROW(DateTimeUTC(-5000, 1, 1, 0, 0, 0).ToDateTime(QStringLiteral("Etc/UTC")),
                 ArgumentOutOfRangeError);
    EXPECT_THROW(DateTimeUTC(20000, 1, 1, 0, 0, 0).ToDateTime(QStringLiteral("Etc/UTC")),
                 ArgumentOutOfRangeError);
}

TEST(DateTimeUTCZones, ALocalTimePastTheLastInstantFails)
{
    const DateTime local(9999, 12, 31, 23, 0);
    try {
        DateTimeUTC(local, QStringLiteral("America/New_York"));
        FAIL() << "no error";
    } catch (const ArgumentOutOfRangeError &error) {
        EXPECT_EQ(error.Message().toStdString(),
                  "9999-12-31 23:00:00 in America/New_York is after the last moment that can be "
                  "converted. The supported range is 0001-01-01T00:00:00.000 to "
                  "3500-01-01T00:00:00.000.");
        EXPECT_TRUE(error.InnerException());
    }
}

TEST(DateTimeUTCZones, UnknownZonesFail)
{
    const DateTime local(2024, 1, 1);
    for (const char *zone : {"Mars/Olympus_Mons", "", "../zoneinfo/Etc/UTC",
                             "America/../America/New_York", "/usr/share/zoneinfo/UTC"}) {
        SCOPED_TRACE(zone);
        const QString id = QString::fromLatin1(zone);
        EXPECT_THROW(DateTimeUTC(local, id), TimeZoneNotFoundError);
        EXPECT_THROW(LocalTimeInspector::Inspect(local, id), TimeZoneNotFoundError);
        EXPECT_THROW(DateTimeUTC(2024, 1, 1, 0, 0, 0).ToDateTime(id), TimeZoneNotFoundError);
    }
}

} // namespace
