#include "KitLook.h"
#include "StyledWidgetTest.h"

#include <Qv.Controls.Core/Internal/StatusLamp.h>
#include <Qv.Controls.Core/ProgressIndicator.h>
#include <Qv.Controls.Core/ProgressRing.h>
#include <Qv.Controls.Core/StatusIndicator.h>
#include <Qv.Platform.Widgets/Animations.h>
#include <Qv.Platform.Widgets/StyleClasses.h>
#include <Qv.Platform.Widgets/ThemeRegistry.h>

#include <QGraphicsOpacityEffect>
#include <QLabel>
#include <QTest>
#include <QVBoxLayout>

#include <gmock/gmock.h>

using Qv::Controls::Core::ProgressIndicator;
using Qv::Controls::Core::StatusIndicator;
using Qv::Platform::Widgets::Animations;

namespace {

bool Near(QRgb a, QColor b, int tolerance = 3)
{
    return std::abs(qRed(a) - b.red()) <= tolerance && std::abs(qGreen(a) - b.green()) <= tolerance
           && std::abs(qBlue(a) - b.blue()) <= tolerance;
}

QColor Theme(const char *key)
{
    return Qv::Platform::Widgets::ThemeRegistry::Current().Color(QString::fromLatin1(key));
}

// An indicator filling the window's width, at the top of its column.
ProgressIndicator *AddIndicator(QWidget &window)
{
    auto *layout = new QVBoxLayout(&window);
    layout->setContentsMargins(0, 0, 0, 0);
    auto *indicator = new ProgressIndicator;
    layout->addWidget(indicator);
    return indicator;
}

} // namespace

TEST(ProgressIndicator, HiddenWhileNotRunningButKeepsItsPlace)
{
    UseApplicationLook();
    Animations::SetInstant(true);
    QWidget window;
    auto *indicator = AddIndicator(window);
    static_cast<QVBoxLayout *>(window.layout())->addStretch();
    window.resize(200, 60);
    window.show();
    EXPECT_EQ(indicator->ContentOpacity(), 0.0);
    EXPECT_EQ(indicator->size(), QSize(200, 24));
    EXPECT_EQ(indicator->minimumSizeHint(), QSize(166, 24));
    const QImage hidden = indicator->grab().toImage();
    EXPECT_TRUE(Near(hidden.pixel(10, 12), window.palette().window().color()));

    indicator->SetPercentComplete(50);
    indicator->SetIsRunning(true);
    EXPECT_EQ(indicator->ContentOpacity(), 1.0);
    const QImage shown = indicator->grab().toImage();
    // The filled half, the empty half and the border.
    EXPECT_TRUE(Near(shown.pixel(20, 6), Theme("SystemAccentColorLight2")));
    EXPECT_FALSE(Near(shown.pixel(180, 6), Theme("SystemAccentColorLight2")));
    EXPECT_TRUE(Near(shown.pixel(100, 0), Theme("ControlStrokeColorDefault")));
    Animations::SetInstant(false);
}

// The percentage reads at 4.5:1 or better in both variants, on the fill and beside it: over a
// full bar, an empty one, and where the fill's edge runs through the figures.
TEST(ProgressIndicator, PercentageIsLegibleOnAndBesideTheFill)
{
    using Qv::Controls::Core::Tests::HighestContrast;
    using Qv::Platform::Widgets::ThemeVariant;
    UseApplicationLook();
    Animations::SetInstant(true);
    QWidget window;
    auto *indicator = AddIndicator(window);
    window.resize(200, 24);
    window.show();
    indicator->SetIsRunning(true);
    const QRect text(60, 3, 80, 18);
    for (ThemeVariant variant : {ThemeVariant::Light, ThemeVariant::Dark}) {
        SCOPED_TRACE(qPrintable(Qv::Platform::Widgets::ThemeVariantName(variant)));
        Qv::Platform::Widgets::ThemeRegistry::Current().SetVariant(variant);
        indicator->SetPercentComplete(100);
        QImage image = indicator->grab().toImage();
        const QColor fill = image.pixelColor(10, 12);
        EXPECT_TRUE(Near(fill.rgb(), Theme("SystemAccentColorLight2")));
        EXPECT_GE(HighestContrast(image, text, fill), 4.5);

        indicator->SetPercentComplete(0);
        image = indicator->grab().toImage();
        const QColor ground = image.pixelColor(10, 12);
        EXPECT_GE(HighestContrast(image, text, ground), 4.5);

        // "50%" straddles the fill's edge near the middle of the bar.
        indicator->SetPercentComplete(50);
        image = indicator->grab().toImage();
        const int edge = indicator->width() / 2;
        EXPECT_GE(HighestContrast(image, QRect(edge - 12, 3, 10, 18), fill), 4.5);
        EXPECT_GE(HighestContrast(image, QRect(edge + 2, 3, 10, 18), ground), 4.5);
    }
    Qv::Platform::Widgets::ThemeRegistry::Current().SetVariant(ThemeVariant::Light);
    Animations::SetInstant(false);
}

