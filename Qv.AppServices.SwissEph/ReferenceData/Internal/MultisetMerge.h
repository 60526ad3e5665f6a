#pragma once

#include <QByteArray>
#include <QHash>

#include <vector>

namespace Qv::AppServices::SwissEph::ReferenceData::Internal {

// How many copies of each value (by its key) a list holds.
using ValueCounts = QHash<QByteArray, int>;

ValueCounts CountValues(const std::vector<QByteArray> &keys);

// One item of a merged list: the item at Index of the local or of the stored list.
struct MergePick
{
    bool FromStored = false;
    int Index = 0;

    friend bool operator==(const MergePick &, const MergePick &) = default;
};

struct MergePlan
{
    // The stored list still holds exactly what the baseline holds: the local list is the result
    // as it stands, and Picks is empty.
    bool KeepsLocal = false;
    // Local picks first in local order, then stored picks in stored order.
    std::vector<MergePick> Picks;
    // At least one stored item was picked, so the result must be put in the items' order.
    bool TookStored = false;
};

// Merges a list of values with the list now stored, treating both as multisets and the
// baseline (what the store held after our last load or save) as their common ancestor: copies
// added on one side are added, copies removed on one side are removed, and where both sides
// added (or both removed) copies of one value the larger (or smaller) count wins.
MergePlan PlanMerge(const std::vector<QByteArray> &localKeys,
                    const std::vector<QByteArray> &storedKeys, const ValueCounts &baseline);

} // namespace Qv::AppServices::SwissEph::ReferenceData::Internal
