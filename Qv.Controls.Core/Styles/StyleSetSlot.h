#pragma once

#include <QString>

namespace Qv::Controls::Core::Styles {

// The places of the style families in the root style set, in the order they take effect: the
// baseline first (the platform's own looks the program relies on), then the library's style
// files, then the root's own styles. Where two families give one control the same property, the
// later one applies.
enum class StyleSetSlot {
    Baseline,
    CalendarDatePickerStyles,
    CheckBoxStyles,
    ComboBoxStyles,
    DataGridCellStyles,
    DataGridStyles,
    DisplayDataGridStyles,
    DropdownStyles,
    DropDownToolbarButtonStyles,
    EditButtonStyles,
    EditorDataGridStyles,
    GroupedListBoxStyles,
    InlineButtonStyles,
    LabelStyles,
    LayoutButtonStyles,
    ListBoxStyles,
    MaskedDatePickerStyles,
    MaskedTimePickerStyles,
    MenuItemButtonStyles,
    MenuItemStyles,
    NumericDataGridStyles,
    PanelListBoxStyles,
    PathIconStyles,
    PresetButtonStyles,
    RegularButtonStyles,
    RepeatButtonStyles,
    RunButtonStyles,
    StatusIndicatorStyles,
    RegularListBoxStyles,
    TabControlStyles,
    TextBoxButtonStyles,
    TextBoxStyles,
    ThemeSwitchStyles,
    TitleLabelStyles,
    ToggleSwitchStyles,
    ToolbarButtonStyles,
    RootStyles,
};

inline constexpr int StyleSetSlotCount = static_cast<int>(StyleSetSlot::RootStyles) + 1;

// "Styles/RegularButtonStyles" and so on; "Baseline" and "Styles/Qv.Controls.Core" for the
// first and last slots.
QString StyleSetSlotName(StyleSetSlot slot);

} // namespace Qv::Controls::Core::Styles
