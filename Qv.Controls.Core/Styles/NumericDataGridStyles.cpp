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
QTableView[styleClass~="numericDataGrid"] {
    background-color: ${ContentBackgroundColor};
    color: ${TextFillColorPrimary};
    border: 1px solid ${ControlStrokeColorDefault};
    gridline-color: ${ControlStrokeColorDefault};
    selection-color: ${TextFillColorPrimary};
    font-size: 12px;
    outline: 0px;
}
QTableView[styleClass~="numericDataGrid"]:disabled {
    background-color: ${ControlFillColorDisabled};
    color: ${TextFillColorDisabled};
}
)"));
    family.AddClass(ItemViewStyles::NumericGridClass, [](QWidget *widget) {
        auto *view = qobject_cast<QTableView *>(widget);
        if (!view)
            return;
        view->setSortingEnabled(false);
        view->setShowGrid(true);
        view->verticalHeader()->hide();
        view->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
        view->verticalHeader()->setDefaultSectionSize(ItemViewStyles::NumericRowHeight);
        FlatHeaderView *header = ItemViewStyles::FlatHeaderOf(view);
        header->SetLook(FlatHeaderView::Look::Numeric);
        header->setSectionsMovable(false);
        header->setSectionsClickable(false);
        header->setSectionResizeMode(QHeaderView::Fixed);
        header->setFocusPolicy(Qt::NoFocus);
        QFont font = header->font();
        font.setPixelSize(12);
        header->setFont(font);
        ItemViewStyles::TrackHoveredRow(view);
    });
}

} // namespace Qv::Controls::Core::Styles
