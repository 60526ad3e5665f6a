#pragma once

#include "GridColumns.h"

#include <QHash>

#include <functional>
#include <optional>
#include <vector>

namespace Qv::Controls::SwissEph::ViewModels {

// Regenerates a grid's columns without losing the user's column order and hand-set visibility:
// columns are matched before and after by a key, their identifier or their header.
class RecordColumnArrangement final
{
public:
    RecordColumnArrangement() = delete;

    using KeySelector = std::function<std::optional<QString>(const GridColumn &)>;
    using WriteVisibility = std::function<void(GridColumn &, bool visible)>;
    using PreferredVisibility = QHash<QString, bool>;

    // The tag as text.
    static std::optional<QString> ByIdentifier(const GridColumn &column);
    // The header as text.
    static std::optional<QString> ByHeader(const GridColumn &column);

    // Runs regenerate (which rebuilds the grid's columns), then puts the columns back in their
    // previous relative order (new ones right after their regenerated neighbour) and gives
    // columns whose key survived the visibility the user wanted, through writeVisibility.
    static void KeepAcross(GridColumns &grid, const KeySelector &keySelector,
                           const std::function<void()> &regenerate,
                           const WriteVisibility &writeVisibility);

    // Key to preferred visibility, in collection order; the first column of a repeated key
    // counts.
    static PreferredVisibility ReadPreferredVisibility(const GridColumns &grid,
                                                       const KeySelector &keySelector);
    // The new display order of the columns (given in display order).
    static std::vector<GridColumn *>
    Arrange(const std::vector<GridColumn *> &columns,
            const std::vector<std::optional<QString>> &previousKeys,
            const KeySelector &keySelector);
    // Gives order[i] display index i.
    static void Apply(const std::vector<GridColumn *> &order);
    static void RestoreSetByHand(const std::vector<GridColumn *> &columns,
                                 const PreferredVisibility &preferred,
                                 const KeySelector &keySelector,
                                 const WriteVisibility &writeVisibility);
};

} // namespace Qv::Controls::SwissEph::ViewModels
