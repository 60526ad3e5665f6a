/*
 * Checks the theme switch from its parts up to the whole: first the colour key chosen for each
 * state, then the outlines of the moon and sun, then a real widget that is grabbed as an image in
 * both positions. The last test tells the two shapes apart by one point that the moon covers and
 * the sun leaves open. It changes the application's look and the shared instant mode, so it sets
 * both up before making the switch and turns instant mode off at the end.
 */
#include "KitLook.h"

#include <Qv.Controls.Core/Styles/ThemeSwitchStyles.h>
#include <Qv.Controls.Core/ThemeSwitch.h>
#include <Qv.Platform.Widgets/Animations.h>
#include <Qv.Platform.Widgets/StyleClasses.h>
#include <Qv.Platform.Widgets/ThemeRegistry.h>

#include <QImage>
#include <QTest>

#include <gtest/gtest.h>

using Qv::Controls::Core::ThemeSwitch;
using Qv::Controls::Core::Styles::ThemeSwitchStyles;

namespace {

// Each subpath of a painter path begins with one move element, so counting those counts the
// separate figures, whatever lines or curves follow. An empty path gives 0.
int Figures(const QPainterPath &path)
{
    int figures = 0;
    for (int i = 0; i < path.elementCount(); ++i)
        figures += path.elementAt(i).isMoveTo() ? 1 : 0;
    return figures;
}

} // namespace

// Covers all four combinations of the two flags. The last shows that disabled wins: the pointer
// makes no difference to it.
TEST(ThemeSwitchStyles, ColourTable)
{
    struct Case
    {
        bool PointerOver;
        bool Disabled;
        const char *Key;
    };
    for (const Case c :
         {Case{false, false, "SystemChromeGrayColor"}, Case{true, false, "TextFillColorPrimary"},
          Case{false, true, "ControlFillColorDisabled"},
          Case{true, true, "ControlFillColorDisabled"}}) {
        EXPECT_EQ(ThemeSwitchStyles::Resolve({c.PointerOver, c.Disabled}),
                  QString::fromLatin1(c.Key));
    }
}

TEST(ThemeSwitchStyles, TheMoonIsACircleAndTheSunHasSixteenRays)
{
    // The box is about 92.16 wide and 92.14 high, which together with a single figure fits a
    // circle.
    const QRectF moon = ThemeSwitchStyles::MoonGeometry().boundingRect();
    EXPECT_EQ(Figures(ThemeSwitchStyles::MoonGeometry()), 1);
    EXPECT_NEAR(moon.left(), 35.84, 0.1);
    EXPECT_NEAR(moon.right(), 128.0, 0.1);
    EXPECT_NEAR(moon.top(), 35.85, 0.1);
    EXPECT_NEAR(moon.bottom(), 127.99, 0.1);

    const QPainterPath &sun = ThemeSwitchStyles::SunGeometry();
    // Seventeen figures are the disc and its 16 rays, each a closed shape of its own.
    EXPECT_EQ(Figures(sun), 17);
    const QRectF bounds = sun.boundingRect();
    EXPECT_NEAR(bounds.left(), 3.13, 0.5);
    EXPECT_NEAR(bounds.right(), 160.71, 0.5);
    EXPECT_NEAR(bounds.top(), 3.10, 0.5);
    EXPECT_NEAR(bounds.bottom(), 160.75, 0.5);
    // Between the rays, next to the circle, lies nothing; on a ray there is the sun.
    EXPECT_TRUE(sun.contains(QPointF(81.85 + 70, 81.72)));
    // Sixteen rays stand pi/8 apart, so pi/16 from the ray at angle 0 is the middle of a gap. At
    // radius 70 that is about (150.5, 95.4), as far from the centre as the point on the ray
    // checked before.
    EXPECT_FALSE(
        sun.contains(QPointF(81.85 + 70 * std::cos(M_PI / 16), 81.72 + 70 * std::sin(M_PI / 16))));
}

TEST(ThemeSwitch, ATrackOfThirtySixByTwentyThreeWithTheClassAndNoText)
{
    UseApplicationLook();
    // With instant changes a grab right after setChecked() shows the finished shape and not a
    // stage of a transition.
    Qv::Platform::Widgets::Animations::SetInstant(true);
    ThemeSwitch toggle;
    toggle.show();
    EXPECT_TRUE(Qv::Platform::Widgets::StyleClasses::Has(&toggle, QStringLiteral("themeSwitch")));
    EXPECT_EQ(toggle.TrackRect().size(), QSizeF(36, 23));
    EXPECT_TRUE(toggle.text().isEmpty());

    // Off shows the moon, a disc 16 px across; on the sun, whose disc is smaller and whose rays
    // leave gaps between them.
    const auto centreRow = [&](bool on) {
        toggle.setChecked(on);
        const QImage image = toggle.grab().toImage();
        const QPointF centre = toggle.TrackRect().center();
        const QColor fill = Qv::Platform::Widgets::ThemeRegistry::Current().Color(
            QStringLiteral("SystemChromeGrayColor"));
        // True when the pixel at this distance from the centre is nearly opaque and its red
        // channel is close to the fill's.
        const auto painted = [&](double distance) {
            // Between two rays of the sun.
            const double angle = M_PI / 16;
            // For distance 6 the offset is about (5.9, 1.2). That lies inside the moon's disc of
            // radius 8, but beyond the sun's smaller disc and between two of its rays.
            const QPoint at(int(centre.x() + distance * std::cos(angle)),
                            int(centre.y() + distance * std::sin(angle)));
            const QColor pixel = image.pixelColor(at);
            return std::abs(pixel.red() - fill.red()) < 30 && pixel.alpha() > 200;
        };
        return std::make_pair(painted(0), painted(6));
    };
    EXPECT_EQ(centreRow(false), std::make_pair(true, true));
    EXPECT_EQ(centreRow(true), std::make_pair(true, false));
    // The switch was left on by the last call, so one click must turn it off.
    toggle.click();
    EXPECT_FALSE(toggle.isChecked());
    // The mode is shared by the whole process, so it must not stay on for tests that follow.
    Qv::Platform::Widgets::Animations::SetInstant(false);
}
