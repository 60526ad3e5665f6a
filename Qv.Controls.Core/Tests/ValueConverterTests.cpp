#include <Qv.Controls.Core/ValueConverters/ValueConverters.h>
#include <Qv.Platform/Exceptions.h>
#include <Qv.TestSupport/QtPrinters.h>

#include <gmock/gmock.h>

using namespace Qv::Controls::Core::ValueConverters;

TEST(ValueConverters, IntegerTextBothWays)
{
    EXPECT_EQ(IntegerToText(42), QStringLiteral("42"));
    EXPECT_EQ(IntegerToText(-7), QStringLiteral("-7"));
    EXPECT_EQ(IntegerToText(QStringLiteral("42")), QString());
    EXPECT_EQ(IntegerToText(QVariant()), QString());

    const struct
    {
        const char *Text;
        std::optional<std::int32_t> Value;
    } cases[] = {
        {" 42 ", 42},
        {"+5", 5},
        {"-2147483648", INT32_MIN},
        {"2147483647", INT32_MAX},
        {"\t7\n", 7},
        {"4.2", std::nullopt},
        {"99999999999", std::nullopt},
        {"2147483648", std::nullopt},
        {"", std::nullopt},
        {"  ", std::nullopt},
        {"-", std::nullopt},
        {"1 2", std::nullopt},
        {"١٢", std::nullopt},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.Text);
        EXPECT_EQ(TextToInteger(QString::fromUtf8(c.Text)), c.Value);
    }
}

TEST(ValueConverters, LessThanComparesOnlyADoubleWithANumberText)
{
    const struct
    {
        const char *Name;
        QVariant Value;
        QVariant Parameter;
        bool Result;
    } cases[] = {
        {"below", 599.5, QStringLiteral("600"), true},
        {"equal", 600.0, QStringLiteral("600"), false},
        {"an integer value", 5, QStringLiteral("600"), false},
        {"thousands separator", 999.0, QStringLiteral("1,000"), true},
        {"exponent", 599.0, QStringLiteral("6e2"), true},
        {"negative with fraction", -1.5, QStringLiteral("-1.25"), true},
        {"not a number", 1.0, QStringLiteral("six hundred"), false},
        {"parameter not a text", 1.0, 600, false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.Name);
        EXPECT_EQ(LessThan(c.Value, c.Parameter), c.Result);
    }
}

TEST(ValueConverters, OpacityAndNull)
{
    EXPECT_EQ(BoolToOpacity(true), 1.0);
    EXPECT_EQ(BoolToOpacity(false), 0.0);
    EXPECT_EQ(BoolToOpacity(QVariant()), 0.0);
    EXPECT_EQ(BoolToOpacity(1), 0.0);
    EXPECT_TRUE(IsNull(QVariant()));
    EXPECT_FALSE(IsNull(0));
}

TEST(ValueConverters, AMissingAssetFailsAndABlankAddressGivesNoImage)
{
    EXPECT_TRUE(AssetPathToImage(QStringLiteral("  ")).isNull());
    EXPECT_THROW(AssetPathToImage(QStringLiteral("avares://Nowhere/none.png")),
                 Qv::Platform::FileNotFoundError);
}
