#include <Qv.Platform/Culture.h>
#include <Qv.TestSupport/QtPrinters.h>

#include <gmock/gmock.h>

using namespace Qv::Platform;

TEST(Culture, TakesNumberSignsAndPatternsFromTheLocale)
{
    const auto german = Culture::FromLocale(QLocale(QLocale::German, QLocale::Germany));
    EXPECT_EQ(german.DecimalSeparator, QStringLiteral(","));
    EXPECT_EQ(german.ShortDatePattern, QStringLiteral("dd.MM.yy"));
    EXPECT_EQ(german.LongTimePattern, QStringLiteral("HH:mm:ss"));

    const auto us = Culture::FromLocale(QLocale(QLocale::English, QLocale::UnitedStates));
    EXPECT_EQ(us.DecimalSeparator, QStringLiteral("."));
    EXPECT_EQ(us.NegativeSign, QStringLiteral("-"));
    EXPECT_EQ(us.ShortDatePattern, QStringLiteral("M/d/yy"));
    EXPECT_FALSE(us.LongTimePattern.endsWith(QLatin1Char('t')));

    EXPECT_EQ(Culture::Invariant().DecimalSeparator, QStringLiteral("."));
    EXPECT_EQ(&Culture::Current(), &Culture::Current());
}
