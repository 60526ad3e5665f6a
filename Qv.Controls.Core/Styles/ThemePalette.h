#pragma once

#include <Qv.Platform.Widgets/ThemeVariant.h>

#include <QPalette>

namespace Qv::Platform::Widgets {
class ThemeRegistry;
}

namespace Qv::Controls::Core::Styles {

// The application palette of a variant, from the theme colours: what unstyled widgets and the
// base style read (window, text, selection, tooltips, disabled text).
class ThemePalette final
{
public:
    static QPalette Build(const Qv::Platform::Widgets::ThemeRegistry &registry,
                          Qv::Platform::Widgets::ThemeVariant variant);
};

} // namespace Qv::Controls::Core::Styles
