#pragma once

#include <QString>

// The keys the styles look resources up by. Colour keys have a light and a dark value; the
// application defines them at start-up, the control library defines its own sizes, geometries
// and platform defaults.
namespace Qv::Controls::Core::ResourceDictionaries::ThemeKeys {

// Colours of the application (light and dark).
inline const QString TextFillColorPrimary = QStringLiteral("TextFillColorPrimary");
inline const QString TextFillColorSecondary = QStringLiteral("TextFillColorSecondary");
inline const QString TextFillColorTertiary = QStringLiteral("TextFillColorTertiary");
inline const QString TextFillColorDisabled = QStringLiteral("TextFillColorDisabled");
inline const QString ControlFillColorDefault = QStringLiteral("ControlFillColorDefault");
inline const QString ControlFillColorSecondary = QStringLiteral("ControlFillColorSecondary");
inline const QString ControlFillColorTertiary = QStringLiteral("ControlFillColorTertiary");
inline const QString ControlFillColorDisabled = QStringLiteral("ControlFillColorDisabled");
inline const QString ControlStrokeColorDefault = QStringLiteral("ControlStrokeColorDefault");
inline const QString ControlStrokeColorSecondary = QStringLiteral("ControlStrokeColorSecondary");
inline const QString ControlStrokeColorDisabled = QStringLiteral("ControlStrokeColorDisabled");
inline const QString SubtleFillColor = QStringLiteral("SubtleFillColor");
inline const QString SubtleFillColorSecondary = QStringLiteral("SubtleFillColorSecondary");
inline const QString SubtleFillColorTertiary = QStringLiteral("SubtleFillColorTertiary");
inline const QString SubtleFillColorTransparent = QStringLiteral("SubtleFillColorTransparent");
inline const QString SolidBackgroundFillColorBase = QStringLiteral("SolidBackgroundFillColorBase");
inline const QString SolidBackgroundFillColorSecondary
    = QStringLiteral("SolidBackgroundFillColorSecondary");
inline const QString SolidBackgroundFillColorTertiary
    = QStringLiteral("SolidBackgroundFillColorTertiary");
inline const QString ContentBackgroundColor = QStringLiteral("ContentBackgroundColor");
inline const QString SystemChromeLowColor = QStringLiteral("SystemChromeLowColor");
inline const QString SystemChromeMediumColor = QStringLiteral("SystemChromeMediumColor");
inline const QString SystemChromeHighColor = QStringLiteral("SystemChromeHighColor");
inline const QString SystemChromeGrayColor = QStringLiteral("SystemChromeGrayColor");
inline const QString SystemChromeAltLowColor = QStringLiteral("SystemChromeAltLowColor");
inline const QString SystemAccentColor = QStringLiteral("SystemAccentColor");
inline const QString SystemAccentColorLight1 = QStringLiteral("SystemAccentColorLight1");
inline const QString SystemAccentColorLight2 = QStringLiteral("SystemAccentColorLight2");
inline const QString SystemAccentColorLight3 = QStringLiteral("SystemAccentColorLight3");
inline const QString SystemAccentColorDark1 = QStringLiteral("SystemAccentColorDark1");
inline const QString SystemAccentColorDark2 = QStringLiteral("SystemAccentColorDark2");
inline const QString SystemAccentColorDark3 = QStringLiteral("SystemAccentColorDark3");
inline const QString SystemAccentBackgroundColor = QStringLiteral("SystemAccentBackgroundColor");
inline const QString SystemAccentBackgroundColorLight1
    = QStringLiteral("SystemAccentBackgroundColorLight1");
inline const QString GlyphDisabledColor = QStringLiteral("GlyphDisabledColor");
inline const QString MenuFlyoutPresenterBackground
    = QStringLiteral("MenuFlyoutPresenterBackground");
inline const QString MenuFlyoutPresenterBorderBrush
    = QStringLiteral("MenuFlyoutPresenterBorderBrush");
inline const QString ComboBoxDropDownBackground = QStringLiteral("ComboBoxDropDownBackground");
inline const QString ComboBoxDropDownBorderBrush = QStringLiteral("ComboBoxDropDownBorderBrush");
// "GlyphType1Color" to "GlyphType12Color".
QString GlyphTypeColor(int glyphType);

// Sizes, geometries and thicknesses of the control library (the same in both variants).
inline const QString ChevronPathDataRight = QStringLiteral("ChevronPathDataRight");
inline const QString ChevronPathDataLeft = QStringLiteral("ChevronPathDataLeft");
inline const QString ChevronPathDataUp = QStringLiteral("ChevronPathDataUp");
inline const QString ChevronPathDataDown = QStringLiteral("ChevronPathDataDown");
inline const QString TimeSeparatorGeometry = QStringLiteral("TimeSeparatorGeometry");
inline const QString ControlContentThemeFontSize = QStringLiteral("ControlContentThemeFontSize");
inline const QString DataEntryControlHeight = QStringLiteral("DataEntryControlHeight");
inline const QString SystemControlFocusVisualMargin
    = QStringLiteral("SystemControlFocusVisualMargin");
inline const QString SystemControlFocusVisualPrimaryThickness
    = QStringLiteral("SystemControlFocusVisualPrimaryThickness");
inline const QString SystemControlFocusVisualSecondaryThickness
    = QStringLiteral("SystemControlFocusVisualSecondaryThickness");
inline const QString CheckBoxMinHeight = QStringLiteral("CheckBoxMinHeight");
inline const QString CalendarDatePickerCurrentDayFontSize
    = QStringLiteral("CalendarDatePickerCurrentDayFontSize");

// Platform defaults the styles rely on (the values a stock desktop theme would give).
inline const QString SystemListLowColor = QStringLiteral("SystemListLowColor");
inline const QString SystemListMediumColor = QStringLiteral("SystemListMediumColor");
inline const QString CalendarDatePickerBackgroundPressed
    = QStringLiteral("CalendarDatePickerBackgroundPressed");
inline const QString CalendarDatePickerBorderBrushPressed
    = QStringLiteral("CalendarDatePickerBorderBrushPressed");
inline const QString CalendarDatePickerBorderThemeThickness
    = QStringLiteral("CalendarDatePickerBorderThemeThickness");
inline const QString SystemControlErrorTextForegroundBrush
    = QStringLiteral("SystemControlErrorTextForegroundBrush");
// Text on the light accent: on its 0.6 tint over a control's fill (a chosen time item), and on
// the accent itself (selected text, the figures over a progress bar's fill).
inline const QString TextOnAccentFillColorPrimary = QStringLiteral("TextOnAccentFillColorPrimary");
inline const QString TextOnAccentFillColorSelectedText
    = QStringLiteral("TextOnAccentFillColorSelectedText");
// The value of a locked field (disabled, yet still read): darker than other disabled text
// where that would not read on the disabled fill.
inline const QString TextFillColorLockedField = QStringLiteral("TextFillColorLockedField");

} // namespace Qv::Controls::Core::ResourceDictionaries::ThemeKeys
