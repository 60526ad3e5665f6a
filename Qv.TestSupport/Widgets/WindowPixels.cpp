#include "WindowPixels.h"

#include <QAbstractAnimation>
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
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
    // A person can see what differed: set QV_PIXEL_DIFF_DIR to a folder to keep both pictures.
    const QString keep = qEnvironmentVariable("QV_PIXEL_DIFF_DIR");
    if (!keep.isEmpty()) {
        static int s_Kept = 0;
        const QString stem = QDir(keep).filePath(QStringLiteral("diff-%1-").arg(++s_Kept));
        a.save(stem + QStringLiteral("actual.png"));
        b.save(stem + QStringLiteral("expected.png"));
    }
    return ::testing::AssertionFailure()
           << differing << " pixels differ, within " << where.width() << "x" << where.height()
           << " at " << where.x() << "," << where.y();
}

bool WaitForAnimationsToRest(QWidget *window, int timeoutMs)
{
    const auto running = [window] {
        const auto animations = window->findChildren<QAbstractAnimation *>();
        for (const QAbstractAnimation *animation : animations)
            // A turning ring loops for ever: it never rests, and it is no fade.
            if (animation->state() == QAbstractAnimation::Running && animation->loopCount() >= 0)
                return true;
        return false;
    };
    QDeadlineTimer deadline(timeoutMs);
    while (running()) {
        if (deadline.hasExpired())
            return false;
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 10);
    }
    QCoreApplication::processEvents();
    return true;
}

} // namespace Qv::TestSupport
