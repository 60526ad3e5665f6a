#include "ButtonStyles.h"
#include "StyleSetRegistrations.h"

#include <Qv.Controls.Core/ResourceDictionaries/ThemeResourceKeys.h>

namespace Qv::Controls::Core::Styles {

namespace Keys = Qv::Controls::Core::ResourceDictionaries::ThemeKeys;

// Command buttons of dialogs and editors: 80 by 26, medium text under the pointer, with focus
// and while pressed, a 1.5 px border with focus (kept while pressed), a slight shrink while
// pressed, and the neutral disabled look at 90 % opacity.
const ButtonFamilyLook &ButtonStyles::Regular()
{
    static const ButtonFamilyLook s_Look = [] {
        ButtonFamilyLook f;
        f.StyleClass = QStringLiteral("regularButton");
        f.Kind = ButtonKind::Button;
        f.Size = {80, 26};
        f.Padding = {2, 2, 2, 2};
        f.Corners = RoundedFrame::Corners::All(5);
        f.Rest = {Keys::ControlFillColorDefault,
                  Keys::ControlStrokeColorDefault,
                  Keys::TextFillColorPrimary,
                  1,
                  QFont::Normal,
                  1};
        f.PointerOver = {Keys::ControlFillColorSecondary,
                         Keys::ControlStrokeColorSecondary,
                         Keys::TextFillColorPrimary,
                         std::nullopt,
                         QFont::Medium,
                         std::nullopt};
        f.Focus = {Keys::ControlFillColorSecondary,
                   Keys::ControlStrokeColorSecondary,
                   Keys::TextFillColorPrimary,
                   1.5,
                   QFont::Medium,
                   std::nullopt};
        f.Pressed = {Keys::ControlFillColorTertiary,
                     Keys::ControlStrokeColorSecondary,
                     Keys::TextFillColorPrimary,
                     std::nullopt,
                     QFont::Medium,
                     std::nullopt};
        f.Disabled = {Keys::ControlFillColorDisabled,
                      Keys::ControlStrokeColorDisabled,
                      Keys::TextFillColorDisabled,
                      std::nullopt,
                      QFont::Normal,
                      std::nullopt};
        f.PressScale = 0.95;
        f.DisabledOpacity = 0.9;
        f.IconSize = {16, 16};
        f.PathMargin = {1, 0, 0, 0};
        f.IconHost = PathIconStyles::Host::RegularButton;
        return f;
    }();
    return s_Look;
}

void RegisterRegularButtonStyles(StyleFamily &family)
{
    ButtonStyles::Register(family, ButtonStyles::Regular());
}

} // namespace Qv::Controls::Core::Styles
