#include "ButtonStyles.h"
#include "StyleSetRegistrations.h"

#include <Qv.Controls.Core/ResourceDictionaries/ThemeResourceKeys.h>

namespace Qv::Controls::Core::Styles {

namespace Keys = Qv::Controls::Core::ResourceDictionaries::ThemeKeys;

// The regular look on the accent: the accent background at rest, its lighter shade with the
// default border under the pointer or with focus, and the neutral pressed and disabled looks.
const ButtonFamilyLook &ButtonStyles::Run()
{
    static const ButtonFamilyLook s_Look = [] {
        ButtonFamilyLook f = Regular();
        f.StyleClass = QStringLiteral("runButton");
        f.Rest.Fill = Keys::SystemAccentBackgroundColor;
        for (ButtonLayer *layer : {&f.PointerOver, &f.Focus}) {
            layer->Fill = Keys::SystemAccentBackgroundColorLight1;
            layer->Stroke = Keys::ControlStrokeColorDefault;
        }
        return f;
    }();
    return s_Look;
}

void RegisterRunButtonStyles(StyleFamily &family)
{
    ButtonStyles::Register(family, ButtonStyles::Run());
}

} // namespace Qv::Controls::Core::Styles
