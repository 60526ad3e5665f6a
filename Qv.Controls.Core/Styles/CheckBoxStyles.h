#pragma once

#include "FieldFramePainter.h"

#include <QString>

namespace Qv::Controls::Core::Styles {

// Every check box of the program: a 20 by 20 box of radius 3 whose colours follow the state
// (150 ms), and a tick 10 wide (or the indeterminate square) whose colour eases over 150 ms and
// which fades in and out over 100 ms. A checked box keeps the resting fill: only the tick shows
// the check.
class CheckBoxStyles final
{
public:
    static constexpr int BoxSize = 20;
    static constexpr int LabelSpacing = 8;
    static constexpr int MinHeight = 24;
    static constexpr int BoxTransitionMs = 150;
    static constexpr int GlyphColorMs = 150;
    static constexpr int GlyphOpacityMs = 100;
    static constexpr double TickWidth = 10;
    static constexpr double IndeterminateSize = 7;

    struct State
    {
        bool PointerOver = false;
        bool Focus = false;
        bool Disabled = false;
    };

    static const FieldFramePainter::Table &Box();
    // The tick's colour key: focus leaves it as it was.
    static QString GlyphColor(State state);
};

} // namespace Qv::Controls::Core::Styles
