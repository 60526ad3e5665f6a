#include "ButtonStyles.h"
#include "StyleSetRegistrations.h"

#include <Qv.Controls.Core/ResourceDictionaries/ControlResourceDictionary.h>
#include <Qv.Controls.Core/ResourceDictionaries/ThemeResourceKeys.h>

#include <array>

namespace Qv::Controls::Core::Styles {

namespace {

namespace Keys = Qv::Controls::Core::ResourceDictionaries::ThemeKeys;

enum Family {
    Regular,
    Repeat,
    Run,
    Inline,
    Toolbar,
    DropDownToolbar,
    Layout,
    TextBoxButton,
    Edit,
    MenuItemButton,
    FamilyCount
};

// The framed look every family starts from: the neutral control colours at rest, the secondary
// ones under the pointer and with focus (a 1.5 px border with focus), the tertiary fill while
// pressed, the disabled colours, a slight shrink while pressed.
ButtonFamilyLook Framed()
{
    ButtonFamilyLook f;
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
                     {},
                     {},
                     {}};
    f.Focus = f.PointerOver;
    f.Focus.StrokeWidth = 1.5;
    f.Pressed = {Keys::ControlFillColorTertiary,
                 Keys::ControlStrokeColorSecondary,
                 Keys::TextFillColorPrimary,
                 {},
                 {},
                 {}};
    f.Disabled = {Keys::ControlFillColorDisabled,
                  Keys::ControlStrokeColorDisabled,
                  Keys::TextFillColorDisabled,
                  {},
                  {},
                  {}};
    f.PressScale = 0.95;
    return f;
}

// Pointer-over and focus alike, with a 1 px border; pressing only shrinks the button.
void LitAlikeUnpressed(ButtonFamilyLook &f, std::optional<int> weight)
{
    f.PointerOver.StrokeWidth = 1;
    f.PointerOver.Weight = weight;
    f.Focus = f.PointerOver;
    f.Pressed = {};
    f.Disabled.StrokeWidth = 1;
}

QSize DataEntrySquare()
{
    const int side = int(ResourceDictionaries::ControlResourceDictionary::DataEntryControlHeight);
    return {side, side};
}

struct Derivation
{
    Family Row;
    // The family it starts from; FamilyCount: the framed look.
    Family Base;
    const char *StyleClass;
    void (*Change)(ButtonFamilyLook &);
};

// Each family as its base and what it changes; a base comes before the families derived from it.
const Derivation s_Derivations[] = {
    // Command buttons of dialogs and editors: 80 by 26, medium text under the pointer, with focus
    // and while pressed, the border kept at 1.5 while pressed, and the neutral disabled look at
    // 90 % opacity.
    {Regular, FamilyCount, "regularButton",
     [](ButtonFamilyLook &f) {
         f.Size = {80, 26};
         for (ButtonLayer *layer : {&f.PointerOver, &f.Focus, &f.Pressed})
             layer->Weight = QFont::Medium;
         f.Disabled.Weight = QFont::Normal;
         f.DisabledOpacity = 0.9;
         f.IconSize = {16, 16};
         f.PathMargin = {1, 0, 0, 0};
         f.IconHost = PathIconStyles::Host::RegularButton;
     }},
    // The regular look on buttons that repeat while held (a push button with auto-repeat).
    {Repeat, Regular, "repeatButton",
     [](ButtonFamilyLook &f) {
         f.Kind = ButtonKind::RepeatButton;
     }},
    // The regular look on the accent: the accent background at rest, its lighter shade with the
    // default border under the pointer or with focus.
    {Run, Regular, "runButton",
     [](ButtonFamilyLook &f) {
         f.Rest.Fill = Keys::SystemAccentBackgroundColor;
         for (ButtonLayer *layer : {&f.PointerOver, &f.Focus}) {
             layer->Fill = Keys::SystemAccentBackgroundColorLight1;
             layer->Stroke = Keys::ControlStrokeColorDefault;
         }
     }},
    // A square button as high as a data-entry field: the regular look with the text colour left
    // to the button in every state but disabled, a deeper shrink and 12 px icons.
    {Inline, Regular, "inlineButton",
     [](ButtonFamilyLook &f) {
         f.Size = DataEntrySquare();
         for (ButtonLayer *layer : {&f.PointerOver, &f.Focus, &f.Pressed})
             layer->Text.reset();
         f.PressScale = 0.93;
         f.IconSize = {12, 12};
         f.IconHost = PathIconStyles::Host::InlineButton;
     }},
    // Square icon buttons of the toolbar, 28 by 28, reached by the keyboard alone (a click leaves
    // the focus where it was); icons 16 px in their glyph colour, greyed with the button.
    {Toolbar, FamilyCount, "toolbarButton",
     [](ButtonFamilyLook &f) {
         f.Size = {28, 28};
         f.Padding = {3, 2, 3, 2};
         f.PointerOver.StrokeWidth = 1;
         f.Disabled.StrokeWidth = 1;
         f.DisabledOpacity = 0.9;
         f.IconSize = {16, 16};
         f.IconHost = PathIconStyles::Host::ToolbarButton;
         f.FocusPolicy = Qt::TabFocus;
     }},
    // A toolbar button widened to 42 by 28 for a small chevron at its right, which turns to point
    // up while the button's menu is open.
    {DropDownToolbar, FamilyCount, "dropDownToolbarButton",
     [](ButtonFamilyLook &f) {
         f.Kind = ButtonKind::DropDownButton;
         f.Size = {42, 28};
         f.DisabledOpacity = 0.9;
         f.IconSize = {16, 16};
         f.PathMargin = {1, 0, 0, 0};
         f.IconHost = PathIconStyles::Host::DropDownToolbarButton;
         f.FocusPolicy = Qt::TabFocus;
         f.DropDownChevron = true;
     }},
    // A small tab, 17 by 12, in the top right corner of its parent's space: square top corners,
    // rounded bottom ones; disabled, its presenter fades to 44 % while the button itself keeps
    // full opacity.
    {Layout, FamilyCount, "layoutButton",
     [](ButtonFamilyLook &f) {
         f.Size = {17, 12};
         f.Placement = Qt::AlignRight | Qt::AlignTop;
         f.Corners = {0, 0, 2, 2};
         LitAlikeUnpressed(f, std::nullopt);
         f.Disabled.Opacity = 0.44;
     }},
    // A square button of the data-entry height with corners of 6.
    {TextBoxButton, FamilyCount, "textBoxButton",
     [](ButtonFamilyLook &f) {
         f.Size = DataEntrySquare();
         f.Corners = RoundedFrame::Corners::All(6);
         LitAlikeUnpressed(f, std::nullopt);
         f.Disabled.Weight = QFont::Normal;
     }},
    // A square button of the data-entry height without padding, medium text under the pointer or
    // with focus, and no fading when disabled.
    {Edit, FamilyCount, "editButton",
     [](ButtonFamilyLook &f) {
         f.Size = DataEntrySquare();
         f.Padding = {};
         LitAlikeUnpressed(f, QFont::Medium);
         f.Disabled.Weight = QFont::Normal;
     }},
    // A button that looks like a menu entry: no frame, text at the left; its presenter fades to
    // the hover fill over 75 ms under the pointer or with focus and loses the fill while pressed.
    {MenuItemButton, FamilyCount, "menuItemButton",
     [](ButtonFamilyLook &f) {
         f.Padding = {};
         f.Corners = RoundedFrame::Corners::All(3);
         f.Rest = {QString(), QString(), Keys::TextFillColorPrimary, 0, QFont::Normal, 1};
         f.PointerOver.Stroke.reset();
         f.Focus = f.PointerOver;
         f.Pressed = {QString(), {}, Keys::TextFillColorPrimary, {}, {}, {}};
         f.Disabled = {QString(), {}, Keys::TextFillColorDisabled, {}, {}, {}};
         f.PressScale = 1;
         f.ContentAlignment = Qt::AlignLeft | Qt::AlignVCenter;
         f.FillTransitionMs = 75;
         f.Stretch = true;
     }},
};

const ButtonFamilyLook &Look(Family family)
{
    static const std::array<ButtonFamilyLook, FamilyCount> s_Looks = [] {
        std::array<ButtonFamilyLook, FamilyCount> looks;
        for (const Derivation &d : s_Derivations) {
            ButtonFamilyLook f = d.Base == FamilyCount ? Framed() : looks[d.Base];
            f.StyleClass = QString::fromLatin1(d.StyleClass);
            d.Change(f);
            looks[d.Row] = std::move(f);
        }
        return looks;
    }();
    return s_Looks[family];
}

} // namespace

