#pragma once

#include <QString>

namespace Qv::Platform::Widgets {
class ThemeRegistry;
}

namespace Qv::Dialogs::Core::ResourceDictionaries {

// The dialog library's own glyph: "EditIconGeometry", a pencil.
class IconResources final
{
public:
    static const QString EditIconGeometry;

    // Defines the glyph when the registry does not hold it yet (parsed on first use).
    static void Register(Platform::Widgets::ThemeRegistry &registry);
};

} // namespace Qv::Dialogs::Core::ResourceDictionaries
