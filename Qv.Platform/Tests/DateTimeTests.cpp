#include <Qv.Platform/DateTime.h>
#include <Qv.Platform/Exceptions.h>

#include <QDateTime>
#include <QLocale>

#include <gmock/gmock.h>

namespace {

using Qv::Platform::ArgumentOutOfRangeError;
using Qv::Platform::DateTime;
using Qv::Platform::DateTimeKind;

TEST(DateTime, FieldsAndRange)
{
    const DateTime value(2024, 2, 29, 13, 14, 15, 678, DateTimeKind::Local);
    EXPECT_EQ(value.Year(), 2024);
    EXPECT_EQ(value.Month(), 2);
    EXPECT_EQ(value.Day(), 29);
    EXPECT_EQ(value.Hour(), 13);
    EXPECT_EQ(value.Minute(), 14);
    EXPECT_EQ(value.Second(), 15);
    EXPECT_EQ(value.Millisecond(), 678);
    EXPECT_EQ(value.Kind(), DateTimeKind::Local);
    // Comparisons ignore the kind.
    EXPECT_EQ(value, value.WithKind(DateTimeKind::Utc));
    EXPECT_LT(value.Date(), value);

    EXPECT_EQ(DateTime(1, 1, 1).Ticks(), 0);
    EXPECT_EQ(DateTime(1970, 1, 1).Ticks(), DateTime::UnixEpochTicks);
    EXPECT_EQ(DateTime(DateTime::MaxTicks).ToIsoString(),
              QStringLiteral("9999-12-31T23:59:59.9999999"));
    EXPECT_THROW(DateTime(-1), ArgumentOutOfRangeError);
    EXPECT_THROW(DateTime(DateTime::MaxTicks + 1), ArgumentOutOfRangeError);
    EXPECT_THROW(DateTime(2023, 2, 29), ArgumentOutOfRangeError);
    EXPECT_THROW(DateTime(10000, 1, 1), ArgumentOutOfRangeError);
    EXPECT_THROW(DateTime(2024, 1, 1, 24), ArgumentOutOfRangeError);
    EXPECT_THROW(DateTime(DateTime::MaxTicks).AddTicks(1), ArgumentOutOfRangeError);
}

TEST(DateTime, IsoTextRoundTrip)
{
    struct Case
    {
        std::int64_t extraTicks;
        const char *text;
    };
    const Case cases[] = {
        {0, "2024-03-05T07:08:09"},
        {5'000'000, "2024-03-05T07:08:09.5"},
        {1'234'567, "2024-03-05T07:08:09.1234567"},
        {10, "2024-03-05T07:08:09.000001"},
    };
    const DateTime base(2024, 3, 5, 7, 8, 9);
    for (const Case &c : cases) {
        SCOPED_TRACE(c.text);
        const DateTime value = base.AddTicks(c.extraTicks);
        EXPECT_EQ(value.ToIsoString().toStdString(), c.text);
        EXPECT_EQ(DateTime::TryParseIso(value.ToIsoString()), value);
    }
}

TEST(DateTime, TryParseIsoReadsTheClockTimeAsWritten)
{
    struct Case
    {
        const char *text;
        const char *clock; // nullptr: refused
    };
    const Case cases[] = {
        {"2024-03-05", "2024-03-05T00:00:00"},
        {"2024-03-05T07:08", "2024-03-05T07:08:00"},
        {"2024-03-05T07:08:09.123456789", "2024-03-05T07:08:09.1234567"},
        {"2024-03-05T07:08:09Z", "2024-03-05T07:08:09"},
        {"2024-03-05T07:08:09+05:30", "2024-03-05T07:08:09"},
        {"2024-03-05T07:08:09-08", "2024-03-05T07:08:09"},
        {"2024-03-05T07:08Z", "2024-03-05T07:08:00"},
        {"", nullptr},
        {"2024-3-5", nullptr},
        {"2024-02-30", nullptr},
        {"0000-01-01", nullptr},
        {"2024-03-05t07:08:09", nullptr},
        {"2024-03-05 07:08:09", nullptr},
        {"2024-03-05T24:00:00", nullptr},
        {"2024-03-05T07:08:60", nullptr},
        {"2024-03-05T07:08:09.", nullptr},
        {"2024-03-05T07:08:09.12345678901234567", nullptr},
        {"2024-03-05T07:08:09+15:00", nullptr},
        {"2024-03-05T07:08:09+05:3", nullptr},
        {"2024-03-05T07:08:09Zjunk", nullptr},
        {"2024-03-05Z", nullptr},
        {"hello", nullptr},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.text);
        const auto parsed = DateTime::TryParseIso(QString::fromLatin1(c.text));
        if (!c.clock) {
            EXPECT_FALSE(parsed.has_value());
            continue;
        }
        ASSERT_TRUE(parsed.has_value());
        EXPECT_EQ(parsed->ToIsoString().toStdString(), c.clock);
        EXPECT_EQ(parsed->Kind(), DateTimeKind::Unspecified);
    }
}

