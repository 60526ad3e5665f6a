#include "InputLock.h"

#include <QCoreApplication>
#include <QEvent>
#include <QMouseEvent>
#include <QWidget>
#include <QWindow>

namespace Qv::Platform::Widgets {

namespace {

// What a person does to a widget; a shortcut event here is an access key of a widget inside (the
// window's own shortcuts are delivered to their shortcut objects). Releases pass: one only
// completes a press made before the lock, and holding it back would leave that widget pressed.
bool IsPersonsInput(QEvent::Type type)
{
    switch (type) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
    case QEvent::Wheel:
    case QEvent::KeyPress:
    case QEvent::Shortcut:
    case QEvent::InputMethod:
    case QEvent::ContextMenu:
    case QEvent::DragEnter:
    case QEvent::DragMove:
    case QEvent::Drop:
    case QEvent::TouchBegin:
    case QEvent::TouchUpdate:
    case QEvent::TabletPress:
        return true;
    default:
        return false;
    }
}

} // namespace

InputLock::InputLock(QWidget *widget)
    : QObject(widget)
    , m_Widget(widget)
{ }

void InputLock::SetIsLocked(bool locked)
{
    if (locked == m_IsLocked)
        return;
    m_IsLocked = locked;
    // Watched only while locked: every event of the program passes a filter of the application.
    if (auto *app = QCoreApplication::instance()) {
        if (locked)
            app->installEventFilter(this);
        else
            app->removeEventFilter(this);
    }
}

bool InputLock::eventFilter(QObject *watched, QEvent *event)
{
    if (!m_IsLocked || !m_Widget || !IsPersonsInput(event->type()))
        return false;
    const QWidget *target = nullptr;
    if (watched->isWidgetType()) {
        target = static_cast<QWidget *>(watched);
    } else if (watched == m_Widget->window()->windowHandle()
               && (event->type() == QEvent::MouseButtonPress
                   || event->type() == QEvent::MouseButtonDblClick
                   || event->type() == QEvent::Wheel)) {
        // Held at the window already: the toolkit gives a widget the focus for a press before
        // the press reaches it.
        const auto *pointer = static_cast<const QSinglePointEvent *>(event);
        target = m_Widget->window()->childAt(pointer->position().toPoint());
    }
    return target && (target == m_Widget || m_Widget->isAncestorOf(target));
}

} // namespace Qv::Platform::Widgets
