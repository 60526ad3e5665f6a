#include "TestTheme.h"

#include <Qv.Platform.Widgets/ThemeColorTable.h>
#include <Qv.Platform.Widgets/ThemeColors.h>

#include <string_view>

namespace Qv::TestSupport {

namespace {

using Platform::Widgets::ThemeColorRow;

// The program's value of a colour; a key the program does not define stops the build.
consteval ThemeColorRow ProgramColor(std::string_view key)
{
    for (const ThemeColorRow &row : Platform::Widgets::ThemeColors) {
        if (key == row.Key)
            return row;
    }
    throw "the program's theme defines no colour of this key";
}

// Only the colours the kit and the graphs read, with the program's values of both variants:
// recorded images and sampled colours were taken with the program's theme.
constexpr ThemeColorRow s_Colors[] = {
    ProgramColor("SystemAccentColor"),
    ProgramColor("SystemAccentBackgroundColor"),
    ProgramColor("SystemAccentBackgroundColorLight1"),
    ProgramColor("SystemAccentColorLight1"),
    ProgramColor("SystemAccentColorLight2"),
    ProgramColor("SystemAccentColorLight3"),
    ProgramColor("SystemAccentColorDark1"),
    ProgramColor("SystemAccentColorDark2"),
    ProgramColor("SystemAccentColorDark3"),
    ProgramColor("SystemChromeLowColor"),
    ProgramColor("SystemChromeMediumColor"),
    ProgramColor("SystemChromeHighColor"),
    ProgramColor("SystemChromeGrayColor"),
    ProgramColor("SystemChromeAltLowColor"),
    ProgramColor("ControlFillColorDefault"),
    ProgramColor("ControlFillColorSecondary"),
    ProgramColor("ControlFillColorTertiary"),
    ProgramColor("ControlFillColorDisabled"),
    ProgramColor("ContentBackgroundColor"),
    ProgramColor("ControlStrokeColorDefault"),
    ProgramColor("ControlStrokeColorSecondary"),
    ProgramColor("ControlStrokeColorDisabled"),
    ProgramColor("TextFillColorPrimary"),
    ProgramColor("TextFillColorSecondary"),
    ProgramColor("TextFillColorTertiary"),
    ProgramColor("TextFillColorDisabled"),
    ProgramColor("GlyphType1Color"),
    ProgramColor("GlyphType12Color"),
    ProgramColor("GlyphDisabledColor"),
    ProgramColor("SolidBackgroundFillColorBase"),
    ProgramColor("SolidBackgroundFillColorSecondary"),
    ProgramColor("SolidBackgroundFillColorTertiary"),
    ProgramColor("SubtleFillColorTransparent"),
    ProgramColor("SubtleFillColor"),
    ProgramColor("SubtleFillColorSecondary"),
    ProgramColor("SubtleFillColorTertiary"),
    ProgramColor("DragGhostBackgroundColor"),
    ProgramColor("MenuFlyoutPresenterBackground"),
    ProgramColor("MenuFlyoutPresenterBorderBrush"),
    ProgramColor("ComboBoxDropDownBackground"),
    ProgramColor("ComboBoxDropDownBorderBrush"),
};

} // namespace

void TestTheme::Load(Platform::Widgets::ThemeRegistry &registry)
{
    Platform::Widgets::DefineColors(registry, s_Colors);
}

QStringList TestTheme::ColorKeys()
{
    return Platform::Widgets::ColorKeysOf(s_Colors);
}

} // namespace Qv::TestSupport
