#include <Orvane/Assets/ApplicationResources.h>
#include <Qv.Controls.Core/ResourceDictionaries/ThemeResourceKeys.h>
#include <Qv.Platform.Widgets/ThemeColors.h>
#include <Qv.Platform.Widgets/ThemeRegistry.h>
#include <Qv.TestSupport/QtPrinters.h>

#include <gmock/gmock.h>

using Orvane::Assets::ApplicationResources;
using Qv::Platform::Widgets::ThemeColorRow;
using Qv::Platform::Widgets::ThemeRegistry;
using Qv::Platform::Widgets::ThemeVariant;

namespace {

ThemeRegistry &Loaded()
{
    static ThemeRegistry s_Registry;
    static const bool s_Loaded = (ApplicationResources::Load(s_Registry), true);
    Q_UNUSED(s_Loaded);
    return s_Registry;
}

} // namespace

// A key written twice would leave its first row unused: the later one replaces it.
TEST(ApplicationResources, EachThemeColourIsDefinedOnceWithItsValuesInBothVariants)
{
    const ThemeRegistry &registry = Loaded();
    QStringList keys;
    for (const ThemeColorRow &row : Qv::Platform::Widgets::ThemeColors) {
        SCOPED_TRACE(row.Key);
        EXPECT_FALSE(keys.contains(row.Key));
        keys << row.Key;
        EXPECT_EQ(registry.Color(row.Key, ThemeVariant::Light).rgba(), row.Light);
        EXPECT_EQ(registry.Color(row.Key, ThemeVariant::Dark).rgba(), row.Dark);
    }
    EXPECT_EQ(ApplicationResources::ThemeColorKeys(), keys);
}

// The kit's styles read these from the program's resources; one left out paints as the registry's
// fallback.
TEST(ApplicationResources, DefinesEveryColourTheKitsStylesRead)
{
    namespace Keys = Qv::Controls::Core::ResourceDictionaries::ThemeKeys;
    QStringList read = {
        Keys::TextFillColorPrimary,
        Keys::TextFillColorSecondary,
        Keys::TextFillColorTertiary,
        Keys::TextFillColorDisabled,
        Keys::ControlFillColorDefault,
        Keys::ControlFillColorSecondary,
        Keys::ControlFillColorTertiary,
        Keys::ControlFillColorDisabled,
        Keys::ControlStrokeColorDefault,
        Keys::ControlStrokeColorSecondary,
        Keys::ControlStrokeColorDisabled,
        Keys::SubtleFillColor,
        Keys::SubtleFillColorSecondary,
        Keys::SubtleFillColorTertiary,
        Keys::SubtleFillColorTransparent,
        Keys::SolidBackgroundFillColorBase,
        Keys::SolidBackgroundFillColorSecondary,
        Keys::SolidBackgroundFillColorTertiary,
        Keys::ContentBackgroundColor,
        Keys::SystemChromeLowColor,
        Keys::SystemChromeMediumColor,
        Keys::SystemChromeHighColor,
        Keys::SystemChromeGrayColor,
        Keys::SystemChromeAltLowColor,
        Keys::SystemAccentColor,
        Keys::SystemAccentColorLight1,
        Keys::SystemAccentColorLight2,
        Keys::SystemAccentColorLight3,
        Keys::SystemAccentColorDark1,
        Keys::SystemAccentColorDark2,
        Keys::SystemAccentColorDark3,
        Keys::SystemAccentBackgroundColor,
        Keys::SystemAccentBackgroundColorLight1,
        Keys::GlyphDisabledColor,
        Keys::MenuFlyoutPresenterBackground,
        Keys::MenuFlyoutPresenterBorderBrush,
        Keys::ComboBoxDropDownBackground,
        Keys::ComboBoxDropDownBorderBrush,
    };
    for (int glyphType = 1; glyphType <= 12; ++glyphType)
        read << Keys::GlyphTypeColor(glyphType);
    const ThemeRegistry &registry = Loaded();
    for (const QString &key : read)
        EXPECT_TRUE(registry.HasColor(key)) << key.toStdString();
}

