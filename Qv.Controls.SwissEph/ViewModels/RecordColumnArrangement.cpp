#include "RecordColumnArrangement.h"

#include "RecordColumnPlaneGate.h"

#include <algorithm>

namespace Qv::Controls::SwissEph::ViewModels {

std::optional<QString> RecordColumnArrangement::ByIdentifier(const GridColumn &column)
{
    return column.Tag();
}

std::optional<QString> RecordColumnArrangement::ByHeader(const GridColumn &column)
{
    return column.Header();
}

void RecordColumnArrangement::KeepAcross(GridColumns &grid, const KeySelector &keySelector,
                                         const std::function<void()> &regenerate,
                                         const WriteVisibility &writeVisibility)
{
    std::vector<std::optional<QString>> previousKeys;
    for (const GridColumn *column : grid.InDisplayOrder())
        previousKeys.push_back(keySelector(*column));
    const PreferredVisibility preferred = ReadPreferredVisibility(grid, keySelector);
    regenerate();
    const std::vector<GridColumn *> columns = grid.InDisplayOrder();
    Apply(Arrange(columns, previousKeys, keySelector));
    RestoreSetByHand(columns, preferred, keySelector, writeVisibility);
}

RecordColumnArrangement::PreferredVisibility
RecordColumnArrangement::ReadPreferredVisibility(const GridColumns &grid,
                                                 const KeySelector &keySelector)
{
    PreferredVisibility preferred;
    for (const GridColumn *column : grid.Columns()) {
        const std::optional<QString> key = keySelector(*column);
        if (key && !preferred.contains(*key))
            preferred.insert(*key, RecordColumnPlaneGate::ReadPreferredVisibility(*column));
    }
    return preferred;
}

std::vector<GridColumn *>
RecordColumnArrangement::Arrange(const std::vector<GridColumn *> &columns,
                                 const std::vector<std::optional<QString>> &previousKeys,
                                 const KeySelector &keySelector)
{
    QHash<QString, GridColumn *> byKey;
    for (GridColumn *column : columns) {
        const std::optional<QString> key = keySelector(*column);
        if (key && !byKey.contains(*key))
            byKey.insert(*key, column);
    }
    std::vector<GridColumn *> result;
    result.reserve(columns.size());
    for (const std::optional<QString> &key : previousKeys) {
        if (key && byKey.contains(*key))
            result.push_back(byKey.take(*key));
    }
    for (std::size_t i = 0; i < columns.size(); ++i) {
        if (std::find(result.begin(), result.end(), columns[i]) != result.end())
            continue;
        auto position = result.begin();
        if (i > 0) {
            position = std::find(result.begin(), result.end(), columns[i - 1]);
            if (position != result.end())
                ++position;
        }
        result.insert(position, columns[i]);
    }
    return result;
}

void RecordColumnArrangement::Apply(const std::vector<GridColumn *> &order)
{
    for (std::size_t i = 0; i < order.size(); ++i) {
        if (order[i]->DisplayIndex() != int(i))
            order[i]->SetDisplayIndex(int(i));
    }
}

void RecordColumnArrangement::RestoreSetByHand(const std::vector<GridColumn *> &columns,
                                               const PreferredVisibility &preferred,
                                               const KeySelector &keySelector,
                                               const WriteVisibility &writeVisibility)
{
    for (GridColumn *column : columns) {
        const std::optional<QString> key = keySelector(*column);
        if (!key || !preferred.contains(*key))
            continue;
        const bool wanted = preferred.value(*key);
        if (RecordColumnPlaneGate::ReadPreferredVisibility(*column) != wanted)
            writeVisibility(*column, RecordColumnPlaneGate::Resolve(*column, column->IsAvailable(),
                                                                    wanted, wanted));
    }
}

} // namespace Qv::Controls::SwissEph::ViewModels
