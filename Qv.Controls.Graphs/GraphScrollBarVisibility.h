#pragma once

namespace Qv::Controls::Graphs {

// Whether the graph shows its horizontal scroll bar.
enum class GraphScrollBarVisibility : int { Always = 0, Auto = 1, Never = 2 };

} // namespace Qv::Controls::Graphs
