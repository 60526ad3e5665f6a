#pragma once

#include <QtGlobal>

QT_BEGIN_NAMESPACE
class QWidget;
QT_END_NAMESPACE

namespace Qv::Platform::Widgets {

// Shows a widget with its children at an opacity from 0 to 1 through an opacity effect that is in
// place only while the opacity is below 1; at 1 the widget paints as any other.
//
// A fully opaque effect left in place is not merely wasted work: Qt then draws the widget from
// the pixmap its last partial frame cached, at that frame's place on the device. Once the widget
// lies elsewhere on it (an ancestor moved, or an enclosing fade such as a window's entrance ended)
// the pixmap lands in the old place and nothing is drawn where the widget is.
void SetEffectOpacity(QWidget *widget, double opacity);

} // namespace Qv::Platform::Widgets
