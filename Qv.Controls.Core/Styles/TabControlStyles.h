#pragma once

#include <QString>

namespace Qv::Controls::Core::Styles {

// Flat tabs: classes go on the QTabWidget (`regularTabControl`) and on its QTabBar (the item
// classes, which every tab of the bar shares). Headers are 30 high with transparent
// backgrounds and primary text in every state, medium weight on the focused tab, and an accent
// pipe under the selected tab that fades in and out over 150 ms. A bar too narrow for its
// headers narrows them, their padding going before any of their text.
class TabControlStyles final
{
public:
    static inline const QString ControlClass = QStringLiteral("regularTabControl");
    static inline const QString ItemClass = QStringLiteral("regularTabItem");
    static inline const QString LargeItemClass = QStringLiteral("largeTabItem");
    static inline const QString MediumItemClass = QStringLiteral("mediumTabItem");

    static constexpr int HeaderHeight = 30;
    static constexpr int HeaderPadding = 12;
    // What a header keeps on each side of its text when the bar is too narrow for full padding.
    static constexpr int MinHeaderPadding = 4;
    static constexpr int PipeHeight = 2;
    static constexpr int PipeBottomMargin = 2;
    static constexpr int PipeFadeMs = 150;
    static constexpr int ContentTopPadding = 7;
};

} // namespace Qv::Controls::Core::Styles
