#include "IconResources.h"

#include <Qv.Platform.Widgets/ThemeRegistry.h>

namespace Qv::Dialogs::Core::ResourceDictionaries {

const QString IconResources::EditIconGeometry = QStringLiteral("EditIconGeometry");

namespace {

// A pencil lying from lower left to upper right: its point, its body and its eraser.
constexpr const char *EditIconData
    = "M2.3 18.6L5.4 21.7L1.4 22.6Z"
      "M3.4 17.2L14.3 6.3L17.7 9.7L6.8 20.6Z"
      "M15.7 4.9L17.4 3.2A1.6 1.6 0 0 1 19.6 3.2L20.8 4.4A1.6 1.6 0 0 1 20.8 6.6L19.1 8.3Z";

} // namespace

void IconResources::Register(Platform::Widgets::ThemeRegistry &registry)
{
    if (!registry.HasGeometry(EditIconGeometry))
        registry.DefineGeometry(EditIconGeometry, QString::fromLatin1(EditIconData));
}

} // namespace Qv::Dialogs::Core::ResourceDictionaries
