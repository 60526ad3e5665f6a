#include <Qv.AppServices.Core/ApplicationVersion.h>

#include <gmock/gmock.h>

using Qv::AppServices::Core::ApplicationVersion;

TEST(ApplicationVersion, CutsTheInformationalVersionToThreeParts)
{
    using Numeric = ApplicationVersion::NumericVersion;
    struct Case
    {
        std::optional<QString> Informational;
        std::optional<Numeric> Number;
        QString Expected;
    };
    const Case cases[] = {
        {QStringLiteral("2.3.1+5f2c"), Numeric{9, 9, 9}, QStringLiteral("2.3.1")},
        {QStringLiteral("2.3.1.7-beta"), std::nullopt, QStringLiteral("2.3.1")},
        {QStringLiteral("2.3-beta"), std::nullopt, QStringLiteral("2.3-beta")},
        {QStringLiteral("1.4.0-rc.1+abc"), std::nullopt, QStringLiteral("1.4.0")},
        {QStringLiteral(""), Numeric{1, 4, 2}, QStringLiteral("1.4.2")},
        {std::nullopt, Numeric{3, 0, 0}, QStringLiteral("3.0.0")},
        {std::nullopt, std::nullopt, QStringLiteral("")},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.Informational.value_or(QStringLiteral("<none>")).toStdString());
        EXPECT_EQ(ApplicationVersion::FromVersionInfo(c.Informational, c.Number), c.Expected);
    }
}

TEST(ApplicationVersion, TheBuildsVersionHasThreeNumericParts)
{
    EXPECT_THAT(ApplicationVersion::Get().toStdString(),
                testing::MatchesRegex("[0-9]+\\.[0-9]+\\.[0-9]+"));
}
