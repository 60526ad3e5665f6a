#include <Qv.Platform/Culture.h>
#include <Qv.TestSupport/QtPrinters.h>

#include <QDateTime>
#include <QRegularExpression>

#include <gmock/gmock.h>

using namespace Qv::Platform;

namespace {

QString DateTimeText(const Culture &culture, int year)
{
    const QDateTime moment(QDate(year, 3, 5), QTime(21, 8, 9), Qt::UTC);
    return QLocale(culture.Name)
        .toString(moment, culture.ShortDatePattern + u' ' + culture.LongTimePattern);
}

} // namespace

TEST(Culture, TakesNumberSignsAndPatternsFromTheLocale)
{
    const auto german = Culture::FromLocale(QLocale(QLocale::German, QLocale::Germany));
    EXPECT_EQ(german.DecimalSeparator, QStringLiteral(","));
    EXPECT_EQ(german.ShortDatePattern, QStringLiteral("dd.MM.yyyy"));
    EXPECT_EQ(german.LongTimePattern, QStringLiteral("HH:mm:ss"));

    const auto us = Culture::FromLocale(QLocale(QLocale::English, QLocale::UnitedStates));
    EXPECT_EQ(us.DecimalSeparator, QStringLiteral("."));
    EXPECT_EQ(us.NegativeSign, QStringLiteral("-"));
    EXPECT_EQ(us.ShortDatePattern, QStringLiteral("M/d/yyyy"));
    EXPECT_EQ(us.LongTimePattern, QStringLiteral("h:mm:ss AP"));

    EXPECT_EQ(Culture::Invariant().DecimalSeparator, QStringLiteral("."));
    EXPECT_EQ(&Culture::Current(), &Culture::Current());
}

TEST(Culture, DateTimesKeepTheCenturyAndShowNoZone)
{
    struct Case
    {
        QLocale::Language language;
        QLocale::Territory territory;
        QString text; // 1824-03-05 21:08:09
    };
    const Case cases[] = {
        {QLocale::English, QLocale::UnitedStates, "3/5/1824 9:08:09 PM"},
        {QLocale::Spanish, QLocale::Spain, "5/3/1824 21:08:09"}, // "(t)" at the end
        {QLocale::Chinese, QLocale::China, "1824/3/5 21:08:09"}, // "t" in front
        {QLocale::Chinese, QLocale::Taiwan, "1824/3/5 21:08:09"}, // "B" and "[t]"
        {QLocale::German, QLocale::Germany, "05.03.1824 21:08:09"}, // "yy"
        {QLocale::Korean, QLocale::SouthKorea, u"1824. 3. 5. 오후 9시 8분 9초"_qs},
    };
    for (const Case &c : cases) {
        const Culture culture = Culture::FromLocale(QLocale(c.language, c.territory));
        SCOPED_TRACE(culture.Name.toStdString());
        EXPECT_EQ(DateTimeText(culture, 1824), c.text);
    }
}

TEST(Culture, EveryLocaleGivesFourDigitYearsWithoutZoneOrStrayLetters)
{
    // Outside quoted literals only the letters Qt formats may stay, and never the zone.
    static const QRegularExpression quoted(QStringLiteral("'[^']*'"));
    const auto locales
        = QLocale::matchingLocales(QLocale::AnyLanguage, QLocale::AnyScript, QLocale::AnyTerritory);
    ASSERT_GT(locales.size(), 100);
    for (const QLocale &locale : locales) {
        const Culture culture = Culture::FromLocale(locale);
        SCOPED_TRACE(culture.Name.toStdString());
        QLocale digits(culture.Name);
        digits.setNumberOptions(QLocale::OmitGroupSeparator);
        const QString texts[] = {DateTimeText(culture, 1824), DateTimeText(culture, 1924),
                                 DateTimeText(culture, 2024)};
        EXPECT_NE(texts[0], texts[1]);
        EXPECT_NE(texts[1], texts[2]);
        EXPECT_TRUE(texts[0].contains(digits.toString(1824))) << texts[0].toStdString();
        EXPECT_FALSE(texts[2].contains(QStringLiteral("UTC"))) << texts[2].toStdString();
        const QString letters = QString(culture.ShortDatePattern + culture.LongTimePattern)
                                    .remove(quoted)
                                    .remove(QRegularExpression(QStringLiteral("[^A-Za-z]")));
        for (QChar letter : letters)
            EXPECT_TRUE(QStringView(u"dMyhHmszaApP").contains(letter))
                << culture.ShortDatePattern.toStdString() << " "
                << culture.LongTimePattern.toStdString();
        EXPECT_EQ(culture.LongTimePattern, culture.LongTimePattern.trimmed());
    }
}
