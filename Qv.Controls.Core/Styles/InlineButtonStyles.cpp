#include "ButtonStyles.h"
#include "StyleSetRegistrations.h"

#include <Qv.Controls.Core/ResourceDictionaries/ControlResourceDictionary.h>
#include <Qv.Controls.Core/ResourceDictionaries/ThemeResourceKeys.h>

namespace Qv::Controls::Core::Styles {

// A square button as high as a data-entry field: the regular look with the text colour left to
// the button in every state but disabled, a deeper shrink and 12 px icons.
const ButtonFamilyLook &ButtonStyles::Inline()
{
    static const ButtonFamilyLook s_Look = [] {
        ButtonFamilyLook f = Regular();
        f.StyleClass = QStringLiteral("inlineButton");
        const int side
            = int(ResourceDictionaries::ControlResourceDictionary::DataEntryControlHeight);
        f.Size = {side, side};
        for (ButtonLayer *layer : {&f.PointerOver, &f.Focus, &f.Pressed})
            layer->Text.reset();
        f.PressScale = 0.93;
        f.IconSize = {12, 12};
        f.IconHost = PathIconStyles::Host::InlineButton;
        return f;
    }();
    return s_Look;
}

void RegisterInlineButtonStyles(StyleFamily &family)
{
    ButtonStyles::Register(family, ButtonStyles::Inline());
}

} // namespace Qv::Controls::Core::Styles
