#pragma once

#include <Qv.Platform.Widgets/ThemeVariant.h>

#include <QString>

namespace Qv::Platform::Widgets {
class ThemeRegistry;
}

namespace Qv::Controls::Core::Styles {

class StyleFamilyRegistry;

// The one style set that gives every control of the program its look: the control library's
// resources, the style families in their fixed order, the proxy style, the 12 px Inter font,
// and the look the variant switch applies.
class RootStyleSet final
{
public:
    static constexpr int ApplicationFontPixelSize = 12;

    // The families, filled once in their fixed order.
    static const StyleFamilyRegistry &Families();

    // The control library's own resources: shared sizes and geometries, check-box brushes and
    // the platform defaults the styles read.
    static void DefineResources(Qv::Platform::Widgets::ThemeRegistry &registry);

    // The application style sheet for the variant; throws Qv::Platform::InvalidOperationError
    // when a family names a key the registry lacks.
    static QString StyleSheet(const Qv::Platform::Widgets::ThemeRegistry &registry,
                              Qv::Platform::Widgets::ThemeVariant variant);

    // Once, at start-up, after the application's own resources are in the registry and before
    // any window exists: defines the library's resources, sets the proxy style, the font and the
    // class hooks, installs the look into the registry and applies the current variant.
    static void Install(Qv::Platform::Widgets::ThemeRegistry &registry);
};

} // namespace Qv::Controls::Core::Styles
