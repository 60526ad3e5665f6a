#pragma once

#include <QtGlobal>

#include <functional>

QT_BEGIN_NAMESPACE
class QWidget;
QT_END_NAMESPACE

namespace Qv::DialogServices {

// Lets a view model close the window that shows it without knowing the window: while enabled,
// the window follows its data context (Platform::Widgets::DataContext) and, when that is an
// ICloseRequester raising CloseRequested, runs the window's action, or closes the window when it
// has none. Only the current data context can close the window.
class CloseOnRequest final
{
public:
    using Action = std::function<void()>;

    // Sets the window's action, then enables the behaviour.
    static void SetAction(QWidget *window, Action action);
    // Enabling wires the window (once); disabling unwires it.
    static void SetIsEnabled(QWidget *window, bool enabled);
    static bool IsEnabled(const QWidget *window);
    // Whether the window is subscribed to a requester now.
    static bool IsFollowing(const QWidget *window);
};

} // namespace Qv::DialogServices
