#include "ColumnStateSnapshot.h"

namespace Qv::Controls::SwissEph::ViewModels {

std::vector<ColumnStateSnapshot::Entry> ColumnStateSnapshot::Read(const GridColumns &grid)
{
    std::vector<Entry> entries;
    for (const GridColumn *column : grid.Columns())
        entries.push_back({column->Tag(), column->DisplayIndex(), column->IsVisible()});
    return entries;
}

ColumnStateSnapshot::ColumnStateSnapshot(std::vector<Entry> entries)
    : m_Entries(std::move(entries))
{ }

bool ColumnStateSnapshot::Matches(const GridColumns &grid) const
{
    return m_Entries == Read(grid);
}

} // namespace Qv::Controls::SwissEph::ViewModels
