#pragma once

#include "FieldFramePainter.h"

#include <QMargins>

namespace Qv::Controls::Core::Styles {

// The field of the masked date and time pickers (both look alike): one frame around the
// transparent segment box, and a drop-down button whose chevron turns up while the pop-up is
// open.
class MaskedPickerLooks final
{
public:
    static constexpr int Height = 24;
    static constexpr int BorderThickness = 1;
    // Inside the frame: left, top, right, bottom.
    static constexpr QMargins Padding{7, 2, 5, 3};
    static constexpr int DropDownButtonWidth = 32;
    static constexpr double GlyphWidth = 12.5;
    static constexpr double GlyphHeight = 6.25;
    static constexpr double GlyphBottomMargin = 1.75;
    static constexpr double GlyphOpacity = 0.85;
    static constexpr double DisabledButtonOpacity = 0.7;
    static constexpr int GlyphTurnMs = 150;
    static constexpr double CornerRadius = 3;

    // Focus within (on the segment box) wins over the pointer, disabled over both.
    static const FieldFramePainter::Table &Field();
};

} // namespace Qv::Controls::Core::Styles