// Local values depend on the machine's zone; the expectation asks Qt for the same offset.
QString MachineOffset(const DateTime &local)
{
    const int minutes = local.ToQDateTime().offsetFromUtc() / 60;
    return QStringLiteral("%1%2:%3")
        .arg(minutes < 0 ? QLatin1Char('-') : QLatin1Char('+'))
        .arg(std::abs(minutes) / 60, 2, 10, QLatin1Char('0'))
        .arg(std::abs(minutes) % 60, 2, 10, QLatin1Char('0'));
}

TEST(DateTime, TheZoneDesignatorFollowsTheKind)
{
    const DateTime clock = DateTime(2024, 3, 5, 7, 8, 9).AddTicks(5'000'000);
    EXPECT_EQ(clock.ToIsoStringWithZone(), QStringLiteral("2024-03-05T07:08:09.5"));
    EXPECT_EQ(clock.WithKind(DateTimeKind::Utc).ToIsoStringWithZone(),
              QStringLiteral("2024-03-05T07:08:09.5Z"));
    const DateTime local = clock.WithKind(DateTimeKind::Local);
    EXPECT_EQ(local.ToIsoStringWithZone(),
              QStringLiteral("2024-03-05T07:08:09.5") + MachineOffset(local));

    struct Case
    {
        const char *text;
        DateTimeKind kind;
    };
    const Case cases[] = {
        {"2024-03-05T07:08:09.5", DateTimeKind::Unspecified},
        {"2024-03-05T07:08:09.5Z", DateTimeKind::Utc},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.text);
        const auto parsed = DateTime::TryParseIsoWithZone(QString::fromLatin1(c.text));
        ASSERT_TRUE(parsed.has_value());
        EXPECT_EQ(*parsed, clock);
        EXPECT_EQ(parsed->Kind(), c.kind);
    }
    // An offset names an instant, shown on this machine's clock.
    const auto fromOffset
        = DateTime::TryParseIsoWithZone(QStringLiteral("2024-03-05T07:08:09-05:30"));
    ASSERT_TRUE(fromOffset.has_value());
    EXPECT_EQ(fromOffset->Kind(), DateTimeKind::Local);
    const QDateTime instant(QDate(2024, 3, 5), QTime(12, 38, 9), Qt::UTC);
    EXPECT_EQ(fromOffset->ToQDateTime(), instant.toLocalTime());
    EXPECT_FALSE(DateTime::TryParseIsoWithZone(QStringLiteral("0001-01-01T00:00:00+01:00")));
    EXPECT_FALSE(DateTime::TryParseIsoWithZone(QStringLiteral("2024-03-05T07:08:09Zjunk")));
}

TEST(DateTime, WrittenWithAPatternKeepsItsClockFieldsWhateverTheKind)
{
    const QLocale german(QLocale::German, QLocale::Germany);
    for (DateTimeKind kind : {DateTimeKind::Unspecified, DateTimeKind::Utc, DateTimeKind::Local}) {
        const DateTime value(2024, 3, 5, 21, 8, 9, 0, kind);
        EXPECT_EQ(value.ToString(QStringLiteral("dd MMM yyyy HH:mm:ss"), german),
                  QStringLiteral("05 März 2024 21:08:09"));
        EXPECT_EQ(value.ToString(QStringLiteral("yyyy/MM/dd"), QLocale::c()),
                  QStringLiteral("2024/03/05"));
    }
}

TEST(DateTime, QDateTimeKeepsTheClockFields)
{
    const QDateTime qt(QDate(2024, 3, 5), QTime(7, 8, 9, 500), Qt::UTC);
    const DateTime value = DateTime::FromQDateTime(qt);
    EXPECT_EQ(value.ToIsoString(), QStringLiteral("2024-03-05T07:08:09.5"));
    EXPECT_EQ(value.Kind(), DateTimeKind::Utc);
    EXPECT_EQ(value.ToQDateTime(), qt);
}

} // namespace
