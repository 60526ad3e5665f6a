#pragma once

#include <QPoint>

QT_BEGIN_NAMESPACE
class QWidget;
QT_END_NAMESPACE

namespace Qv::Tools::Gallery {

// States a page shows without the input that makes them, so that one picture holds them side by
// side: the pointer over a widget (at a point of it), and the focus look.
class GalleryStates final
{
public:
    static void Hover(QWidget *widget, QPoint at = QPoint(-1, -1));
    static void ShowFocus(QWidget *widget);
};

} // namespace Qv::Tools::Gallery
