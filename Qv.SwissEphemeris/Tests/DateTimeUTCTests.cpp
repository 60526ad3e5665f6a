#include <Qv.Platform/Exceptions.h>
#include <Qv.SwissEphemeris/DateBounds.h>
#include <Qv.SwissEphemeris/DateTimeUTC.h>
#include <Qv.SwissEphemeris/DateTimeUTCExtensions.h>
#include <Qv.SwissEphemerisLibrary/NativeApi.h>

#include <gmock/gmock.h>

#include <cmath>
#include <functional>
#include <limits>
#include <ostream>
#include <unordered_set>

namespace Qv::SwissEphemeris {
void PrintTo(const DateTimeUTC &value, std::ostream *os)
{
    *os << value.ToString().toStdString() << " (JD " << value.JulianDayNbr() << ")";
}
} // namespace Qv::SwissEphemeris

namespace {

using namespace Qv::SwissEphemeris;
using Qv::Platform::ArgumentOutOfRangeError;
using Qv::Platform::FormatError;
using ::testing::HasSubstr;
using ::testing::StartsWith;

std::string Text(const DateTimeUTC &value)
{
    return value.ToString().toStdString();
}

// Whole UTC days before 1972 convert to exact Julian days (no leap-second or Delta T part).
TEST(DateTimeUTC, FieldsAndJulianDay)
{
    const DateTimeUTC value(1950, 1, 1, 12, 0, 0);
    EXPECT_EQ(value.Year(), 1950);
    EXPECT_EQ(value.Month(), 1);
    EXPECT_EQ(value.Day(), 1);
    EXPECT_EQ(value.Hour(), 12);
    EXPECT_EQ(value.Minute(), 0);
    EXPECT_EQ(value.Seconds(), 0.0);
    EXPECT_EQ(value.JulianDayNbr(), 2433283.0);
}

TEST(DateTimeUTC, AnImpossibleDateFailsWithTheLibrarysText)
{
    EXPECT_THAT([] { DateTimeUTC(2023, 2, 29, 0, 0, 0); },
                ::testing::ThrowsMessage<Qv::Platform::Exception>(
                    ::testing::StrEq("invalid date: year = 2023, month = 2, day = 29")));
}

TEST(DateTimeUTC, EqualWhenTheJulianDaysAre)
{
    const DateTimeUTC fromFields(1950, 1, 1, 12, 0, 0);
    const DateTimeUTC fromOffset(1950, 1, 1, 17, 30, 0, 5.5);
    const DateTimeUTC fromJulianDay(2433283.0);
    EXPECT_EQ(fromOffset.Hour(), 12);
    EXPECT_EQ(fromFields, fromOffset);
    EXPECT_EQ(fromFields, fromJulianDay);
    EXPECT_NE(fromFields, DateTimeUTC(1950, 1, 1, 12, 0, 0.001));

    const DateTimeUTC nan1(std::nan(""));
    const DateTimeUTC nan2(-std::nan(""));
    EXPECT_EQ(nan1, nan2);
    EXPECT_EQ(qHash(nan1), qHash(nan2));
    std::unordered_set<DateTimeUTC> set{fromFields, fromJulianDay, nan1, nan2};
    EXPECT_EQ(set.size(), 2u);
}

TEST(DateTimeUTC, JulianDayRoundTripAtBothEndsOfTheRange)
{
    struct Case
    {
        DateTimeUTC bound;
        double julianDay;
        const char *text;
    };
    for (const Case &c : {Case{DateBounds::Min(), 1721425.5, "0001-01-01T00:00:00.000"},
                          Case{DateBounds::Max(), 2999408.5, "3500-01-01T00:00:00.000"}}) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(Text(c.bound), c.text);
        EXPECT_EQ(c.bound.JulianDayNbr(), c.julianDay);
        const DateTimeUTC back(c.julianDay);
        EXPECT_EQ(Text(back), c.text);
        EXPECT_EQ(back.JulianDayNbr(), c.julianDay);
        EXPECT_EQ(back, c.bound);
    }
}

TEST(DateTimeUTC, TheJulianDayConstructorKeepsTheNumberGiven)
{
    // 2024 lies in the leap-second era: the civil fields come back through UT1, the number as is.
    const DateTimeUTC value(2460310.5);
    EXPECT_EQ(value.JulianDayNbr(), 2460310.5);
    EXPECT_EQ(Text(value), "2023-12-31T23:59:59.915");
}

