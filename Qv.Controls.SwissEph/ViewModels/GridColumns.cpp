#include "GridColumns.h"

#include <algorithm>

namespace Qv::Controls::SwissEph::ViewModels {

std::vector<GridColumn *> GridColumns::Columns() const
{
    std::vector<GridColumn *> columns;
    columns.reserve(std::size_t(Count()));
    for (int i = 0; i < Count(); ++i)
        columns.push_back(At(i));
    return columns;
}

std::vector<GridColumn *> GridColumns::InDisplayOrder() const
{
    std::vector<GridColumn *> columns = Columns();
    std::stable_sort(columns.begin(), columns.end(), [](const GridColumn *a, const GridColumn *b) {
        return a->DisplayIndex() < b->DisplayIndex();
    });
    return columns;
}

} // namespace Qv::Controls::SwissEph::ViewModels
