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
    registry.DefineThickness(CalendarDatePickerBorderThemeThickness, QMarginsF(1, 1, 1, 1));
    registry.DefineNumber(CalendarDatePickerCurrentDayFontSize, 12);
}

} // namespace Qv::Controls::Core::ResourceDictionaries
