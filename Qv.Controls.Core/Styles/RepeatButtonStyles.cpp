#include "ButtonStyles.h"
#include "StyleSetRegistrations.h"

#include <Qv.Controls.Core/ResourceDictionaries/ThemeResourceKeys.h>

namespace Qv::Controls::Core::Styles {

// The regular look on buttons that repeat while held (a push button with auto-repeat).
const ButtonFamilyLook &ButtonStyles::Repeat()
{
    static const ButtonFamilyLook s_Look = [] {
        ButtonFamilyLook f = Regular();
        f.StyleClass = QStringLiteral("repeatButton");
        f.Kind = ButtonKind::RepeatButton;
        return f;
    }();
    return s_Look;
}

void RegisterRepeatButtonStyles(StyleFamily &family)
{
    ButtonStyles::Register(family, ButtonStyles::Repeat());
}

} // namespace Qv::Controls::Core::Styles
