#pragma once

namespace Qv::Platform::Widgets {
class ThemeRegistry;
}

namespace Qv::Controls::Core::ResourceDictionaries {

// Values a stock desktop theme would supply and the styles rely on: the list hover and pressed
// overlays, the error text colour, text on the accent and the calendar picker's pressed colours
// and border.
class PlatformResourceDictionary final
{
public:
    static void Register(Qv::Platform::Widgets::ThemeRegistry &registry);
};

} // namespace Qv::Controls::Core::ResourceDictionaries
