#include "ButtonStyles.h"
#include "StyleSetRegistrations.h"

#include <Qv.Controls.Core/ResourceDictionaries/ThemeResourceKeys.h>

namespace Qv::Controls::Core::Styles {

namespace Keys = Qv::Controls::Core::ResourceDictionaries::ThemeKeys;

// Square icon buttons of the toolbar, 28 by 28: the regular state colours without the weight,
// a 1.5 px border only with focus, which reaches them from the keyboard alone (a click leaves
// the focus where it was); icons 16 px in their glyph colour, greyed with the button.
const ButtonFamilyLook &ButtonStyles::Toolbar()
{
    static const ButtonFamilyLook s_Look = [] {
        ButtonFamilyLook f;
        f.StyleClass = QStringLiteral("toolbarButton");
        f.Size = {28, 28};
        f.Padding = {3, 2, 3, 2};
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
                         1,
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
                      1,
                      std::nullopt,
                      std::nullopt};
        f.PressScale = 0.95;
        f.DisabledOpacity = 0.9;
        f.IconSize = {16, 16};
        f.IconHost = PathIconStyles::Host::ToolbarButton;
        f.FocusPolicy = Qt::TabFocus;
        return f;
    }();
    return s_Look;
}

void RegisterToolbarButtonStyles(StyleFamily &family)
{
    ButtonStyles::Register(family, ButtonStyles::Toolbar());
}

} // namespace Qv::Controls::Core::Styles
