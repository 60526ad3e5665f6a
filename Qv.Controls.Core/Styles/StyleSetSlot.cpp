#include "StyleSetSlot.h"

namespace Qv::Controls::Core::Styles {

QString StyleSetSlotName(StyleSetSlot slot)
{
    static const char *const s_Names[StyleSetSlotCount] = {
        "Baseline",
        "Styles/CalendarDatePickerStyles",
        "Styles/CheckBoxStyles",
        "Styles/ComboBoxStyles",
        "Styles/DataGridCellStyles",
        "Styles/DataGridStyles",
        "Styles/DisplayDataGridStyles",
        "Styles/DropdownStyles",
        "Styles/DropDownToolbarButtonStyles",
        "Styles/EditButtonStyles",
        "Styles/EditorDataGridStyles",
        "Styles/GroupedListBoxStyles",
        "Styles/InlineButtonStyles",
        "Styles/LabelStyles",
        "Styles/LayoutButtonStyles",
        "Styles/ListBoxStyles",
        "Styles/MaskedDatePickerStyles",
        "Styles/MaskedTimePickerStyles",
        "Styles/MenuItemButtonStyles",
        "Styles/MenuItemStyles",
        "Styles/NumericDataGridStyles",
        "Styles/PanelListBoxStyles",
        "Styles/PathIconStyles",
        "Styles/PresetButtonStyles",
        "Styles/RegularButtonStyles",
        "Styles/RepeatButtonStyles",
        "Styles/RunButtonStyles",
        "Styles/StatusIndicatorStyles",
        "Styles/RegularListBoxStyles",
        "Styles/TabControlStyles",
        "Styles/TextBoxButtonStyles",
        "Styles/TextBoxStyles",
        "Styles/ThemeSwitchStyles",
        "Styles/TitleLabelStyles",
        "Styles/ToggleSwitchStyles",
        "Styles/ToolbarButtonStyles",
        "Styles/Qv.Controls.Core",
    };
    const int index = static_cast<int>(slot);
    return index >= 0 && index < StyleSetSlotCount ? QString::fromLatin1(s_Names[index])
                                                   : QString();
}

} // namespace Qv::Controls::Core::Styles
