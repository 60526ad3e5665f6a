#pragma once

#include <QtGlobal>

QT_BEGIN_NAMESPACE
class QWidget;
QT_END_NAMESPACE

namespace Qv::Controls::Core {

// Keyboard walking for toolbars. A panel marked as a toolbar is one stop of the Tab order,
// entered at the button used last (or the first one that can take focus), and walked with Left
// and Right (no wrap-around; buttons that are disabled or hidden are skipped). A widget that
// keeps the focus on pointer press refuses the focus a click would give it, so clicking a
// toolbar button leaves the focus where it was (on the study's grid, say).
class ToolbarKeyboardNavigation final
{
public:
    static bool IsToolbar(const QWidget *panel);
    static void SetIsToolbar(QWidget *panel, bool isToolbar);

    static bool KeepsFocusOnPointerPress(const QWidget *widget);
    static void SetKeepsFocusOnPointerPress(QWidget *widget, bool keepsFocus);
};

} // namespace Qv::Controls::Core
