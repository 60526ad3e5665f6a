/*
 * Moves a top-level window to the middle of another window or of its screen, once for each placed
 * flag.
 */
#include "WindowPlacement.h"

#include <QScreen>
#include <QWidget>

#include <utility>

namespace Qv::DialogServices {

void WindowPlacement::CenterOnFirstShow(QWidget *window, bool &placed, const QWidget *over)
{
    // A widget that is not a window returns before the exchange, so its flag stays unset and it
    // can still be placed later.
    if (!window->isWindow() || std::exchange(placed, true))
        return;
    // The frame includes the title bar and borders, and move() positions that same frame.
    QRect frame = window->frameGeometry();
    if (over && over->isVisible()) {
        frame.moveCenter(over->frameGeometry().center());
    } else if (const QScreen *screen = window->screen()) {
        frame.moveCenter(screen->availableGeometry().center());
    } else {
        return;
    }
    window->move(frame.topLeft());
}

} // namespace Qv::DialogServices
