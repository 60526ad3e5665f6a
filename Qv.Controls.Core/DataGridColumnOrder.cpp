#include "DataGridColumnOrder.h"

#include <QHeaderView>
#include <QTableView>

namespace Qv::Controls::Core {

std::vector<int> DataGridColumnOrder::VisibleInDisplayOrder(const QTableView *grid)
{
    std::vector<int> columns;
    if (!grid || !grid->model())
        return columns;
    const QHeaderView *header = grid->horizontalHeader();
    const int count = grid->model()->columnCount(grid->rootIndex());
    for (int visual = 0; visual < count; ++visual) {
        const int logical = header->logicalIndex(visual);
        if (logical >= 0 && !grid->isColumnHidden(logical))
            columns.push_back(logical);
    }
    return columns;
}

} // namespace Qv::Controls::Core
