#include "MultisetMerge.h"

#include <algorithm>

namespace Qv::AppServices::SwissEph::ReferenceData::Internal {

ValueCounts CountValues(const std::vector<QByteArray> &keys)
{
    ValueCounts counts;
    for (const QByteArray &key : keys)
        ++counts[key];
    return counts;
}

namespace {

int MergedCount(int baseline, int local, int stored)
{
    if (local > baseline && stored > baseline)
        return std::max(local, stored);
    if (local < baseline && stored < baseline)
        return std::min(local, stored);
    return local + stored - baseline;
}

} // namespace

MergePlan PlanMerge(const std::vector<QByteArray> &localKeys,
                    const std::vector<QByteArray> &storedKeys, const ValueCounts &baseline)
{
    MergePlan plan;
    const ValueCounts storedCounts = CountValues(storedKeys);
    if (storedCounts == baseline) {
        plan.KeepsLocal = true;
        return plan;
    }

    const ValueCounts localCounts = CountValues(localKeys);
    ValueCounts remaining;
    const auto settle = [&](const QByteArray &key) {
        if (!remaining.contains(key))
            remaining.insert(key, MergedCount(baseline.value(key), localCounts.value(key),
                                              storedCounts.value(key)));
    };
    for (const QByteArray &key : localKeys)
        settle(key);
    for (const QByteArray &key : storedKeys)
        settle(key);

    const auto take = [&](const std::vector<QByteArray> &keys, bool fromStored) {
        for (int i = 0; i < int(keys.size()); ++i) {
            int &left = remaining[keys[std::size_t(i)]];
            if (left < 1)
                continue;
            --left;
            plan.Picks.push_back({fromStored, i});
            plan.TookStored = plan.TookStored || fromStored;
        }
    };
    take(localKeys, false);
    take(storedKeys, true);
    return plan;
}

} // namespace Qv::AppServices::SwissEph::ReferenceData::Internal
