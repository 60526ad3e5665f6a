#include <Qv.Platform/Decimal.h>
#include <Qv.Platform/Exceptions.h>

#include <gmock/gmock.h>

#include <cmath>
#include <limits>

using Qv::Platform::Decimal;
using Qv::Platform::OverflowError;

namespace {

Decimal D(std::int64_t mantissa, int scale)
{
    return Decimal::FromParts(mantissa, scale);
}

} // namespace

TEST(Decimal, FromDoubleKeepsFifteenSignificantDigits)
{
    struct Case
    {
        double value;
        const char *text;
    };
    const Case cases[] = {
        {0.1, "0.1"},
        {0.1 + 0.2, "0.3"}, // 0.30000000000000004 loses its binary noise
        {123.456789, "123.456789"},
        {1.0 / 3.0, "0.333333333333333"},
        {2.0 / 3.0, "0.666666666666667"},
        {-2.5, "-2.5"},
        {359.99999999, "359.99999999"},
        {1234567890123456789.0, "1234567890123460000"},
        {1.5e-7, "0.00000015"}, // the double lies just below; the decimal sits on the tie
        {1e-30, "0"}, // below the smallest scale
        {-0.0, "0"},
        {7e-28, "0.0000000000000000000000000007"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(Decimal::FromDouble(c.value).ToString().toStdString(), c.text);
    }
}

TEST(Decimal, FromDoubleRefusesWhatItCannotHold)
{
    for (double v :
         {std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::infinity(),
          -std::numeric_limits<double>::infinity(), 1e29, -8e28}) {
        SCOPED_TRACE(v);
        EXPECT_THROW(Decimal::FromDouble(v), OverflowError);
    }
}

TEST(Decimal, RoundsMidpointsToEven)
{
    struct Case
    {
        Decimal value;
        int decimals;
        const char *text;
    };
    const Case cases[] = {
        {D(25, 1), 0, "2"},
        {D(35, 1), 0, "4"},
        {D(-25, 1), 0, "-2"},
        {D(-35, 1), 0, "-4"},
        {D(125, 3), 2, "0.12"},
        {D(135, 3), 2, "0.14"},
        {D(1251, 4), 2, "0.13"},
        {D(15, 8), 7, "0.0000002"},
        {D(25, 8), 7, "0.0000002"},
        {D(15, 1), 7, "1.5"}, // fewer places stay as they are
        {D(-4, 8), 7, "0.0000000"}, // no negative zero
        {D(3599999999999, 10), 7, "360.0000000"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.value.ToString().toStdString());
        EXPECT_EQ(c.value.Round(c.decimals).ToString().toStdString(), c.text);
    }
}

TEST(Decimal, ComparesNumericallyAcrossScales)
{
    EXPECT_EQ(D(150, 2), D(15, 1));
    EXPECT_LT(D(3599999999, 7), Decimal::FromInt64(360));
    EXPECT_GE(D(3600000000, 7), Decimal::FromInt64(360));
    EXPECT_LT(D(-1, 28), Decimal());
    EXPECT_GT(D(1, 28), Decimal());
    // Scaling the coarser side up would overflow: its magnitude decides.
    const Decimal huge
        = Decimal::FromParts(Decimal::Int128(79228162514264337LL) * 1000000000000LL, 0);
    EXPECT_GT(huge, D(1, 28));
    EXPECT_LT(-huge, D(-1, 28));
}

TEST(Decimal, ArithmeticIsExact)
{
    EXPECT_EQ((D(3600000000, 7) - Decimal::FromInt64(360)).ToString(), QStringLiteral("0.0000000"));
    EXPECT_EQ((D(1, 1) + D(2, 1)).ToString(), QStringLiteral("0.3"));
    EXPECT_EQ((D(-1234569, 6) * Decimal::FromInt64(100000)).ToString(),
              QStringLiteral("-123456.900000"));
    EXPECT_EQ((Decimal::FromInt64(60) / Decimal::FromInt64(30)).ToString(), QStringLiteral("2"));
    EXPECT_EQ((Decimal::FromInt64(1) / Decimal::FromInt64(3)).ToString(),
              QStringLiteral("0.3333333333333333333333333333"));
    EXPECT_EQ((Decimal::FromInt64(2) / Decimal::FromInt64(3)).ToString(),
              QStringLiteral("0.6666666666666666666666666667"));
    EXPECT_EQ((D(-5999999999, 8) / Decimal::FromInt64(30)).ToInt32(), -1);
    EXPECT_THROW(Decimal::FromInt64(1) / Decimal(), OverflowError);
}

TEST(Decimal, WholeParts)
{
    EXPECT_EQ(D(-15, 1).Truncate(), Decimal::FromInt64(-1));
    EXPECT_EQ(D(-15, 1).Floor(), Decimal::FromInt64(-2));
    EXPECT_EQ(D(15, 1).Floor(), Decimal::FromInt64(1));
    EXPECT_EQ(D(-20, 1).Floor(), Decimal::FromInt64(-2));
    EXPECT_EQ(D(-123456789, 2).ToInt64(), -1234567);
    EXPECT_THROW(Decimal::FromInt64(3000000000LL).ToInt32(), OverflowError);
}
