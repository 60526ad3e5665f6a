#include "WindowCapture.h"

#include <QApplication>
#include <QPainter>
#include <QWidget>

#include <algorithm>
#include <vector>

namespace Qv::Tools::Gallery {

QImage WindowCapture::Capture(QWidget *window)
{
    std::vector<QWidget *> popups;
    for (QWidget *w : QApplication::topLevelWidgets())
        if (w != window && w->isVisible()
            && (w->windowType() == Qt::Popup || w->windowType() == Qt::ToolTip))
            popups.push_back(w);
    // Tooltips lie over menus.
    std::stable_sort(popups.begin(), popups.end(), [](QWidget *a, QWidget *b) {
        return a->windowType() != Qt::ToolTip && b->windowType() == Qt::ToolTip;
    });

    const QRect windowRect = window->geometry();
    QRect canvas = windowRect;
    for (QWidget *p : popups)
        canvas = canvas.united(p->geometry());

    const qreal dpr = window->devicePixelRatioF();
    QImage image(canvas.size() * dpr, QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(dpr);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.drawPixmap(window->geometry().topLeft() - canvas.topLeft(), window->grab());
    for (QWidget *p : popups)
        painter.drawPixmap(p->geometry().topLeft() - canvas.topLeft(), p->grab());
    return image;
}

} // namespace Qv::Tools::Gallery
