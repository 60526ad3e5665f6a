#pragma once

#include <Qv.Controls.Graphs/Layout/GraphAppearance.h>

namespace Orvane::Presentation::Graphs {

// The dash patterns of the study graphs, in multiples of the line thickness.
class GraphLinePatterns final
{
public:
    GraphLinePatterns() = delete;

    // 1 on, 2 off.
    static const Qv::Controls::Graphs::Layout::GraphDashStyle &Dotted();
    // 4 on, 2 off.
    static const Qv::Controls::Graphs::Layout::GraphDashStyle &Dashed();
    // 4 on, 2 off, 1 on, 2 off.
    static const Qv::Controls::Graphs::Layout::GraphDashStyle &DashDot();
};

} // namespace Orvane::Presentation::Graphs
