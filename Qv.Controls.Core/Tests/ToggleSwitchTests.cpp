/*
 * Tests the toggle switch in its styled and plain looks: its size, the colours of track and knob
 * in each state, its input, and its transitions. Sample points follow the checked state, because
 * the knob changes sides and would cover a fixed point. Colour checks run in both theme variants
 * with changes made instantly. The transition tests first paint a settled look, then turn instant
 * mode off, change the state, paint, and hold the running animation at a chosen time to compare a
 * mixed colour or position.
 */
#include "StyledWidgetTest.h"

#include <Qv.Controls.Core/ResourceDictionaries/ThemeResourceKeys.h>
#include <Qv.Controls.Core/Styles/VisualTransitions.h>
#include <Qv.Controls.Core/ToggleSwitch.h>
#include <Qv.Platform.Widgets/Animations.h>
#include <Qv.Platform.Widgets/StyleClasses.h>

#include <QEasingCurve>
#include <QSignalSpy>
#include <QTest>
#include <QVariantAnimation>

using namespace Qv::Controls::Core;
using namespace Qv::Controls::Core::Tests;
using Qv::Platform::Widgets::Animations;
using Qv::Platform::Widgets::StyleClasses;
namespace Keys = Qv::Controls::Core::ResourceDictionaries::ThemeKeys;

namespace {

class ToggleSwitchLooks : public StyledWidgetTest
{
protected:
    // Without the style class the switch keeps its plain look, which has colours of its own and is
    // tested separately.
    ToggleSwitch *MakeSwitch(bool styled)
    {
        auto *toggle = new ToggleSwitch;
        if (styled)
            StyleClasses::Add(toggle, QStringLiteral("toggleSwitch"));
        Show(toggle);
        return toggle;
    }

    // Points of the 40 x 20 track inside the 24 high switch: the fill away from the knob and the
    // edges, the flat top edge, and the knob's centre.
    static QPoint FillPoint(const ToggleSwitch *toggle)
    {
        // Lies on the side the knob has left: the knob is centred at x = 30 when on and at x = 10
        // when off.
        return toggle->isChecked() ? QPoint(12, 12) : QPoint(28, 12);
    }
    static QPoint KnobPoint(const ToggleSwitch *toggle)
    {
        // The knob is centred 10 px from its end of the 40 px track. The row is 12 because the
        // track starts at 2 and is 20 high.
        return toggle->isChecked() ? QPoint(30, 12) : QPoint(10, 12);
    }
    // Halfway along the first row of the track, where the edge is straight and the stroke fills
    // whole pixels, so its colour can be compared exactly.
    static constexpr QPoint TopEdge{20, 2};
};

} // namespace

TEST_F(ToggleSwitchLooks, GeometryIsTheTrackBesideItsText)
{
    auto *toggle = MakeSwitch(true);
    // A switch without text is as wide as its track alone; the text and its spacing are added only
    // when there is some.
    EXPECT_EQ(toggle->size(), QSize(40, 24));
    EXPECT_EQ(toggle->TrackRect(), QRectF(0, 2, 40, 20));
    toggle->setText(QStringLiteral("Dark"));
    EXPECT_EQ(toggle->sizeHint().width(),
              40 + ToggleSwitch::TextSpacing + toggle->fontMetrics().horizontalAdvance("Dark"));
}

