/*
 * Keeps each dash pattern as a function-local static, created on first use and returned by
 * reference. Lengths alternate between line and gap, so each list has an even count.
 */
#include "GraphLinePatterns.h"

namespace Orvane::Presentation::Graphs {

using Qv::Controls::Graphs::Layout::GraphDashStyle;

const GraphDashStyle &GraphLinePatterns::Dotted()
{
    static const GraphDashStyle s_Dotted{{1, 2}, 0};
    return s_Dotted;
}

const GraphDashStyle &GraphLinePatterns::Dashed()
{
    static const GraphDashStyle s_Dashed{{4, 2}, 0};
    return s_Dashed;
}

const GraphDashStyle &GraphLinePatterns::DashDot()
{
    static const GraphDashStyle s_DashDot{{4, 2, 1, 2}, 0};
    return s_DashDot;
}

} // namespace Orvane::Presentation::Graphs
