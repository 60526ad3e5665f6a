#include "NativeWindowLossWatch.h"

#include <QCoreApplication>
#include <QWidget>
#include <QWindow>

#include <cstdint>
#include <cstring>

namespace Qv::Platform::Widgets {

namespace {

// The toolkit's name for the events of an X11 connection.
constexpr char X11EventType[] = "xcb_generic_event_t";

// The head of a DestroyNotify event as the X protocol lays it out; every X event is 32 bytes.
struct X11DestroyNotify
{
    std::uint8_t ResponseType;
    std::uint8_t Pad;
    std::uint16_t Sequence;
    std::uint32_t Event;
    std::uint32_t Window;
};
static_assert(sizeof(X11DestroyNotify) == 12);

// The server's own notice; one another client sent carries the top bit as well and destroyed
// nothing.
constexpr std::uint8_t X11DestroyNotifyCode = 17;

} // namespace

NativeWindowLossWatch::NativeWindowLossWatch(QWidget *window)
    : QObject(window)
    , m_Window(window)
{
    if (auto *app = QCoreApplication::instance())
        app->installNativeEventFilter(this);
}

bool NativeWindowLossWatch::nativeEventFilter(const QByteArray &eventType, void *message,
                                              qintptr *result)
{
    Q_UNUSED(result);
    if (m_Lost || !message || eventType != X11EventType)
        return false;
    X11DestroyNotify event{};
    std::memcpy(&event, message, sizeof event);
    if (event.ResponseType != X11DestroyNotifyCode || !IsOwnNativeWindow(event.Window))
        return false;
    m_Lost = true;
    // Told from the loop: whoever hears it may end the program, which the toolkit's event
    // handling under way must not see.
    QMetaObject::invokeMethod(this, &NativeWindowLossWatch::Lost, Qt::QueuedConnection);
    return false;
}

bool NativeWindowLossWatch::IsOwnNativeWindow(quintptr nativeId) const
{
    // A window the toolkit destroys itself is forgotten (or replaced) before its notice arrives.
    const QWindow *window = m_Window ? m_Window->windowHandle() : nullptr;
    return window && window->handle() && window->winId() == WId(nativeId);
}

} // namespace Qv::Platform::Widgets
