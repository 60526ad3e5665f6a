#include "StyleSetRegistrations.h"

namespace Qv::Controls::Core::Styles {

// What the program relies on from a desktop theme and Qt's base style does not give: window
// backgrounds, tooltips, the menu bar, combo-box lists and slim scroll bars. (Menus are painted by
// the menu styles: a sheet rule on a menu would hand its entries to Qt's own drawing.) Families
// later in the order refine these for their own classes.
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
QMenuBar {
    background-color: ${SolidBackgroundFillColorBase};
    color: ${TextFillColorPrimary};
}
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
