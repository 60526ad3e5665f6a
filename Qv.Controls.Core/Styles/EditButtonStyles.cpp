#include "ButtonStyles.h"
#include "StyleSetRegistrations.h"

#include <Qv.Controls.Core/ResourceDictionaries/ControlResourceDictionary.h>
#include <Qv.Controls.Core/ResourceDictionaries/ThemeResourceKeys.h>

namespace Qv::Controls::Core::Styles {

namespace Keys = Qv::Controls::Core::ResourceDictionaries::ThemeKeys;

// A square button of the data-entry height without padding: the toolbar colours with medium
// text under the pointer or with focus, a 1 px border throughout, no pressed colours, and no
// fading when disabled; its icon takes the text colour.
const ButtonFamilyLook &ButtonStyles::Edit()
{
    static const ButtonFamilyLook s_Look = [] {
        ButtonFamilyLook f;
        f.StyleClass = QStringLiteral("editButton");
        const int side
            = int(ResourceDictionaries::ControlResourceDictionary::DataEntryControlHeight);
        f.Size = {side, side};
        f.Corners = RoundedFrame::Corners::All(5);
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
                              QFont::Medium,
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

void RegisterEditButtonStyles(StyleFamily &family)
{
    ButtonStyles::Register(family, ButtonStyles::Edit());
}

} // namespace Qv::Controls::Core::Styles
