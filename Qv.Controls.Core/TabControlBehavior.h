#pragma once

namespace Qv::Controls::Core {

// The keyboard rule of every tab widget of the program: Shift+Tab on the first stop of the
// selected page returns the focus to the tab bar instead of leaving the tab widget backwards.
// (Tab into a tab widget already lands on its tab bar in Qt.)
class TabControlBehavior final
{
public:
    // Installs the rule for the whole program; later calls change nothing.
    static void Initialize();
    static bool IsInitialized();

    // A widget whose children form one stop of the Tab order (a toolbar, a picker) marks itself
    // so: a page that starts with it starts with the whole group.
    static constexpr const char *FocusGroupProperty = "qvFocusGroup";
};

} // namespace Qv::Controls::Core
