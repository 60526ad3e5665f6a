#include "KitLook.h"

#include <Qv.Controls.Core/Styles/RootStyleSet.h>
#include <Qv.Platform.Widgets/TestSupport/TestTheme.h>
#include <Qv.Platform.Widgets/ThemeRegistry.h>

void UseApplicationLook()
{
    static const bool s_Installed = [] {
        auto &registry = Qv::Platform::Widgets::ThemeRegistry::Current();
        Qv::TestSupport::TestTheme::Load(registry);
        Qv::Controls::Core::Styles::RootStyleSet::Install(registry);
        return true;
    }();
    (void)s_Installed;
    Qv::Platform::Widgets::ThemeRegistry::Current().SetVariant(
        Qv::Platform::Widgets::ThemeVariant::Light);
}
