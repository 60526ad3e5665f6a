#pragma once

#include <QString>
#include <QStringList>

namespace Qv::Platform::Widgets {
class ThemeRegistry;
}

namespace Qv::Controls::Core::ResourceDictionaries {

// The check box's colours by painted part and interaction: 48 brush keys ("CheckBox" + part +
// check state + interaction), each an alias of an application colour key, and the minimum
// height. The check state never changes the colour.
class CheckBoxResourceDictionary final
{
public:
    enum class Part {
        Foreground,
        CheckBackgroundStroke,
        CheckBackgroundFill,
        CheckGlyphForeground
    };
    enum class CheckState { Unchecked, Checked, Indeterminate };
    enum class Interaction { Rest, PointerOver, Pressed, Disabled };

    static constexpr double CheckBoxMinHeight = 24;

    // The colour key a part takes in an interaction state.
    static QString ColorKey(Part part, Interaction interaction);
    // "CheckBoxCheckBackgroundFillCheckedPointerOver" and so on.
    static QString BrushKey(Part part, CheckState state, Interaction interaction);
    // All 48 brush keys in dictionary order.
    static QStringList BrushKeys();

    static void Register(Qv::Platform::Widgets::ThemeRegistry &registry);
};

} // namespace Qv::Controls::Core::ResourceDictionaries
