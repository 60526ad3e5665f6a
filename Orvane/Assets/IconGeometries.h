#pragma once

#include <span>

namespace Orvane::Assets {

// One vector icon of the program: its key (ending in "Geometry") and its path data.
struct IconGeometry
{
    const char *Key;
    const char *PathData;
};

// Every icon of the program, grouped by what they depict.
std::span<const IconGeometry> IconGeometries();

} // namespace Orvane::Assets