// The resolved rows of the styled switch: the on and off tracks alike; focus widens the stroke
// over the pointer-over colours; disabled wins over focus.
TEST_F(ToggleSwitchLooks, StyledRowsInBothVariants)
{
    struct Row
    {
        const char *Name;
        bool Hover, Focus, Disabled;
        QString Fill, Stroke, KnobOff, KnobOn;
    };
    // Focus under the pointer is a blend of two rows: the track keeps the resting fill and takes
    // the accent stroke, while the knob has its pointer-over colour. In the disabled row both knob
    // colours are the same.
    const Row rows[] = {
        {"rest", false, false, false, Keys::ControlFillColorDefault,
         Keys::ControlStrokeColorDefault, Keys::ControlStrokeColorDefault,
         Keys::ControlStrokeColorSecondary},
        {"pointer over", true, false, false, Keys::ControlFillColorSecondary,
         Keys::ControlStrokeColorSecondary, Keys::TextFillColorTertiary,
         Keys::TextFillColorSecondary},
        {"focus", false, true, false, Keys::ControlFillColorDefault, Keys::SystemAccentColor,
         Keys::ControlStrokeColorDefault, Keys::ControlStrokeColorSecondary},
        {"focus under the pointer", true, true, false, Keys::ControlFillColorDefault,
         Keys::SystemAccentColor, Keys::TextFillColorTertiary, Keys::TextFillColorSecondary},
        {"disabled with focus", false, true, true, Keys::ControlFillColorDisabled,
         Keys::ControlStrokeColorDisabled, Keys::GlyphDisabledColor, Keys::GlyphDisabledColor},
    };
    for (const Row &row : rows) {
        for (bool checked : {false, true}) {
            SCOPED_TRACE(testing::Message() << row.Name << (checked ? ", on" : ", off"));
            // A new switch for each row and position keeps focus, pointer and disabled state from
            // carrying over.
            auto *toggle = MakeSwitch(true);
            toggle->setChecked(checked);
            if (row.Focus)
                toggle->setFocus(Qt::TabFocusReason);
            if (row.Hover)
                QTest::mouseMove(toggle, QPoint(20, 12));
            // Disabling comes last, since a disabled widget would not accept the focus set above.
            toggle->setEnabled(!row.Disabled);
            ForEachVariant([&] {
                const QImage image = Render(toggle);
                EXPECT_COLOR_NEAR(image.pixelColor(FillPoint(toggle)), Key(row.Fill));
                EXPECT_COLOR_EXACT(image.pixelColor(TopEdge), Key(row.Stroke));
                // The 1.5 stroke of focus covers the second row of the edge half.
                const QColor second = image.pixelColor(TopEdge + QPoint(0, 1));
                // Disabled brings the stroke back to 1 px, so the second row is then plain fill
                // even where focus was asked for.
                const bool wide = row.Focus && !row.Disabled;
                EXPECT_COLOR_NEAR(second,
                                  wide ? Over(Key(row.Stroke), Key(row.Fill), 0.5) : Key(row.Fill));
                EXPECT_COLOR_NEAR(image.pixelColor(KnobPoint(toggle)),
                                  Key(checked ? row.KnobOn : row.KnobOff));
            });
        }
    }
}

TEST_F(ToggleSwitchLooks, PlainSwitchShowsTheAccentTrackWhenOn)
{
    auto *toggle = MakeSwitch(false);
    ForEachVariant([&] {
        // The previous variant leaves the switch on, so each round has to start by turning it off.
        toggle->setChecked(false);
        QImage image = Render(toggle);
        EXPECT_COLOR_NEAR(image.pixelColor(FillPoint(toggle)), Key(Keys::ControlFillColorDefault));
        EXPECT_COLOR_EXACT(image.pixelColor(TopEdge), Key(Keys::TextFillColorSecondary));
        toggle->setChecked(true);
        image = Render(toggle);
        EXPECT_COLOR_NEAR(image.pixelColor(FillPoint(toggle)), Key(Keys::SystemAccentColor));
        EXPECT_COLOR_NEAR(image.pixelColor(KnobPoint(toggle)),
                          Key(Keys::SolidBackgroundFillColorBase));
    });
}

TEST_F(ToggleSwitchLooks, AnyPointOfTheSwitchAndSpaceToggleIt)
{
    auto *toggle = MakeSwitch(true);
    toggle->setText(QStringLiteral("Dark theme"));
    // Fits the switch exactly to track and text, so that a click 3 px from the right edge lands at
    // the far end of the text and not on the track.
    toggle->setFixedSize(toggle->sizeHint());
    QSignalSpy toggled(toggle, &ToggleSwitch::toggled);
    QTest::mouseClick(toggle, Qt::LeftButton, {}, QPoint(toggle->width() - 3, 12));
    EXPECT_TRUE(toggle->isChecked());
    // A click focuses the switch, so its focus look shows after a click too.
    EXPECT_TRUE(toggle->hasFocus());
    QTest::keyClick(toggle, Qt::Key_Space);
    EXPECT_FALSE(toggle->isChecked());
    // One signal for the click and one for the key; a higher count would mean that an input
    // toggled it twice.
    EXPECT_EQ(toggled.count(), 2);
}

