#pragma once

#include <QAbstractNativeEventFilter>
#include <QObject>
#include <QPointer>

QT_BEGIN_NAMESPACE
class QWidget;
QT_END_NAMESPACE

namespace Qv::Platform::Widgets {

// Tells when the window system destroys the native window of a top-level widget that the toolkit
// still holds: another program destroyed it (under X11 any client can, as "xdotool windowclose"
// does), and the widget can neither be seen nor reached any more. The toolkit's own destruction of
// the window is never reported, nor a notice another program merely sent. Where only the owner can
// destroy its windows, it reports nothing.
class NativeWindowLossWatch final : public QObject, public QAbstractNativeEventFilter
{
    Q_OBJECT

public:
    // Watches the window from now on, until it or this watch is gone.
    explicit NativeWindowLossWatch(QWidget *window);

    bool nativeEventFilter(const QByteArray &eventType, void *message, qintptr *result) override;

signals:
    // Once, from the event loop after the window system's notice.
    void Lost();

private:
    bool IsOwnNativeWindow(quintptr nativeId) const;

    QPointer<QWidget> m_Window;
    bool m_Lost = false;
};

} // namespace Qv::Platform::Widgets
