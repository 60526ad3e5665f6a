/*
 * Prepares the application's look once, puts a widget into a real, active window and turns it into
 * an image whose pixels can be compared with theme colours. Registry() is the one theme registry
 * of the process, shared by the style set, Key and ForEachVariant, so a variant switched in one
 * place holds for all of them until TearDown restores the light one. The free functions work out
 * what blended colours should look like and how well they stand out from a ground.
 */
#include "StyledWidgetTest.h"

#include <Qv.Controls.Core/ResourceDictionaries/ThemeResourceKeys.h>
#include <Qv.Controls.Core/Styles/RootStyleSet.h>
#include <Qv.Controls.Core/Styles/VisualTransitions.h>
#include <Qv.Platform.Widgets/Animations.h>
#include <Qv.Platform.Widgets/TestSupport/TestTheme.h>

#include <QApplication>
#include <QCursor>
#include <QTest>
#include <QVBoxLayout>

#include <cmath>

namespace Qv::Controls::Core::Tests {

namespace {

// A place meant to lie outside the small windows that Show opens.
const QPoint OffWindows(2000, 2000);

} // namespace

using Qv::Platform::Widgets::Animations;
using Qv::Platform::Widgets::ThemeRegistry;
using Qv::Platform::Widgets::ThemeVariant;

void StyledWidgetTest::SetUpTestSuite()
{
    // SetUpTestSuite runs for each suite built on this fixture, but the static is initialised once
    // per process, so theme and style set are installed a single time. The theme is loaded first
    // because Install is handed the registry it fills.
    static const bool s_Installed = [] {
        Qv::TestSupport::TestTheme::Load(ThemeRegistry::Current());
        Styles::RootStyleSet::Install(ThemeRegistry::Current());
        return true;
    }();
    Q_UNUSED(s_Installed);
}

void StyledWidgetTest::SetUp()
{
    Animations::SetInstant(true);
    Registry().SetVariant(ThemeVariant::Light);
}

void StyledWidgetTest::TearDown()
{
    // The window goes first, so its widgets don't live through the switches below.
    m_Window.reset();
    Animations::SetInstant(false);
    Registry().SetVariant(ThemeVariant::Light);
}

ThemeRegistry &StyledWidgetTest::Registry()
{
    return ThemeRegistry::Current();
}

QColor StyledWidgetTest::Key(const QString &key)
{
    return Styles::VisualTransitions::ResolveColor(key);
}

void StyledWidgetTest::ForEachVariant(const std::function<void()> &body)
{
    // After the loop the dark variant stays set until TearDown. A key resolved after it would be a
    // dark colour, so bodies render and resolve inside the call.
    for (ThemeVariant variant : {ThemeVariant::Light, ThemeVariant::Dark}) {
        SCOPED_TRACE(qPrintable(Qv::Platform::Widgets::ThemeVariantName(variant)));
        Registry().SetVariant(variant);
        body();
    }
}

QWidget *StyledWidgetTest::Show(QWidget *widget, QSize size)
{
    // The pointer leaves every window first: a window shown under it would take it as hovering.
    m_Window.reset();
    QCursor::setPos(OffWindows);
    // Lets the pointer's move be handled before the new window exists.
    QApplication::processEvents();
    m_Window = std::make_unique<QWidget>();
    auto *layout = new QVBoxLayout(m_Window.get());
    layout->setContentsMargins(10, 10, 10, 10);
    // The alignment keeps the widget at its size hint; without it the layout would stretch the
    // widget to the window's width.
    layout->addWidget(widget, 0, Qt::AlignLeft | Qt::AlignTop);
    layout->addStretch();
    if (size.isValid())
        widget->setFixedSize(size);
    // A size not given is -1 by -1, so the hint wins: 80 by 24 makes a window of 100 by 64. The 20
    // covers both margins; the height gets 20 more to spare.
    m_Window->resize(std::max(widget->sizeHint().width(), size.width()) + 20,
                     std::max(widget->sizeHint().height(), size.height()) + 40);
    m_Window->show();
    m_Window->activateWindow();
    // ASSERT can't be used in a function that returns a value, so a failure is noted and the test
    // goes on.
    EXPECT_TRUE(QTest::qWaitForWindowActive(m_Window.get()));
    // An activated window hands focus to its first child; a test gives focus itself.
    if (QWidget *focused = QApplication::focusWidget())
        focused->clearFocus();
    return widget;
}

QImage StyledWidgetTest::Render(QWidget *widget)
{
    return widget->grab().toImage();
}

QColor StyledWidgetTest::WindowColor()
{
    return Key(ResourceDictionaries::ThemeKeys::SolidBackgroundFillColorBase);
}

QColor Over(const QColor &top, const QColor &bottom, double opacity)
{
    // The colour's own alpha and the opacity multiply: white with alpha 0.5 at opacity 0.5 over
    // black gives 0.25 in each channel. The alpha of the lower colour is ignored and the result is
    // opaque.
    const double a = top.alphaF() * opacity;
    const auto mix = [a](double t, double b) {
        return t * a + b * (1 - a);
    };
    QColor result;
    result.setRgbF(float(mix(top.redF(), bottom.redF())), float(mix(top.greenF(), bottom.greenF())),
                   float(mix(top.blueF(), bottom.blueF())));
    return result;
}

double ContrastRatio(const QColor &a, const QColor &b)
{
    const auto luminance = [](const QColor &c) {
        const auto linear = [](double channel) {
            return channel <= 0.04045 ? channel / 12.92 : std::pow((channel + 0.055) / 1.055, 2.4);
        };
        return 0.2126 * linear(c.redF()) + 0.7152 * linear(c.greenF()) + 0.0722 * linear(c.blueF());
    };
    const double la = luminance(a);
    const double lb = luminance(b);
    // Taking the larger value first makes the order of the arguments irrelevant. White and black
    // give (1 + 0.05) / (0 + 0.05) = 21, equal colours 1. Alpha plays no part.
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

double HighestContrast(const QImage &image, const QRect &area, const QColor &ground)
{
    double highest = 1.0;
    // The area is clipped to the image. If nothing is left, the loops don't run and the result is
    // 1, no contrast.
    const QRect inside = area & image.rect();
    for (int y = inside.top(); y <= inside.bottom(); ++y)
        for (int x = inside.left(); x <= inside.right(); ++x)
            highest = std::max(highest, ContrastRatio(image.pixelColor(x, y), ground));
    return highest;
}

::testing::AssertionResult ColorNear(const QColor &actual, const QColor &expected, int tolerance)
{
    // Alpha is compared as well, so a translucent pixel doesn't pass for an opaque one. With a
    // tolerance of 2, an expected 100 accepts 98 to 102.
    const bool near = std::abs(actual.red() - expected.red()) <= tolerance
                      && std::abs(actual.green() - expected.green()) <= tolerance
                      && std::abs(actual.blue() - expected.blue()) <= tolerance
                      && std::abs(actual.alpha() - expected.alpha()) <= tolerance;
    if (near)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
           << "colour " << qPrintable(actual.name(QColor::HexArgb)) << " is not within "
           << tolerance << " of " << qPrintable(expected.name(QColor::HexArgb));
}

} // namespace Qv::Controls::Core::Tests
