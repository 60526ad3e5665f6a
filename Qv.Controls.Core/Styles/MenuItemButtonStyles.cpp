#include "ButtonStyles.h"
#include "StyleSetRegistrations.h"

#include <Qv.Controls.Core/ResourceDictionaries/ThemeResourceKeys.h>

namespace Qv::Controls::Core::Styles {

namespace Keys = Qv::Controls::Core::ResourceDictionaries::ThemeKeys;

// A button that looks like a menu entry: no frame, text at the left; its presenter fades to the
// hover fill over 75 ms under the pointer or with focus and loses the fill while pressed.
const ButtonFamilyLook &ButtonStyles::MenuItemButton()
{
    static const ButtonFamilyLook s_Look = [] {
        ButtonFamilyLook f;
        f.StyleClass = QStringLiteral("menuItemButton");
        f.Corners = RoundedFrame::Corners::All(3);
        f.Rest = {QString(), QString(), Keys::TextFillColorPrimary, 0, QFont::Normal, 1};
        const ButtonLayer lit{Keys::ControlFillColorSecondary,
                              std::nullopt,
                              Keys::TextFillColorPrimary,
                              std::nullopt,
                              std::nullopt,
                              std::nullopt};
        f.PointerOver = lit;
        f.Focus = lit;
        f.Pressed = {QString(),    std::nullopt, Keys::TextFillColorPrimary,
                     std::nullopt, std::nullopt, std::nullopt};
        f.Disabled = {QString(),    std::nullopt, Keys::TextFillColorDisabled,
                      std::nullopt, std::nullopt, std::nullopt};
        f.ContentAlignment = Qt::AlignLeft | Qt::AlignVCenter;
        f.FillTransitionMs = 75;
        f.Stretch = true;
        return f;
    }();
    return s_Look;
}

void RegisterMenuItemButtonStyles(StyleFamily &family)
{
    ButtonStyles::Register(family, ButtonStyles::MenuItemButton());
}

} // namespace Qv::Controls::Core::Styles
