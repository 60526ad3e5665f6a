#include "IconGeometries.h"

namespace Orvane::Assets {

std::span<const IconGeometry> IconGeometries()
{
    return {};
}

} // namespace Orvane::Assets