// The steps of a run are whole milliseconds; their Julian days give back their own fields.
TEST(DateTimeUTC, AJulianDayOfWholeMillisecondsGivesItsFieldsBack)
{
    const DateTimeUTC steps[] = {
        DateTimeUTC(2000, 1, 1, 0, 0, 0),
        DateTimeUTC(1999, 12, 31, 23, 59, 59.999),
        DateTimeUTC(2024, 3, 5, 13, 30, 0.5),
        DateTimeUTC(1950, 6, 1, 12, 0, 0),
        // A leap second.
        DateTimeUTC(2016, 12, 31, 23, 59, 60.25),
        DateBounds::Min(),
        DateBounds::Max(),
    };
    for (const DateTimeUTC &step : steps) {
        SCOPED_TRACE(Text(step));
        const DateTimeUTC back = DateTimeUTC::FromJulianDayOfWholeMilliseconds(step.JulianDayNbr());
        EXPECT_EQ(back.JulianDayNbr(), step.JulianDayNbr());
        EXPECT_EQ(Text(back), Text(step));
        EXPECT_EQ(back.Seconds(), step.Seconds());
    }
    // Steps across the centuries at every time of day: none comes back off by a microsecond.
    DateTimeUTC step(1850, 1, 1, 0, 0, 0);
    for (int i = 0; i < 2000; ++i) {
        step = step.AddDays(37).AddTime(173, double((i * 7919) % 60000) / 1000);
        const DateTimeUTC back = DateTimeUTC::FromJulianDayOfWholeMilliseconds(step.JulianDayNbr());
        ASSERT_EQ(Text(back), Text(step));
        ASSERT_EQ(back.Seconds(), step.Seconds()) << Text(step);
        ASSERT_EQ(back.JulianDayNbr(), step.JulianDayNbr()) << Text(step);
    }
    // A day no such fields give is read as the constructor reads it.
    const double other = 2460400.1234567891;
    const DateTimeUTC back = DateTimeUTC::FromJulianDayOfWholeMilliseconds(other);
    EXPECT_EQ(back.JulianDayNbr(), other);
    EXPECT_EQ(back.Seconds(), DateTimeUTC(other).Seconds());
}

TEST(DateTimeUTC, TextForm)
{
    struct Case
    {
        DateTimeUTC value;
        const char *text;
    };
    const Case cases[] = {
        {{2024, 3, 5, 7, 8, 9.5}, "2024-03-05T07:08:09.500"},
        // Cut to the millisecond, never rounded up into the next second or minute.
        {{2024, 3, 5, 7, 8, 9.9996}, "2024-03-05T07:08:09.999"},
        {{2024, 3, 5, 7, 8, 59.9999}, "2024-03-05T07:08:59.999"},
        {{2024, 3, 5, 7, 8, 0.1234}, "2024-03-05T07:08:00.123"},
        {{999, 12, 31, 23, 59, 0}, "0999-12-31T23:59:00.000"},
        {{-1, 1, 1, 0, 0, 0}, "-0001-01-01T00:00:00.000"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(Text(c.value), c.text);
    }
}

TEST(DateTimeUTC, ParseReadsTheFixedPositions)
{
    struct Case
    {
        const char *text;
        int year, month, day, hour, minute;
        double seconds;
    };
    const Case cases[] = {
        {"2024-03-05T07:08:09.500", 2024, 3, 5, 7, 8, 9.5},
        // Length 24 with a digit between the seconds and the last three: the float branch
        // reads characters 17-22 only.
        {"2024-03-05T07:08:09.5000", 2024, 3, 5, 7, 8, 9.5},
        {"2024-03-05T07:08:09.123456789", 2024, 3, 5, 7, 8, 9.123},
        // Separators are not checked.
        {"2024/03/05 07.08.09,500", 2024, 3, 5, 7, 8, 9.5},
        {"2024-03-05T07:08:09 x 123", 2024, 3, 5, 7, 8, 9.123},
        {"2024-03-05T07:08:09.500Z", 2024, 3, 5, 7, 8, 9.5},
        // The float field may carry an exponent.
        {"2024-03-05T07:08:1.00e1", 2024, 3, 5, 7, 8, 10},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.text);
        const DateTimeUTC value = DateTimeUTC::Parse(QString::fromLatin1(c.text));
        EXPECT_EQ(value.Year(), c.year);
        EXPECT_EQ(value.Month(), c.month);
        EXPECT_EQ(value.Day(), c.day);
        EXPECT_EQ(value.Hour(), c.hour);
        EXPECT_EQ(value.Minute(), c.minute);
        EXPECT_EQ(value.Seconds(), c.seconds);
        EXPECT_EQ(value, DateTimeUTC(c.year, c.month, c.day, c.hour, c.minute, c.seconds));
    }
    EXPECT_EQ(Text(DateTimeUTC::Parse(u"2024-03-05T07:08:09.500")), "2024-03-05T07:08:09.500");
}