TEST(ApplicationResources, ThemeIndependentValues)
{
    const ThemeRegistry &registry = Loaded();
    const std::pair<const char *, double> numbers[] = {
        {"EventFilterControlHeight", 74},
        {"DateTimeColumnMinWidth", 160},
        {"DateTimeColumnMaxWidth", 175},
        {"BodyNameColumnMinWidth", 60},
        {"BodyNameColumnMaxWidth", 105},
        {"BodyMetricColumnMinWidth", 85},
        {"BodyMetricColumnMaxWidth", 95},
        {"BodySignColumnMinWidth", 95},
        {"BodySignColumnMaxWidth", 110},
        {"BodySignNoDirectionColumnMinWidth", 80},
        {"BodySignNoDirectionColumnMaxWidth", 100},
        {"HouseNumberColumnMinWidth", 65},
        {"HouseNumberColumnMaxWidth", 75},
        {"RetrogradePeriodColumnMinWidth", 85},
        {"RetrogradePeriodColumnMaxWidth", 95},
        {"EventTypeColumnMinWidth", 80},
        {"EclipseTypeColumnMinWidth", 60},
        {"SarosNbrColumnMinWidth", 60},
        {"SarosNbrColumnMaxWidth", 80},
        {"PhaseColumnMinWidth", 60},
        {"PhaseColumnMaxWidth", 95},
    };
    for (const auto &[key, value] : numbers)
        EXPECT_EQ(registry.Number(key), value) << key;
    EXPECT_EQ(registry.NumberKeys().size(), std::size(numbers));
    EXPECT_EQ(registry.Thickness("MenuIconPresenterMargin"), QMarginsF(0, 0, 10, 0));
}

TEST(ApplicationResources, EveryIconGeometryParsesToAFilledPath)
{
    const QStringList expected = {
        "AppIconGeometry",
        "InformationDialogGeometry",
        "QuestionGeometry",
        "InformationGeometry",
        "AspectSettingsGeometry",
        "BirthGeometry",
        "CalculatorGeometry",
        "CopyItemGeometry",
        "CopyItemSimpleGeometry",
        "DeleteItemGeometry",
        "ExitApplicationGeometry",
        "LocationGeometry",
        "NewItemGeometry",
        "OpenFolderGeometry",
        "SaveGeometry",
        "SaveAsGeometry",
        "SettingsGeometry",
        "ToggleGeometry",
        "TrashGeometry",
        "WrenchGeometry",
        "GraphSettingsGeometry",
        "SearchGeometry",
        "ImportGeometry",
        "ExportGeometry",
        "DownloadGeometry",
        "DeleteIconGeometry",
        "TrashIconGeometry",
        "AddIconGeometry",
        "NewIconGeometry",
        "ChevronRightGeometry",
        "ChevronLeftGeometry",
        "ChevronUpGeometry",
        "ChevronDownGeometry",
        "PlayRightGeometry",
        "PlayLeftGeometry",
        "EphemeridesStudyGeometry",
        "AspectEphemeridesStudyGeometry",
        "GraphicEphemeridesStudyGeometry",
        "GraphicAspectEphemeridesStudyGeometry",
        "AriesGeometry",
        "TaurusGeometry",
        "GeminiGeometry",
        "CancerGeometry",
        "LeoGeometry",
        "VirgoGeometry",
        "LibraGeometry",
        "ScorpioGeometry",
        "SagittariusGeometry",
        "CapricornGeometry",
        "AquariusGeometry",
        "PiscesGeometry",
        "SunGeometry",
        "MoonGeometry",
        "MercuryGeometry",
        "VenusGeometry",
        "EarthGeometry",
        "MarsGeometry",
        "JupiterGeometry",
        "SaturnGeometry",
        "UranusGeometry",
        "NeptuneGeometry",
        "PlutoGeometry",
        "NorthNodeGeometry",
        "SouthNodeGeometry",
        "MeanNorthNodeGeometry",
        "MeanSouthNodeGeometry",
        "LunarApogeeGeometry",
        "MeanLunarApogeeGeometry",
        "VestaGeometry",
        "JunoGeometry",
        "CeresGeometry",
        "PallasGeometry",
        "ChironGeometry",
        "PholusGeometry",
    };
    const ThemeRegistry &registry = Loaded();
    EXPECT_EQ(registry.GeometryKeys(), expected);
    for (const QString &key : registry.GeometryKeys()) {
        SCOPED_TRACE(key.toStdString());
        const auto path = registry.Geometry(key);
        ASSERT_TRUE(path.has_value());
        EXPECT_FALSE(path->isEmpty());
        EXPECT_GT(path->boundingRect().width(), 0.0);
        EXPECT_GT(path->boundingRect().height(), 0.0);
    }
    EXPECT_TRUE(registry.Geometry("GraphicAspectEphemeridesStudyGeometry").has_value());
    EXPECT_FALSE(registry.Geometry("GraphicAspectEphemeridesStudyIcon").has_value());
}
