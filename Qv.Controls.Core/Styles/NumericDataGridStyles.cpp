#include "ItemViewStyles.h"
#include "StyleSetRegistrations.h"

#include <Qv.Controls.Core/FlatHeaderView.h>

#include <QTableView>

namespace Qv::Controls::Core::Styles {

// The compact numeric table: rows 23 high with a pointer-over shade, a 27 px header with lines
// at its right and bottom, columns fixed in place and size, and the disabled colours when
// disabled (the header then on the chrome band, its text still primary).
void RegisterNumericDataGridStyles(StyleFamily &family)
{
    family.AddSheet(QStringLiteral(R"(
QTableView[styleClass~="numericDataGrid"]:disabled {
    background-color: ${ControlFillColorDisabled};
    color: ${TextFillColorDisabled};
}
)"));
    family.AddClass(ItemViewStyles::NumericGridClass, [](QWidget *widget) {
        auto *view = qobject_cast<QTableView *>(widget);
        if (!view)
            return;
        view->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
        view->verticalHeader()->setDefaultSectionSize(ItemViewStyles::NumericRowHeight);
        ItemViewStyles::ApplyGrid(view, FlatHeaderView::Look::Numeric, false);
    });
}

} // namespace Qv::Controls::Core::Styles
