#pragma once

#include "SelectableBodyGroup.h"

#include <cstdint>
#include <memory>
#include <optional>

namespace Qv::Controls::SwissEph::ViewModels {

// The headers of the body groups of the grouped checklist.
class BodyGroupCatalog final
{
public:
    BodyGroupCatalog() = delete;

    // The header of a group type; ArgumentOutOfRangeError ("groupType") for a type without one.
    static QString DisplayName(std::int32_t groupType);
    // A new group of that type; without an initial state only the Planets group is expanded.
    static std::shared_ptr<SelectableBodyGroup>
    CreateGroup(std::int32_t groupType, std::optional<bool> isExpanded = std::nullopt);
};

} // namespace Qv::Controls::SwissEph::ViewModels
