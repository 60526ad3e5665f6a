#pragma once

#include <QImage>
#include <QRect>

#include <gtest/gtest.h>

QT_BEGIN_NAMESPACE
class QWidget;
QT_END_NAMESPACE

namespace Qv::TestSupport {

// What a shown window's surface holds now, as its backing store was last flushed: the pixels a
// person sees, which a stale cache or a missed repaint leaves wrong.
QImage ShownPixels(QWidget *window);
// The window painted afresh: every cached pixmap (of graphics effects, icons, styles) is dropped
// first, so nothing painted earlier takes part.
QImage FreshPixels(QWidget *window);
// Whether the two images (or their parts within area) hold the same pixels; when not, says how
// many differ and where.
::testing::AssertionResult SamePixels(const QImage &actual, const QImage &expected,
                                      const QRect &area = QRect());
// Runs the event loop until no animation of the window that ends by itself is running (state
// colours easing, fades), or until the time is up: a loaded machine may grab a window mid-fade.
// Whether they came to rest.
bool WaitForAnimationsToRest(QWidget *window, int timeoutMs = 5000);

} // namespace Qv::TestSupport