TEST(DateTimeUTC, ParseRefusesMalformedText)
{
    enum Kind { Range, Format, Library };
    struct Case
    {
        const char *text;
        Kind kind;
    };
    const Case cases[] = {
        {"", Range},
        {"202", Range},
        {"2024-0", Range},
        {"2024-03-0", Range},
        {"2024-03-05T0", Range},
        {"2024-03-05T07:0", Range},
        {"2024-03-05T07:08", Range},
        {"2024-03-05T07:08:09", Range},
        {"2024-03-05T07:08:09.5", Range},
        {"abcd-03-05T07:08:09.500", Format},
        {"2024-x3-05T07:08:09.500", Format},
        {"2024-03-05T07:-:09.500", Format},
        {"2024-03-05T07:08:ab.cde", Format},
        {"2024-03-05T07:08:09.5e ", Format},
        {"2024-03-05T07:08:NaN   ", Format},
        {"2024-03-05T07:08:      ", Format},
        // A sign or white space in any number field (the year's are below).
        {"2024- 3-05T12:30:05.250", Format},
        {"2024-03-+5T12:30:05.250", Format},
        {"2024-03-05T 2:30:05.250", Format},
        {"2024-03-05T12:-0:05.250", Format},
        {"2024-03-05T12:30: 5.250", Format},
        {"2024-03-05T12:30:+5.250", Format},
        {"2024-03-05T12:30:-1.000", Format},
        {"2024-03-05T12:30:1e+01 ", Format},
        {"2024-03-05T12:30:5.25  ", Format},
        // Seconds outside 0 <= s < 61, refused before the library sees them.
        {"2024-03-05T07:08:99.999", Range},
        {"2024-03-05T07:08:61.000", Range},
        {"2024-03-05T07:08:1.0e99", Range},
        {"2024-03-05T07:08:1e9999", Range},
        // Fields in place but no such date or time.
        {"2024-02-30T07:08:09.500", Library},
        {"2024-13-05T07:08:09.500", Library},
        {"2024-03-05T24:08:09.500", Library},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.text);
        const QString text = QString::fromLatin1(c.text);
        switch (c.kind) {
        case Range:
            EXPECT_THROW(DateTimeUTC::Parse(text), ArgumentOutOfRangeError);
            break;
        case Format:
            EXPECT_THROW(DateTimeUTC::Parse(text), FormatError);
            break;
        case Library:
            EXPECT_THAT([&] { DateTimeUTC::Parse(text); },
                        ::testing::ThrowsMessage<Qv::Platform::Exception>(StartsWith("invalid")));
            break;
        }
    }
}

// Whatever Parse takes, ToString writes as text that Parse takes again to an equal value: a
// workspace or chart request that reads once reads after every later save.
TEST(DateTimeUTC, WhatParsesWritesBackAndParsesAgain)
{
    struct Case
    {
        const char *text;
        const char *written; // nullptr: refused
    };
    const Case cases[] = {
        {"2024-03-05T12:30:05.250", "2024-03-05T12:30:05.250"},
        {"0001-01-01T00:00:00.000", "0001-01-01T00:00:00.000"},
        {"3500-01-01T00:00:00.000", "3500-01-01T00:00:00.000"},
        // Studies may run past the supported range; their records are saved and read again.
        {"3501-06-30T23:59:59.999", "3501-06-30T23:59:59.999"},
        {"9999-12-31T23:59:59.999", "9999-12-31T23:59:59.999"},
        {"2024/03/05 12.30.05,250", "2024-03-05T12:30:05.250"},
        {"2024-03-05T12:30:05.2500", "2024-03-05T12:30:05.250"},
        {"2024-03-05T12:30:5.2500", "2024-03-05T12:30:05.250"},
        // A signed year would be written in five characters, which no reading takes.
        {"-024-03-05T12:30:05.250", nullptr},
        {"+024-03-05T12:30:05.250", nullptr},
        {" 024-03-05T12:30:05.250", nullptr},
        {"0000-03-05T12:30:05.250", nullptr},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.text);
        const QString text = QString::fromLatin1(c.text);
        if (!c.written) {
            EXPECT_THROW(DateTimeUTC::Parse(text), Qv::Platform::Exception);
            continue;
        }
        const DateTimeUTC value = DateTimeUTC::Parse(text);
        EXPECT_EQ(Text(value), c.written);
        const DateTimeUTC again = DateTimeUTC::Parse(value.ToString());
        EXPECT_EQ(again, value);
        EXPECT_EQ(Text(again), c.written);
    }
}