TEST(ProgressIndicator, FadesOverThreeHundredMilliseconds)
{
    ProgressIndicator indicator;
    indicator.SetIsRunning(true);
    EXPECT_LT(indicator.ContentOpacity(), 0.5);
    EXPECT_TRUE(QTest::qWaitFor([&] { return indicator.ContentOpacity() == 1.0; }, 1000));
}

TEST(ProgressIndicator, PercentBeyondTheRange)
{
    struct Case
    {
        int Percent;
        double Fill;
        const char *Text;
    };
    for (const Case c : {Case{-5, 0.0, "-5"}, Case{0, 0.0, "0"}, Case{42, 0.42, "42"},
                         Case{100, 1.0, "100"}, Case{150, 1.0, "150"}}) {
        SCOPED_TRACE(c.Percent);
        EXPECT_DOUBLE_EQ(ProgressIndicator::FillFraction(c.Percent), c.Fill);
        EXPECT_EQ(ProgressIndicator::PercentText(c.Percent), QString::fromLatin1(c.Text));
    }
}

TEST(StatusIndicator, LampColoursByStatus)
{
    const auto amber = StatusIndicator::PaletteFor(std::nullopt);
    const auto green = StatusIndicator::PaletteFor(true);
    const auto red = StatusIndicator::PaletteFor(false);
    EXPECT_EQ(amber.Filling.front().Color, QColor::fromRgba(0xFFFFA500));
    EXPECT_EQ(green.Filling.front().Color, QColor::fromRgba(0xFF008000));
    EXPECT_EQ(green.Flare[2].Color, QColor::fromRgba(0xFF98FB98));
    EXPECT_EQ(red.Filling[1].Color, QColor::fromRgba(0xFFEA6038));
    EXPECT_EQ(red.Flare.front().Color, QColor::fromRgba(0xEEF0906A));
    EXPECT_FALSE(amber.Bloom);
    EXPECT_FALSE(green.Bloom);
    EXPECT_TRUE(red.Bloom);
    // Halfway from amber to green every colour stands between the two.
    const auto half = StatusIndicator::Blend(amber, green, 0.5);
    EXPECT_EQ(half.Filling.front().Color.red(), (0xFF + 0x00) / 2 + 1);
    EXPECT_EQ(StatusIndicator::Blend(amber, green, 1.0), green);
}

TEST(StatusIndicator, AChangeOfStatusBlendsTheColours)
{
    StatusIndicator indicator;
    auto *lamp = static_cast<Qv::Controls::Core::Internal::StatusLamp *>(indicator.Lamp());
    const auto amber = StatusIndicator::PaletteFor(std::nullopt);
    const auto green = StatusIndicator::PaletteFor(true);
    EXPECT_EQ(lamp->CurrentPalette(), amber);
    indicator.SetStatus(true);
    // The change starts from amber and arrives at green.
    EXPECT_EQ(lamp->CurrentPalette().Filling, amber.Filling);
    EXPECT_TRUE(QTest::qWaitFor([&] { return lamp->CurrentPalette() == green; }, 2000));
    // Red shows its glow at once.
    indicator.SetStatus(false);
    EXPECT_TRUE(lamp->CurrentPalette().Bloom);
}

