#include "ButtonStyles.h"
#include "StyleSetRegistrations.h"

#include <Qv.Controls.Core/ResourceDictionaries/ThemeResourceKeys.h>

namespace Qv::Controls::Core::Styles {

namespace Keys = Qv::Controls::Core::ResourceDictionaries::ThemeKeys;

// A small tab, 17 by 12, in the top right corner of its parent's space: square top corners,
// rounded bottom ones; no pressed colours (only the shrink); disabled, its presenter fades to
// 44 % while the button itself keeps full opacity.
const ButtonFamilyLook &ButtonStyles::Layout()
{
    static const ButtonFamilyLook s_Look = [] {
        ButtonFamilyLook f;
        f.StyleClass = QStringLiteral("layoutButton");
        f.Size = {17, 12};
        f.Placement = Qt::AlignRight | Qt::AlignTop;
        f.Padding = {2, 2, 2, 2};
        f.Corners = {0, 0, 2, 2};
        f.Rest = {Keys::ControlFillColorDefault,
                  Keys::ControlStrokeColorDefault,
                  Keys::TextFillColorPrimary,
                  1,
                  QFont::Normal,
                  1};
        const ButtonLayer lit{Keys::ControlFillColorSecondary,
                              Keys::ControlStrokeColorSecondary,
                              Keys::TextFillColorPrimary,
                              1,
                              std::nullopt,
                              std::nullopt};
        f.PointerOver = lit;
        f.Focus = lit;
        f.Disabled = {Keys::ControlFillColorDisabled,
                      Keys::ControlStrokeColorDisabled,
                      Keys::TextFillColorDisabled,
                      1,
                      std::nullopt,
                      0.44};
        f.PressScale = 0.95;
        return f;
    }();
    return s_Look;
}

void RegisterLayoutButtonStyles(StyleFamily &family)
{
    ButtonStyles::Register(family, ButtonStyles::Layout());
}

} // namespace Qv::Controls::Core::Styles
