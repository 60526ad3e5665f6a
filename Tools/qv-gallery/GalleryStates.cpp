#include "GalleryStates.h"

#include <Qv.Platform.Widgets/WidgetStates.h>

#include <QApplication>
#include <QMouseEvent>
#include <QWidget>

namespace Qv::Tools::Gallery {

void GalleryStates::Hover(QWidget *widget, QPoint at)
{
    if (at == QPoint(-1, -1))
        at = widget->rect().center();
    widget->setAttribute(Qt::WA_UnderMouse, true);
    // Widgets that follow the pointer inside themselves (a calendar's cells) learn where it is.
    QMouseEvent move(QEvent::MouseMove, at, widget->mapToGlobal(at), Qt::NoButton, Qt::NoButton,
                     Qt::NoModifier);
    QApplication::sendEvent(widget, &move);
    widget->update();
}

void GalleryStates::ShowFocus(QWidget *widget)
{
    Qv::Platform::Widgets::WidgetStates::Set(
        widget, Qv::Platform::Widgets::WidgetStates::ForcedFocus, true);
}

} // namespace Qv::Tools::Gallery
