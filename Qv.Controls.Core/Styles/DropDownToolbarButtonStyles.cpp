#include "ButtonStyles.h"
#include "StyleSetRegistrations.h"

#include <Qv.Controls.Core/ResourceDictionaries/ThemeResourceKeys.h>

namespace Qv::Controls::Core::Styles {

namespace Keys = Qv::Controls::Core::ResourceDictionaries::ThemeKeys;

// A toolbar button widened to 42 by 28 for a small chevron at its right, which turns to point
// up while the button's menu is open. Focus widens its border to 1.5 (kept while pressed).
const ButtonFamilyLook &ButtonStyles::DropDownToolbar()
{
    static const ButtonFamilyLook s_Look = [] {
        ButtonFamilyLook f;
        f.StyleClass = QStringLiteral("dropDownToolbarButton");
        f.Kind = ButtonKind::DropDownButton;
        f.Size = {42, 28};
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
                         std::nullopt,
                         std::nullopt};
        f.Focus = {Keys::ControlFillColorSecondary,
                   Keys::ControlStrokeColorSecondary,
                   Keys::TextFillColorPrimary,
                   1.5,
                   std::nullopt,
                   std::nullopt};
        f.Pressed = {Keys::ControlFillColorTertiary,
                     Keys::ControlStrokeColorSecondary,
                     Keys::TextFillColorPrimary,
                     std::nullopt,
                     std::nullopt,
                     std::nullopt};
        f.Disabled = {Keys::ControlFillColorDisabled,
                      Keys::ControlStrokeColorDisabled,
                      Keys::TextFillColorDisabled,
                      std::nullopt,
                      std::nullopt,
                      std::nullopt};
        f.PressScale = 0.95;
        f.DisabledOpacity = 0.9;
        f.IconSize = {16, 16};
        f.PathMargin = {1, 0, 0, 0};
        f.IconHost = PathIconStyles::Host::DropDownToolbarButton;
        f.FocusPolicy = Qt::TabFocus;
        f.DropDownChevron = true;
        return f;
    }();
    return s_Look;
}

void RegisterDropDownToolbarButtonStyles(StyleFamily &family)
{
    ButtonStyles::Register(family, ButtonStyles::DropDownToolbar());
}

} // namespace Qv::Controls::Core::Styles
