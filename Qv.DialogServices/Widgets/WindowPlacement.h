#pragma once

#include <QtGlobal>

QT_BEGIN_NAMESPACE
class QWidget;
QT_END_NAMESPACE

namespace Qv::DialogServices {

// Where a window opens: centred the first time it is shown, wherever the user puts it later.
class WindowPlacement final
{
public:
    // From the window's showEvent: centres it over `over` when that is shown, else on its screen,
    // unless placed says it already was (placed is set).
    static void CenterOnFirstShow(QWidget *window, bool &placed, const QWidget *over = nullptr);
};

} // namespace Qv::DialogServices
