#include "StyleSetRegistrations.h"

namespace Qv::Controls::Core::Styles {

// What the program relies on from a desktop theme and Qt's base style does not give: window
// backgrounds, tooltips, popup frames and their entries, the menu bar, combo-box lists and slim
// scroll bars. Families later in the order refine these for their own classes.
void RegisterBaselineStyles(StyleFamily &family)
{
    family.AddSheet(QStringLiteral(R"(
QMainWindow, QDialog { background-color: ${SolidBackgroundFillColorBase}; }
QToolTip {
    color: ${TextFillColorPrimary};
    background-color: ${SolidBackgroundFillColorSecondary};
    border: 1px solid ${ControlStrokeColorDefault};
    padding: 4px 7px;
}
QMenu {
    background-color: ${MenuFlyoutPresenterBackground};
    border: 1px solid ${MenuFlyoutPresenterBorderBrush};
    padding: 4px 0px;
}
QMenu::item {
    background-color: transparent;
    color: ${TextFillColorPrimary};
    padding: 4px 11px 7px 11px;
}
QMenu::item:selected { background-color: ${SystemListLowColor}; }
QMenu::item:disabled { color: ${TextFillColorDisabled}; }
QMenu::separator {
    height: 1px;
    margin: 4px 0px;
    background-color: ${ControlStrokeColorDisabled};
}
QMenuBar {
    background-color: ${SolidBackgroundFillColorBase};
    color: ${TextFillColorPrimary};
}
QMenuBar::item { background-color: transparent; padding: 4px 10px; }
QMenuBar::item:selected { background-color: ${SystemListLowColor}; }
QMenuBar::item:pressed { background-color: ${SystemListMediumColor}; }
QComboBox QAbstractItemView {
    background-color: ${ComboBoxDropDownBackground};
    border: 1px solid ${ComboBoxDropDownBorderBrush};
    color: ${TextFillColorPrimary};
    selection-background-color: ${SystemListLowColor};
    selection-color: ${TextFillColorPrimary};
    outline: 0px;
}
QScrollBar:vertical { background: transparent; width: 12px; margin: 0px; }
QScrollBar:horizontal { background: transparent; height: 12px; margin: 0px; }
QScrollBar::handle {
    background-color: ${ControlStrokeColorDefault@0.6};
    border-radius: 3px;
}
QScrollBar::handle:vertical { min-height: 24px; margin: 2px 3px; }
QScrollBar::handle:horizontal { min-width: 24px; margin: 3px 2px; }
QScrollBar::handle:hover { background-color: ${ControlStrokeColorSecondary}; }
QScrollBar::handle:pressed { background-color: ${TextFillColorSecondary}; }
QScrollBar::add-line, QScrollBar::sub-line {
    width: 0px; height: 0px; border: none; background: none;
}
QScrollBar::add-page, QScrollBar::sub-page { background: none; }
QAbstractScrollArea::corner { background: transparent; }
)"));
}

} // namespace Qv::Controls::Core::Styles
