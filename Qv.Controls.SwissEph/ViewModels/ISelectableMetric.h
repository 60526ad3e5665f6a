#pragma once

#include <Qv.Controls.Contracts/ISelectableItem.h>

#include <optional>

namespace Qv::Controls::SwissEph::ViewModels {

// A checklist entry for a metric, which the plane gate can make unavailable or hold.
class ISelectableMetric : public Contracts::ISelectableItem
{
public:
    // False: shown, but it cannot be ticked.
    virtual bool IsAvailable() const = 0;
    // While it has a value the gate holds the item; the value is the user's remembered choice.
    virtual std::optional<bool> OverriddenSelection() const = 0;
};

} // namespace Qv::Controls::SwissEph::ViewModels
