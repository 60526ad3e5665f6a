#pragma once

#include <QString>

namespace Qv::Platform::Widgets {
class ThemeRegistry;
}

namespace Qv::Dialogs::SwissEph::ResourceDictionaries {

// The reference-data editors' glyphs: "LocationGeometry" (a map pin, the locations editor's
// window icon) and "BirthGeometry" (a star).
class IconResources final
{
public:
    static const QString LocationGeometry;
    static const QString BirthGeometry;

    // Defines the glyphs the registry does not hold yet: the application's own come first.
    static void Register(Platform::Widgets::ThemeRegistry &registry);
};

} // namespace Qv::Dialogs::SwissEph::ResourceDictionaries
