#pragma once

#include "StyleFamily.h"

// One function per style file fills that file's family; the root style set calls them in the
// fixed order of its slots. Each lives in the file of the same name.
namespace Qv::Controls::Core::Styles {

void RegisterBaselineStyles(StyleFamily &family);
void RegisterCalendarDatePickerStyles(StyleFamily &family);
void RegisterCheckBoxStyles(StyleFamily &family);
void RegisterComboBoxStyles(StyleFamily &family);
void RegisterDataGridCellStyles(StyleFamily &family);
void RegisterDataGridStyles(StyleFamily &family);
void RegisterDisplayDataGridStyles(StyleFamily &family);
void RegisterDropdownStyles(StyleFamily &family);
void RegisterDropDownToolbarButtonStyles(StyleFamily &family);
void RegisterEditButtonStyles(StyleFamily &family);
void RegisterEditorDataGridStyles(StyleFamily &family);
void RegisterGroupedListBoxStyles(StyleFamily &family);
void RegisterInlineButtonStyles(StyleFamily &family);
void RegisterLabelStyles(StyleFamily &family);
void RegisterLayoutButtonStyles(StyleFamily &family);
void RegisterListBoxStyles(StyleFamily &family);
void RegisterMaskedDatePickerStyles(StyleFamily &family);
void RegisterMaskedTimePickerStyles(StyleFamily &family);
void RegisterMenuItemButtonStyles(StyleFamily &family);
void RegisterMenuItemStyles(StyleFamily &family);
void RegisterNumericDataGridStyles(StyleFamily &family);
void RegisterPanelListBoxStyles(StyleFamily &family);
void RegisterPathIconStyles(StyleFamily &family);
void RegisterPresetButtonStyles(StyleFamily &family);
void RegisterRegularButtonStyles(StyleFamily &family);
void RegisterRepeatButtonStyles(StyleFamily &family);
void RegisterRunButtonStyles(StyleFamily &family);
void RegisterStatusIndicatorStyles(StyleFamily &family);
void RegisterRegularListBoxStyles(StyleFamily &family);
void RegisterTabControlStyles(StyleFamily &family);
void RegisterTextBoxButtonStyles(StyleFamily &family);
void RegisterTextBoxStyles(StyleFamily &family);
void RegisterThemeSwitchStyles(StyleFamily &family);
void RegisterTitleLabelStyles(StyleFamily &family);
void RegisterToggleSwitchStyles(StyleFamily &family);
void RegisterToolbarButtonStyles(StyleFamily &family);
void RegisterRootStyles(StyleFamily &family);

} // namespace Qv::Controls::Core::Styles
