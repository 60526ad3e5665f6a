#include "PlatformResourceDictionary.h"

#include "ThemeResourceKeys.h"

#include <Qv.Platform.Widgets/ThemeRegistry.h>

namespace Qv::Controls::Core::ResourceDictionaries {

void PlatformResourceDictionary::Register(Qv::Platform::Widgets::ThemeRegistry &registry)
{
    using namespace ThemeKeys;
    const auto argb = [](QRgb value) {
        return QColor::fromRgba(value);
    };
    // Overlays over whatever lies below: black on light, white on dark.
    registry.DefineColor(SystemListLowColor, argb(0x19000000), argb(0x19FFFFFF));
    registry.DefineColor(SystemListMediumColor, argb(0x33000000), argb(0x33FFFFFF));
    registry.DefineColor(SystemControlErrorTextForegroundBrush, argb(0xFFC50500), argb(0xFFFFF000));
    registry.DefineColor(CalendarDatePickerBackgroundPressed, argb(0x33000000), argb(0x33FFFFFF));
    registry.DefineColor(CalendarDatePickerBorderBrushPressed, argb(0x99000000), argb(0x99FFFFFF));
    // Text on the light accent, chosen to read at 4.5:1 or better: dark ink on the pale blue of
    // the light variant; on the dark variant's orange, white where it is tinted at 0.6 over the
    // control fill and dark ink where it is solid (selected text, a progress bar's fill).
    registry.DefineColor(TextOnAccentFillColorPrimary, argb(0xFF14181E), argb(0xFFFFFFFF));
    registry.DefineColor(TextOnAccentFillColorSelectedText, argb(0xFF14181E), argb(0xFF15181F));
    // A locked field's value on the disabled fill, at 4.5:1 or better: the light variant's
    // disabled text darkened just enough; the dark variant's disabled text reads already.
    registry.DefineColor(TextFillColorLockedField, argb(0xFF696F79), argb(0xFFA5B0BA));
    registry.DefineThickness(CalendarDatePickerBorderThemeThickness, QMarginsF(1, 1, 1, 1));
    registry.DefineNumber(CalendarDatePickerCurrentDayFontSize, 12);
}

} // namespace Qv::Controls::Core::ResourceDictionaries
