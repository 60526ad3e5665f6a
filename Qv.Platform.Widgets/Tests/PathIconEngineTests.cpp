#include <Qv.Platform.Widgets/PathIconEngine.h>
#include <Qv.Platform.Widgets/ThemeRegistry.h>

#include <QIcon>
#include <QImage>
#include <QPixmap>

#include <gmock/gmock.h>

using namespace Qv::Platform::Widgets;

namespace {

QRgb Centre(const QIcon &icon, QIcon::Mode mode, int size = 16)
{
    const QImage image = icon.pixmap(QSize(size, size), 1.0, mode).toImage();
    return image.pixel(size / 2, size / 2);
}

} // namespace

TEST(PathIconEngine, PaintsThePathInTheThemeColourOfEachMode)
{
    ThemeRegistry registry;
    registry.DefineColor("Glyph", QColor(0x25, 0x63, 0xEB), QColor(0x33, 0x87, 0xC7));
    registry.DefineColor("GlyphOff", QColor(0x9C, 0xA3, 0xAF), QColor(0x4C, 0x5A, 0x7A));
    registry.DefineGeometry("Square", "M0 0 H10 V10 H0 Z");
    const QIcon icon = PathIconEngine::Icon(QStringLiteral("Square"), {"Glyph", "GlyphOff", {}, {}},
                                            0.0, &registry);

    EXPECT_EQ(Centre(icon, QIcon::Normal), 0xFF2563EBu);
    EXPECT_EQ(Centre(icon, QIcon::Disabled), 0xFF9CA3AFu);
    // Modes without a key of their own take the normal colour.
    EXPECT_EQ(Centre(icon, QIcon::Active), 0xFF2563EBu);
    // The same icon follows a variant switch.
    registry.SetVariant(ThemeVariant::Dark);
    EXPECT_EQ(Centre(icon, QIcon::Normal), 0xFF3387C7u);
    EXPECT_EQ(Centre(icon, QIcon::Disabled), 0xFF4C5A7Au);
}

TEST(PathIconEngine, StretchesThePathUniformlyIntoTheBoxLessItsMargin)
{
    ThemeRegistry registry;
    registry.DefineColor("Ink", Qt::black, Qt::white);
    // A bar twice as wide as high, far from the origin: it is centred and keeps its shape.
    const QIcon icon = PathIconEngine::Icon(QPainterPath(), {"Ink", {}, {}, {}}, 0.0, &registry);
    EXPECT_TRUE(icon.isNull());

    QPainterPath bar;
    bar.addRect(100, 100, 20, 10);
    const QImage image
        = PathIconEngine::Icon(bar, {"Ink", {}, {}, {}}, 2.0, &registry).pixmap(32, 32).toImage();
    EXPECT_EQ(qAlpha(image.pixel(16, 16)), 255);
    EXPECT_EQ(qAlpha(image.pixel(3, 16)), 255); // from x 2 to 30
    EXPECT_EQ(qAlpha(image.pixel(1, 16)), 0);
    EXPECT_EQ(qAlpha(image.pixel(16, 10)), 255); // from y 9 to 23
    EXPECT_EQ(qAlpha(image.pixel(16, 7)), 0);
    EXPECT_EQ(qAlpha(image.pixel(16, 25)), 0);
}

TEST(PathIconEngine, MissingGeometryDrawsNothing)
{
    ThemeRegistry registry;
    registry.DefineColor("Ink", Qt::black, Qt::white);
    const QIcon icon
        = PathIconEngine::Icon(QStringLiteral("Nope"), {"Ink", {}, {}, {}}, 0.0, &registry);
    EXPECT_TRUE(icon.isNull());
}
