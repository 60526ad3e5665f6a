#pragma once

#include <QString>

namespace Qv::Platform::Widgets {
class ThemeRegistry;
}

namespace Qv::MessageDialogs::ResourceDictionaries {

// The message dialogs' three glyphs, a circular badge of about 146 units with its symbol cut
// out: "ErrorDialogGeometry", "InformationDialogGeometry" and "QuestionDialogGeometry".
class IconResources final
{
public:
    static const QString ErrorDialogGeometry;
    static const QString InformationDialogGeometry;
    static const QString QuestionDialogGeometry;

    // Defines the glyphs the registry does not hold yet (parsed on first use).
    static void Register(Platform::Widgets::ThemeRegistry &registry);
};

} // namespace Qv::MessageDialogs::ResourceDictionaries
