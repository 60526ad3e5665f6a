#pragma once

#include <Qv.Platform.Widgets/ThemeRegistry.h>

#include <QColor>
#include <QImage>
#include <QPoint>
#include <QRect>
#include <QString>
#include <QWidget>

#include <gmock/gmock.h>

#include <functional>
#include <memory>

namespace Qv::Controls::Core::Tests {

// Widgets under the program's whole look: the application's colours and the root style set are
// installed once, animations are instant unless a test steps them, and each test ends in the
// light variant.
class StyledWidgetTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite();
    void SetUp() override;
    void TearDown() override;

    static Qv::Platform::Widgets::ThemeRegistry &Registry();
    // The colour of a key in the current variant ("Key@0.6" takes an opacity).
    static QColor Key(const QString &key);
    // Runs the body once in each variant, with the variant named in failures.
    static void ForEachVariant(const std::function<void()> &body);

    // A shown, active window holding the widget at its size hint (or the size given).
    QWidget *Show(QWidget *widget, QSize size = {});
    // The widget rendered now.
    static QImage Render(QWidget *widget);
    // The window's background colour behind the widgets.
    static QColor WindowColor();

    std::unique_ptr<QWidget> m_Window;
};

// Source over destination at the given opacity: what a translucent paint leaves.
QColor Over(const QColor &top, const QColor &bottom, double opacity = 1.0);

// The contrast of two opaque colours as the accessibility guidelines measure it: 1 (none) to 21.
double ContrastRatio(const QColor &a, const QColor &b);
// The highest contrast any pixel of the area has against the ground: what the cores of glyph
// strokes drawn there reach.
double HighestContrast(const QImage &image, const QRect &area, const QColor &ground);

// Every channel within `tolerance` of the expected colour (an antialiased or blended pixel).
::testing::AssertionResult ColorNear(const QColor &actual, const QColor &expected,
                                     int tolerance = 2);

} // namespace Qv::Controls::Core::Tests

#define EXPECT_COLOR_NEAR(actual, expected) EXPECT_TRUE(ColorNear((actual), (expected)))
#define EXPECT_COLOR_EXACT(actual, expected) EXPECT_TRUE(ColorNear((actual), (expected), 0))