const ButtonFamilyLook &ButtonStyles::Regular()
{
    return Look(Family::Regular);
}
const ButtonFamilyLook &ButtonStyles::Repeat()
{
    return Look(Family::Repeat);
}
const ButtonFamilyLook &ButtonStyles::Run()
{
    return Look(Family::Run);
}
const ButtonFamilyLook &ButtonStyles::Inline()
{
    return Look(Family::Inline);
}
const ButtonFamilyLook &ButtonStyles::Toolbar()
{
    return Look(Family::Toolbar);
}
const ButtonFamilyLook &ButtonStyles::DropDownToolbar()
{
    return Look(Family::DropDownToolbar);
}
const ButtonFamilyLook &ButtonStyles::Layout()
{
    return Look(Family::Layout);
}
const ButtonFamilyLook &ButtonStyles::TextBoxButton()
{
    return Look(Family::TextBoxButton);
}
const ButtonFamilyLook &ButtonStyles::Edit()
{
    return Look(Family::Edit);
}
const ButtonFamilyLook &ButtonStyles::MenuItemButton()
{
    return Look(Family::MenuItemButton);
}

void RegisterRegularButtonStyles(StyleFamily &f)
{
    ButtonStyles::Register(f, ButtonStyles::Regular());
}
void RegisterRepeatButtonStyles(StyleFamily &f)
{
    ButtonStyles::Register(f, ButtonStyles::Repeat());
}
void RegisterRunButtonStyles(StyleFamily &f)
{
    ButtonStyles::Register(f, ButtonStyles::Run());
}
void RegisterInlineButtonStyles(StyleFamily &f)
{
    ButtonStyles::Register(f, ButtonStyles::Inline());
}
void RegisterToolbarButtonStyles(StyleFamily &f)
{
    ButtonStyles::Register(f, ButtonStyles::Toolbar());
}
void RegisterDropDownToolbarButtonStyles(StyleFamily &f)
{
    ButtonStyles::Register(f, ButtonStyles::DropDownToolbar());
}
void RegisterLayoutButtonStyles(StyleFamily &f)
{
    ButtonStyles::Register(f, ButtonStyles::Layout());
}
void RegisterTextBoxButtonStyles(StyleFamily &f)
{
    ButtonStyles::Register(f, ButtonStyles::TextBoxButton());
}
void RegisterEditButtonStyles(StyleFamily &f)
{
    ButtonStyles::Register(f, ButtonStyles::Edit());
}
void RegisterMenuItemButtonStyles(StyleFamily &f)
{
    ButtonStyles::Register(f, ButtonStyles::MenuItemButton());
}

} // namespace Qv::Controls::Core::Styles
