#pragma once

#include "AxisRangeOverrideStore.h"

#include <memory>
#include <vector>

// What the two graphic study kinds hand their life cycle about their model alike.
namespace Orvane::ViewModels::Graphs {

// The model's overrides by axis id, the axis ids being the factory's.
template<typename Factory, typename Study>
std::shared_ptr<IAxisRangeOverrideStore> OverrideStoreOf(const std::shared_ptr<Study> &model)
{
    using Metric = typename Study::AxisRangeMap::key_type;
    return std::make_shared<AxisRangeOverrideStore<Metric>>(
        [model] { return model->AxisRangeOverrides(); },
        [model](typename Study::AxisRangeMap ranges) {
            model->SetAxisRangeOverrides(std::move(ranges));
        },
        [](Metric metric) { return Factory::AxisIdFor(metric); },
        [](const QString &text, Metric &metric) { return Factory::TryParseAxisId(text, metric); });
}

// Drops the model's series; false when it held none.
template<typename Study>
bool DiscardSeries(Study &study)
{
    if (!study.Series())
        return false;
    study.SetSeries(nullptr);
    return true;
}

// Removes the overrides of these metrics; true when one was removed.
template<typename Study>
bool DiscardOverrides(Study &study,
                      const std::vector<typename Study::AxisRangeMap::key_type> &metrics)
{
    auto overrides = study.AxisRangeOverrides();
    bool removed = false;
    for (const auto metric : metrics)
        removed = overrides.erase(metric) > 0 || removed;
    if (removed)
        study.SetAxisRangeOverrides(std::move(overrides));
    return removed;
}

} // namespace Orvane::ViewModels::Graphs
