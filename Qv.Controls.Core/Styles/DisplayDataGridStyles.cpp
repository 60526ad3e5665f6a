#include "ItemViewStyles.h"
#include "StyleSetRegistrations.h"

#include <Qv.Controls.Core/FlatHeaderView.h>

#include <QTableView>

namespace Qv::Controls::Core::Styles {

// The read-only records table: several rows selectable at once, columns that move and resize
// but never sort (a header click does nothing), the flat wrapped header, and lines only as the
// cells' right and the rows' bottom borders.
void RegisterDisplayDataGridStyles(StyleFamily &family)
{
    // The base colours of both grid looks; the numeric grid adds its disabled colours.
    family.AddSheet(QStringLiteral(R"(
QTableView[styleClass~="displayDataGrid"], QTableView[styleClass~="numericDataGrid"] {
    background-color: ${ContentBackgroundColor};
    color: ${TextFillColorPrimary};
    border: 1px solid ${ControlStrokeColorDefault};
    gridline-color: ${ControlStrokeColorDefault};
    selection-color: ${TextFillColorPrimary};
    font-size: 12px;
    outline: 0px;
}
)"));
    family.AddClass(ItemViewStyles::DisplayGridClass, [](QWidget *widget) {
        auto *view = qobject_cast<QTableView *>(widget);
        if (!view)
            return;
        view->setSelectionMode(QAbstractItemView::ExtendedSelection);
        view->setSelectionBehavior(QAbstractItemView::SelectRows);
        ItemViewStyles::ApplyGrid(view, FlatHeaderView::Look::Display, true);
    });
}

} // namespace Qv::Controls::Core::Styles
