#pragma once

#include <QStringList>

namespace Qv::Platform::Widgets {
class ThemeRegistry;
}

namespace Orvane::Assets {

// The program's own resources: the light and dark theme colours, the theme-independent sizes
// and the icon geometries, loaded into the theme registry once at start-up.
class ApplicationResources final
{
public:
    static void Load(Qv::Platform::Widgets::ThemeRegistry &registry);

    // The theme colour keys, in table order.
    static QStringList ThemeColorKeys();
};

} // namespace Orvane::Assets
