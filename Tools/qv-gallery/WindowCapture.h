#pragma once

#include <QImage>

QT_BEGIN_NAMESPACE
class QWidget;
QT_END_NAMESPACE

namespace Qv::Tools::Gallery {

// A picture of a window together with the popups, menus and tooltips open over it, each drawn
// where it stands on the screen; the picture grows to hold popups reaching past the window.
class WindowCapture final
{
public:
    static QImage Capture(QWidget *window);
};

} // namespace Qv::Tools::Gallery