TEST_F(ToggleSwitchLooks, KnobSlidesWithACubicEaseOutAndColoursFadeLinearly)
{
    auto *toggle = MakeSwitch(true);
    // Focus is given and painted before animations are turned on, so its wider stroke is settled
    // and the key press starts the only change.
    toggle->setFocus(Qt::TabFocusReason);
    Render(toggle);
    Animations::SetInstant(false);

    QTest::keyClick(toggle, Qt::Key_Space);
    Render(toggle);
    auto *slide = Styles::VisualTransitions::Of(toggle).Running(QStringLiteral("knob"));
    ASSERT_NE(slide, nullptr);
    EXPECT_EQ(slide->duration(), 200);
    // Pausing stops the clock, so the values read below depend on the time set here and not on how
    // fast the test runs.
    slide->pause();
    slide->setCurrentTime(100);
    // Half of the 200 ms is progress 0.5, which the curve turns into 1 - 0.5 * 0.5 * 0.5 = 0.875.
    const double half = QEasingCurve(QEasingCurve::OutCubic).valueForProgress(0.5);
    EXPECT_NEAR(toggle->KnobProgress(), half, 1e-9);
    const QImage image = Render(toggle);
    // The knob travels 20 px from x = 10, so here it stands at 10 + 17.5 = 27.5 and is sampled in
    // column 27. Column 19, 8 px to the left, has to show the track again.
    const double centre = 10 + 20 * half;
    // The knob's colour follows the same eased progress as its position, so it is mixed at 0.875
    // too.
    const QColor knob = Styles::VisualTransitions::Mix(
        Key(Keys::ControlStrokeColorDefault), Key(Keys::ControlStrokeColorSecondary), half);
    EXPECT_COLOR_NEAR(image.pixelColor(int(centre), 12), knob);
    EXPECT_COLOR_NEAR(image.pixelColor(int(centre) - 8, 12), Key(Keys::ControlFillColorDefault));

    // The pointer arriving fades the track (the on track, which now covers the off one) to its
    // hover fill over 150 ms.
    slide->setCurrentTime(200);
    // Focus has to go first: a focused switch keeps the resting fill under the pointer, so there
    // would be no fade of the fill to find.
    toggle->clearFocus();
    Render(toggle);
    QTest::mouseMove(toggle, QPoint(20, 12));
    Render(toggle);
    auto *fade = Styles::VisualTransitions::Of(toggle).Running(QStringLiteral("onFill"));
    ASSERT_NE(fade, nullptr);
    EXPECT_EQ(fade->duration(), 150);
    fade->pause();
    // Half of 150 ms. The fade is linear, so the expected colour is an even mix of the two fills,
    // unlike the knob's 0.875 at its halfway time.
    fade->setCurrentTime(75);
    const QColor mid = Styles::VisualTransitions::Mix(Key(Keys::ControlFillColorDefault),
                                                      Key(Keys::ControlFillColorSecondary), 0.5);
    // Column 6 is at the far end from the knob, which rests at 30 now that the slide has been
    // moved to its end.
    EXPECT_COLOR_NEAR(Render(toggle).pixelColor(6, 12), mid);
}

TEST_F(ToggleSwitchLooks, ThemeSwitchRecoloursAtOnceEvenMidTransition)
{
    auto *toggle = MakeSwitch(true);
    Render(toggle);
    Animations::SetInstant(false);
    QTest::mouseMove(toggle, QPoint(20, 12));
    Render(toggle);
    // The hover fade has to be running, or the switch of variant would not happen in the middle of
    // a transition and the test would prove nothing. The switch is off, so it is the off track
    // that fades.
    ASSERT_NE(Styles::VisualTransitions::Of(toggle).Running(QStringLiteral("offFill")), nullptr);
    Registry().SetVariant(Qv::Platform::Widgets::ThemeVariant::Dark);
    // The first paint after the change must show the full hover fill of the dark variant, neither
    // a light colour nor a mix on the way to it.
    EXPECT_COLOR_NEAR(Render(toggle).pixelColor(FillPoint(toggle)),
                      Key(Keys::ControlFillColorSecondary));
}
