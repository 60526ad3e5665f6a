#pragma once

namespace Qv::Platform::Widgets {
class ThemeRegistry;
}

namespace Qv::Controls::Core::ResourceDictionaries {

// The control library's shared sizes and geometries (chevrons, the time separator, the content
// font size, the height of data-entry controls) and the zero focus-visual thicknesses.
class ControlResourceDictionary final
{
public:
    static constexpr double ControlContentThemeFontSize = 12;
    static constexpr double DataEntryControlHeight = 24;

    static void Register(Qv::Platform::Widgets::ThemeRegistry &registry);
};

} // namespace Qv::Controls::Core::ResourceDictionaries
