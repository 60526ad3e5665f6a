#pragma once

#include <Qt>

namespace Qv::Controls::Core {

// The role under which the models of the kit's item views give the item a row stands for (a
// study view model, a location, a preset), as a QVariant.
inline constexpr int ItemRole = Qt::UserRole + 256;

} // namespace Qv::Controls::Core
