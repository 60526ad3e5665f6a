#pragma once

#include <QStringList>

namespace Qv::Platform::Widgets {
class ThemeRegistry;
}

namespace Qv::TestSupport {

// The theme the tests of the controls kit and the graphs load in place of the program's
// resources: only the colours those libraries read, with the program's values.
class TestTheme final
{
public:
    static void Load(Platform::Widgets::ThemeRegistry &registry);

    // The colour keys it defines.
    static QStringList ColorKeys();
};

} // namespace Qv::TestSupport