TEST(StatusIndicator, TheLampIsPaintedInItsStateColours)
{
    Animations::SetInstant(true);
    StatusIndicator indicator;
    indicator.resize(120, 18);
    indicator.show();
    auto lowerMiddle = [&] {
        const QImage image = indicator.Lamp()->grab().toImage();
        return QColor(image.pixel(image.width() / 2, image.height() - 5));
    };
    const QColor amber = lowerMiddle();
    indicator.SetStatus(true);
    const QColor green = lowerMiddle();
    indicator.SetStatus(false);
    const QColor red = lowerMiddle();
    EXPECT_GT(amber.red(), amber.blue() + 100);
    EXPECT_GT(green.green(), green.red() + 40);
    EXPECT_GT(red.red(), red.green());
    Animations::SetInstant(false);
}

TEST(StatusIndicator, ClicksChangeNothingAndVisibleHidesBothParts)
{
    StatusIndicator indicator;
    indicator.SetText(QStringLiteral("Changes are saved"));
    indicator.SetStatus(false);
    indicator.show();
    QTest::mouseClick(&indicator, Qt::LeftButton);
    QTest::mouseClick(indicator.Lamp(), Qt::LeftButton);
    EXPECT_EQ(indicator.Status(), std::optional<bool>(false));
    EXPECT_EQ(indicator.Lamp()->objectName(), QStringLiteral("StatusCheckBox"));
    EXPECT_EQ(indicator.Lamp()->size(), QSize(18, 18));
    indicator.SetSize(15);
    EXPECT_EQ(indicator.Lamp()->size(), QSize(15, 15));
    indicator.SetVisible(false);
    EXPECT_FALSE(indicator.Lamp()->isVisible());
    EXPECT_FALSE(indicator.Label()->isVisible());
}

TEST(StatusIndicator, OnlyTheFadingClassAnimatesOpacity)
{
    StatusIndicator plain;
    plain.SetIndicatorOpacity(0.25);
    auto *effect = qobject_cast<QGraphicsOpacityEffect *>(plain.graphicsEffect());
    ASSERT_TRUE(effect);
    EXPECT_DOUBLE_EQ(effect->opacity(), 0.25);

    StatusIndicator fading;
    Qv::Platform::Widgets::StyleClasses::Add(&fading, QStringLiteral("fadingStatusIndicator"));
    fading.SetIndicatorOpacity(0.25);
    EXPECT_EQ(fading.graphicsEffect(), nullptr);
    EXPECT_TRUE(QTest::qWaitFor(
        [&] {
            auto *e = qobject_cast<QGraphicsOpacityEffect *>(fading.graphicsEffect());
            return e && e->opacity() == 0.25;
        },
        1000));
}

namespace {

// How many pixels of the ring's colour the widget shows now.
int RingPixels(QWidget &ring, const QColor &color)
{
    QImage image(ring.size(), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    ring.render(&image, {}, {}, QWidget::DrawChildren);
    int count = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (qAlpha(image.pixel(x, y)) > 200 && Near(image.pixel(x, y), color, 40))
                ++count;
    return count;
}

} // namespace

// Inactive, the ring draws nothing and stands still; active and shown, its arc turns; hidden, it
// stops turning.
TEST(ProgressRing, TurnsOnlyWhileActiveAndShown)
{
    Animations::SetInstant(true);
    Qv::Controls::Core::ProgressRing ring;
    const QColor green(0xFF008000);
    ring.SetColor(green);
    ring.resize(16, 16);
    ring.show();
    EXPECT_FALSE(ring.IsTurning());
    EXPECT_EQ(RingPixels(ring, green), 0);

    ring.SetIsActive(true);
    EXPECT_TRUE(ring.IsTurning());
    EXPECT_GT(RingPixels(ring, green), 0);
    const double start = ring.Angle();
    EXPECT_TRUE(QTest::qWaitFor([&] { return std::abs(ring.Angle() - start) > 10; }, 2000));

    ring.hide();
    EXPECT_FALSE(ring.IsTurning());
    ring.show();
    EXPECT_TRUE(ring.IsTurning());
    ring.SetIsActive(false);
    EXPECT_FALSE(ring.IsTurning());
    EXPECT_EQ(RingPixels(ring, green), 0);
    Animations::SetInstant(false);
}