TEST(DateTimeUTC, ParseRefusesBadSecondsBeforeCallingTheLibrary)
{
    // A fake library that records every conversion it is asked for.
    static int calls;
    calls = 0;
    Qv::SwissEphemerisLibrary::NativeApi api = Qv::SwissEphemerisLibrary::LinkedNativeApi();
    api.utc_to_jd = [](std::int32_t, std::int32_t, std::int32_t, std::int32_t, std::int32_t, double,
                       std::int32_t, double *, char *) {
        ++calls;
        return std::int32_t(0);
    };
    Qv::SwissEphemerisLibrary::ScopedNativeApi scope(api);
    for (const char16_t *text : {u"2024-03-05T07:08:1.0e99", u"2024-03-05T07:08:NaN   "}) {
        EXPECT_ANY_THROW(DateTimeUTC::Parse(text));
    }
    EXPECT_EQ(calls, 0);
    DateTimeUTC::Parse(u"2024-03-05T07:08:09.500");
    EXPECT_EQ(calls, 1);
}

TEST(DateTimeUTC, CalendarArithmetic)
{
    using Step = std::function<DateTimeUTC(const DateTimeUTC &)>;
    struct Case
    {
        const char *name;
        DateTimeUTC start;
        Step step;
        const char *expected;
    };
    const Case cases[] = {
        {"month end, leap year",
         {2024, 1, 31, 6, 0, 0},
         [](auto &v) { return v.AddMonths(1); },
         "2024-02-29T06:00:00.000"},
        {"month end, common year",
         {2023, 1, 31, 6, 0, 0},
         [](auto &v) { return v.AddMonths(1); },
         "2023-02-28T06:00:00.000"},
        {"month back into February",
         {2024, 3, 31, 0, 0, 0},
         [](auto &v) { return v.AddMonths(-1); },
         "2024-02-29T00:00:00.000"},
        {"months across years",
         {2023, 12, 15, 0, 0, 0},
         [](auto &v) { return v.AddMonths(13); },
         "2025-01-15T00:00:00.000"},
        {"months back across a year",
         {2024, 1, 10, 0, 0, 0},
         [](auto &v) { return v.AddMonths(-13); },
         "2022-12-10T00:00:00.000"},
        {"leap day plus a year",
         {2024, 2, 29, 0, 0, 0},
         [](auto &v) { return v.AddYears(1); },
         "2025-02-28T00:00:00.000"},
        {"leap day plus four years",
         {2024, 2, 29, 0, 0, 0},
         [](auto &v) { return v.AddYears(4); },
         "2028-02-29T00:00:00.000"},
        {"day into leap day",
         {2024, 2, 28, 1, 2, 3.5},
         [](auto &v) { return v.AddDays(1); },
         "2024-02-29T01:02:03.500"},
        {"day back across a year",
         {2024, 1, 1, 0, 0, 0},
         [](auto &v) { return v.AddDays(-1); },
         "2023-12-31T00:00:00.000"},
        {"one 400-year era of days",
         {1600, 2, 29, 0, 0, 0},
         [](auto &v) { return v.AddDays(146097); },
         "2000-02-29T00:00:00.000"},
        {"seconds into the next day",
         {2024, 3, 5, 23, 59, 45},
         [](auto &v) { return v.AddSeconds(30); },
         "2024-03-06T00:00:15.000"},
        {"seconds into the previous day",
         {2024, 3, 5, 0, 0, 10},
         [](auto &v) { return v.AddSeconds(-20); },
         "2024-03-04T23:59:50.000"},
        {"seconds into the next year",
         {1999, 12, 31, 23, 59, 59.5},
         [](auto &v) { return v.AddSeconds(1); },
         "2000-01-01T00:00:00.500"},
        {"seconds within the minute",
         {2024, 3, 5, 7, 8, 9.25},
         [](auto &v) { return v.AddSeconds(50); },
         "2024-03-05T07:08:59.250"},
        {"seconds below a millisecond",
         {2024, 3, 5, 7, 8, 10.0004},
         [](auto &v) { return v.AddSeconds(55); },
         "2024-03-05T07:09:05.000"},
        {"time replaces the seconds",
         {2024, 3, 5, 23, 0, 59},
         [](auto &v) { return v.AddTime(90, 5); },
         "2024-03-06T00:30:05.000"},
        {"time back across a month",
         {2024, 3, 1, 0, 0, 0},
         [](auto &v) { return v.AddTime(-1, 0); },
         "2024-02-29T23:59:00.000"},
        // Offsets past 32 bits, as a seconds-unit study over a century steps them.
        {"a century of seconds",
         {2000, 1, 1, 0, 0, 0},
         [](auto &v) { return v.AddSeconds(86400LL * 36525); },
         "2100-01-01T00:00:00.000"},
        {"2.2 billion seconds",
         {1950, 1, 1, 0, 0, 0},
         [](auto &v) { return v.AddSeconds(2'200'000'000LL); },
         "2019-09-18T23:06:40.000"},
        {"3 billion minutes",
         {1, 1, 1, 0, 0, 0},
         [](auto &v) { return v.AddTime(3'000'000'000LL, 0); },
         "5704-12-22T08:00:00.000"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const DateTimeUTC result = c.step(c.start);
        EXPECT_EQ(Text(result), c.expected);
        EXPECT_EQ(result.JulianDayNbr(),
                  DateTimeUTC::UtcToJulianDayNbr(result.Year(), result.Month(), result.Day(),
                                                 result.Hour(), result.Minute(), result.Seconds()));
    }
}

TEST(DateTimeUTC, SteppingBeyondTheYearsAnIntHoldsFails)
{
    const DateTimeUTC start(2000, 1, 1, 0, 0, 0);
    const auto max = std::numeric_limits<std::int64_t>::max();
    const auto min = std::numeric_limits<std::int64_t>::min();
    EXPECT_THROW(start.AddSeconds(max), ArgumentOutOfRangeError);
    EXPECT_THROW(start.AddSeconds(min), ArgumentOutOfRangeError);
    EXPECT_THROW(start.AddTime(max, 0), ArgumentOutOfRangeError);
    EXPECT_THROW(start.AddDays(min), ArgumentOutOfRangeError);
    EXPECT_THROW(start.AddDays(max), ArgumentOutOfRangeError);
    EXPECT_THROW(start.AddDays(800'000'000'000LL), ArgumentOutOfRangeError);
    EXPECT_THROW(start.AddMonths(max), ArgumentOutOfRangeError);
    EXPECT_THROW(start.AddYears(std::int64_t(std::numeric_limits<int>::max())),
                 ArgumentOutOfRangeError);
}

TEST(DateTimeUTC, NormalizeToTimeUnit)
{
    using DateTimeUTCExtensions::NormalizeToTimeUnit;
    struct Case
    {
        double seconds;
        TimeUnit unit;
        const char *expected;
    };
    const Case cases[] = {
        {56.995, TimeUnit::Days, "2024-03-05T12:34:57.000"},
        {56.98, TimeUnit::Days, "2024-03-05T12:34:56.000"},
        {59.995, TimeUnit::Days, "2024-03-05T12:35:00.000"},
        {59.995, TimeUnit::Minutes, "2024-03-05T12:35:00.000"},
        {56.995, TimeUnit::Hours, "2024-03-05T12:34:57.000"},
        {56.995, TimeUnit::Seconds, "2024-03-05T12:34:56.995"},
        {59.995, TimeUnit::Months, "2024-03-05T12:34:59.000"},
        {59.995, TimeUnit::Years, "2024-03-05T12:34:59.000"},
        {56.995, TimeUnit(42), "2024-03-05T12:34:56.995"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.expected);
        EXPECT_EQ(Text(NormalizeToTimeUnit({2024, 3, 5, 12, 34, c.seconds}, c.unit)), c.expected);
    }
    // The carry into the next minute runs through the calendar.
    EXPECT_EQ(Text(NormalizeToTimeUnit({2024, 12, 31, 23, 59, 59.999}, TimeUnit::Days)),
              "2025-01-01T00:00:00.000");
}

} // namespace
