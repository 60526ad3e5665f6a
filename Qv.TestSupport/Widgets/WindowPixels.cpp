#include "WindowPixels.h"

#include <QPixmap>
#include <QPixmapCache>
#include <QScreen>
#include <QWidget>

namespace Qv::TestSupport {

QImage ShownPixels(QWidget *window)
{
    return window->screen()
        ->grabWindow(window->winId())
        .toImage()
        .convertToFormat(QImage::Format_ARGB32_Premultiplied);
}

QImage FreshPixels(QWidget *window)
{
    QPixmapCache::clear();
    return window->grab().toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied);
}

::testing::AssertionResult SamePixels(const QImage &actual, const QImage &expected,
                                      const QRect &area)
{
    if (actual.size() != expected.size())
        return ::testing::AssertionFailure()
               << "sizes differ: " << actual.width() << "x" << actual.height() << " against "
               << expected.width() << "x" << expected.height();
    const QRect within = area.isNull() ? actual.rect() : area & actual.rect();
    const QImage a = actual.convertToFormat(QImage::Format_ARGB32);
    const QImage b = expected.convertToFormat(QImage::Format_ARGB32);
    int differing = 0;
    QRect where;
    for (int y = within.top(); y <= within.bottom(); ++y)
        for (int x = within.left(); x <= within.right(); ++x)
            if (a.pixel(x, y) != b.pixel(x, y)) {
                ++differing;
                where |= QRect(x, y, 1, 1);
            }
    if (differing == 0)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
           << differing << " pixels differ, within " << where.width() << "x" << where.height()
           << " at " << where.x() << "," << where.y();
}

} // namespace Qv::TestSupport
