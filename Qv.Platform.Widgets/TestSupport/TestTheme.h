#pragma once

#include <QStringList>

namespace Qv::Platform::Widgets {
class ThemeRegistry;
}

namespace Qv::TestSupport {

// The theme the tests of the controls kit and the graphs load in place of the program's
// resources: only the colours those libraries read, with their values taken at build time from
// the program's table (Qv.Platform.Widgets/ThemeColors.h), the one place they are written.
class TestTheme final
{
public:
    static void Load(Platform::Widgets::ThemeRegistry &registry);

    // The colour keys it defines.
    static QStringList ColorKeys();
};

} // namespace Qv::TestSupport
