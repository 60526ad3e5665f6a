#include "ButtonStyles.h"
#include "StyleSetRegistrations.h"

#include <Qv.Controls.Core/ResourceDictionaries/ControlResourceDictionary.h>
#include <Qv.Controls.Core/ResourceDictionaries/ThemeResourceKeys.h>

namespace Qv::Controls::Core::Styles {

namespace Keys = Qv::Controls::Core::ResourceDictionaries::ThemeKeys;

// A square button of the data-entry height with corners of 6; pointer-over and focus look
// alike, pressing only shrinks it.
const ButtonFamilyLook &ButtonStyles::TextBoxButton()
{
    static const ButtonFamilyLook s_Look = [] {
        ButtonFamilyLook f;
        f.StyleClass = QStringLiteral("textBoxButton");
        const int side
            = int(ResourceDictionaries::ControlResourceDictionary::DataEntryControlHeight);
        f.Size = {side, side};
        f.Padding = {2, 2, 2, 2};
        f.Corners = RoundedFrame::Corners::All(6);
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
                      QFont::Normal,
                      std::nullopt};
        f.PressScale = 0.95;
        return f;
    }();
    return s_Look;
}

void RegisterTextBoxButtonStyles(StyleFamily &family)
{
    ButtonStyles::Register(family, ButtonStyles::TextBoxButton());
}

} // namespace Qv::Controls::Core::Styles
