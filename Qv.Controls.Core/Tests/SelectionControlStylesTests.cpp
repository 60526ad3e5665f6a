/*
 * Shows check boxes and combo boxes under the installed root style set and compares chosen pixels
 * with theme keys resolved in the current variant. Each table row pairs a widget state with the
 * fill and stroke keys expected for it: Enter brings the state about, Render grabs the widget, and
 * the checks run inside ForEachVariant so that image and keys belong to the same variant. Show has
 * to come before Enter, because focus needs an active window and the pointer needs a shown widget.
 * Other tests cover sizes, the key chosen for the tick and the lengths of the transitions.
 */
#include "StyledWidgetTest.h"

#include <Qv.Controls.Core/ResourceDictionaries/ThemeResourceKeys.h>
#include <Qv.Controls.Core/Styles/CheckBoxStyles.h>
#include <Qv.Controls.Core/Styles/VisualTransitions.h>
#include <Qv.Platform.Widgets/Animations.h>
#include <Qv.Platform.Widgets/StyleClasses.h>

#include <QCheckBox>
#include <QComboBox>
#include <QListView>
#include <QPainter>
#include <QStyleOptionComboBox>
#include <QTest>
#include <QVariantAnimation>

using namespace Qv::Controls::Core::Styles;
using namespace Qv::Controls::Core::Tests;
using Qv::Platform::Widgets::Animations;
using Qv::Platform::Widgets::StyleClasses;
namespace Keys = Qv::Controls::Core::ResourceDictionaries::ThemeKeys;

namespace {

// Fill and Stroke hold theme keys rather than colours, so one row serves both variants and is
// resolved only when a pixel is checked. Wide marks the 1.5 px line, which covers the second pixel
// row by half.
struct FrameRow
{
    const char *Name;
    bool Hover, Focus, Disabled;
    QString Fill, Stroke;
    bool Wide;
};

class SelectionLooks : public StyledWidgetTest
{
protected:
    // The pointer position is in the widget's own coordinates. Disabling comes last because a
    // disabled widget takes no focus: a row with both flags has to gain focus first and then be
    // disabled, or it would test the disabled state alone.
    static void Enter(QWidget *widget, const FrameRow &row, QPoint pointer)
    {
        if (row.Focus)
            widget->setFocus(Qt::TabFocusReason);
        if (row.Hover)
            QTest::mouseMove(widget, pointer);
        widget->setEnabled(!row.Disabled);
    }

    // The extent of the tick's ink across the box (columns with ink over the fill), away from
    // the box's edges (a 1.5 px line reaches into the second column).
    static int InkWidth(const QImage &image, const QColor &fill)
    {
        // Only columns 3 to 16 and rows 5 to 18 are scanned, which stays clear of the border both
        // for a box that starts at row 2 (the check box) and for one at row 0 (the list
        // indicator). Gaps between inked columns count: first 5 and last 14 give 14 - 5 + 1 = 10.
        // No ink gives 0.
        int first = -1, last = -1;
        for (int x = 3; x < 17; ++x)
            for (int y = 5; y < 19; ++y) {
                // The three channel differences are added up, so a pixel 12 off in red, green and
                // blue (36) is ink, while one 10 off in each (30) still counts as fill.
                const QColor c = image.pixelColor(x, y);
                if (std::abs(c.red() - fill.red()) + std::abs(c.green() - fill.green())
                        + std::abs(c.blue() - fill.blue())
                    > 30) {
                    if (first < 0)
                        first = x;
                    last = x;
                    // One inked pixel is enough for a column, and the scan goes on with the next
                    // one.
                    break;
                }
            }
        return first < 0 ? 0 : last - first + 1;
    }
};

} // namespace

// The box's rows, checked or not, in both variants: a checked box keeps the resting fill; focus
// puts the accent 1.5 px line over the pointer-over fill's place; disabled wins over focus.
TEST_F(SelectionLooks, CheckBoxRowsInBothVariants)
{
    // The last two rows set two states at once, so they show which one wins and not just how each
    // looks alone.
    const FrameRow rows[] = {
        {"rest", false, false, false, Keys::ControlFillColorDefault,
         Keys::ControlStrokeColorDefault, false},
        {"pointer over", true, false, false, Keys::ControlFillColorSecondary,
         Keys::ControlStrokeColorSecondary, false},
        {"focus under the pointer", true, true, false, Keys::ControlFillColorDefault,
         Keys::SystemAccentColor, true},
        {"disabled with focus", false, true, true, Keys::ControlFillColorDisabled,
         Keys::ControlStrokeColorDisabled, false},
    };
    for (const FrameRow &row : rows) {
        for (bool checked : {false, true}) {
            SCOPED_TRACE(testing::Message() << row.Name << (checked ? ", checked" : ""));
            // Show puts the box into m_Window's layout, which makes that window its owner. The
            // next Show or TearDown deletes both, so the test never deletes the box itself.
            auto *box = new QCheckBox(QStringLiteral("Sun"));
            box->setChecked(checked);
            Show(box);
            Enter(box, row, QPoint(10, 12));
            ForEachVariant([&] {
                const QImage image = Render(box);
                // This point lies clear of the tick: it has to show the plain fill whether the box
                // is checked or not.
                EXPECT_COLOR_NEAR(image.pixelColor(4, 6), Key(row.Fill));
                EXPECT_COLOR_EXACT(image.pixelColor(10, 2), Key(row.Stroke));
                // Pixel row 2 is the full line. A 1.5 px line also covers half of row 3, so an
                // opaque stroke channel of 200 over a fill of 100 leaves 200 * 0.5 + 100 * 0.5 =
                // 150 there; a 1 px line leaves the fill untouched.
                EXPECT_COLOR_NEAR(image.pixelColor(10, 3),
                                  row.Wide ? Over(Key(row.Stroke), Key(row.Fill), 0.5)
                                           : Key(row.Fill));
                // Comparing with checked tests both ways: a tick has to be there when checked and
                // no ink at all when not.
                EXPECT_EQ(InkWidth(image, Key(row.Fill)) > 0, checked);
            });
        }
    }
}

// A row's check box in a list takes the check box's colours for the row's state, so an unticked
// box stands out in either variant and a row under the pointer keeps its tick.
TEST_F(SelectionLooks, ListRowCheckBoxesTakeTheCheckBoxColours)
{
    const FrameRow rows[] = {
        {"rest", false, false, false, Keys::ControlFillColorDefault,
         Keys::ControlStrokeColorDefault, false},
        {"pointer over", true, false, false, Keys::ControlFillColorSecondary,
         Keys::ControlStrokeColorSecondary, false},
        {"disabled", false, false, true, Keys::ControlFillColorDisabled,
         Keys::ControlStrokeColorDisabled, false},
    };
    auto *list = new QListView;
    // The list is shown but never grabbed. It lends its style and palette to the option, and the
    // indicator is painted into an image of its own.
    Show(list);
    for (const FrameRow &row : rows) {
        for (bool checked : {false, true}) {
            SCOPED_TRACE(testing::Message() << row.Name << (checked ? ", checked" : ""));
            ForEachVariant([&] {
                QStyleOptionViewItem option;
                option.initFrom(list);
                option.rect = QRect(0, 0, 20, 20);
                // This replaces the flags that initFrom read from the list, so focus or hover of
                // the real widget can't leak into the row's state.
                option.state
                    = QStyle::State_Item | (checked ? QStyle::State_On : QStyle::State_Off);
                option.state.setFlag(QStyle::State_Enabled, !row.Disabled);
                option.state.setFlag(QStyle::State_MouseOver, row.Hover);
                QImage image(20, 20, QImage::Format_ARGB32_Premultiplied);
                // A new QImage has undefined pixels, and the theme's colours may be translucent,
                // so the image needs a known ground before painting.
                image.fill(Key(Keys::SolidBackgroundFillColorBase));
                {
                    // The inner block ends the painter before the image is read.
                    QPainter painter(&image);
                    list->style()->drawPrimitive(QStyle::PE_IndicatorItemViewItemCheck, &option,
                                                 &painter, list);
                }
                const QColor base = Key(Keys::SolidBackgroundFillColorBase);
                EXPECT_COLOR_NEAR(image.pixelColor(10, 0), Over(Key(row.Stroke), base));
                // The image holds the fill already blended with the ground, so the expected colour
                // is blended the same way, and InkWidth has to compare with that blend and not
                // with the bare key.
                const QColor fill = Over(Key(row.Fill), base);
                EXPECT_COLOR_NEAR(image.pixelColor(4, 4), fill);
                EXPECT_EQ(InkWidth(image, fill) > 0, checked);
            });
        }
    }
}

// Compares key names, so it needs neither a widget nor a variant. Focus changes nothing by itself
// or together with the pointer, while disabled outranks the pointer: both flags set give
// ControlStrokeColorSecondary and not the pointer-over key.
TEST(CheckBoxStyles, GlyphColourFollowsPointerAndDisabledButNotFocus)
{
    using State = CheckBoxStyles::State;
    EXPECT_EQ(CheckBoxStyles::GlyphColor({}), Keys::TextFillColorTertiary);
    EXPECT_EQ(CheckBoxStyles::GlyphColor(State{.Focus = true}), Keys::TextFillColorTertiary);
    EXPECT_EQ(CheckBoxStyles::GlyphColor(State{.PointerOver = true, .Focus = true}),
              Keys::TextFillColorSecondary);
    EXPECT_EQ(CheckBoxStyles::GlyphColor(State{.PointerOver = true, .Disabled = true}),
              Keys::ControlStrokeColorSecondary);
}

// The tick's width may be off by one, so 9 to 11 inked columns pass: antialiasing can push a faint
// column over or under InkWidth's threshold.
TEST_F(SelectionLooks, CheckBoxGeometry)
{
    auto *box = new QCheckBox(QStringLiteral("Moon"));
    box->setChecked(true);
    Show(box);
    EXPECT_GE(box->height(), 24);
    EXPECT_EQ(box->style()->pixelMetric(QStyle::PM_IndicatorWidth, nullptr, box), 20);
    EXPECT_EQ(box->style()->pixelMetric(QStyle::PM_CheckBoxLabelSpacing, nullptr, box), 8);
    // The tick is drawn 10 wide.
    EXPECT_NEAR(InkWidth(Render(box), Key(Keys::ControlFillColorDefault)), 10, 1);
    // The text stays primary when disabled.
    box->setEnabled(false);
    EXPECT_COLOR_EXACT(box->palette().color(QPalette::Disabled, QPalette::WindowText),
                       Key(Keys::TextFillColorPrimary));
}

TEST_F(SelectionLooks, CheckBoxBoxEasesOver150AndTheTickFadesOver100Milliseconds)
{
    auto *box = new QCheckBox(QStringLiteral("Mars"));
    Show(box);
    // Drawn while animations are still instant, this first render settles the resting look, from
    // which the change below sets out.
    Render(box);
    // SetUp made animations instant; they have to run for real from here on, or no transition
    // would be found running. TearDown sets the same value again.
    Animations::SetInstant(false);
    QTest::mouseMove(box, QPoint(10, 12));
    box->setChecked(true);
    // The hovered and checked state is painted here, before the transitions are looked up.
    Render(box);
    VisualTransitions &t = VisualTransitions::Of(box);
    ASSERT_NE(t.Running(QStringLiteral("frameFill")), nullptr);
    EXPECT_EQ(t.Running(QStringLiteral("frameFill"))->duration(), 150);
    ASSERT_NE(t.Running(QStringLiteral("glyph")), nullptr);
    EXPECT_EQ(t.Running(QStringLiteral("glyph"))->duration(), 150);
    auto *fade = t.Running(QStringLiteral("glyphOpacity"));
    ASSERT_NE(fade, nullptr);
    EXPECT_EQ(fade->duration(), 100);
    // Paused, the fade stays where the test puts it, however slow the machine is. At 50 of its 100
    // ms the opacity has to be 0.5.
    fade->pause();
    fade->setCurrentTime(50);
    EXPECT_NEAR(fade->currentValue().toDouble(), 0.5, 1e-6);
}

namespace {

class ComboLooks : public SelectionLooks
{
protected:
    // Each call goes through Show, which deletes the previous window and its combo box, so a
    // pointer from an earlier call must not be used afterwards. The class is added before showing,
    // so the combo box is already styled when it first appears.
    QComboBox *MakeCombo(bool styled)
    {
        auto *combo = new QComboBox;
        combo->addItems({QStringLiteral("Geocentric"), QStringLiteral("Heliocentric")});
        if (styled)
            StyleClasses::Add(combo, QStringLiteral("regularComboBox"));
        Show(combo);
        // A fixed width keeps the columns the tests use, 80 for the pointer and 100 for the
        // pixels, inside the box whatever the font makes of the size hint.
        combo->setFixedWidth(160);
        return combo;
    }
};

} // namespace

TEST_F(ComboLooks, FrameRowsInBothVariants)
{
    // Unlike the check box, a focused combo box under the pointer keeps the pointer-over fill;
    // only its line changes to the accent.
    const FrameRow rows[] = {
        {"rest", false, false, false, Keys::ControlFillColorDefault,
         Keys::ControlStrokeColorDefault, false},
        {"pointer over", true, false, false, Keys::ControlFillColorSecondary,
         Keys::ControlStrokeColorSecondary, false},
        {"focus under the pointer", true, true, false, Keys::ControlFillColorSecondary,
         Keys::SystemAccentColor, true},
        {"disabled with focus", false, true, true, Keys::ControlFillColorDisabled,
         Keys::ControlStrokeColorDisabled, false},
    };
    for (const FrameRow &row : rows) {
        SCOPED_TRACE(row.Name);
        QComboBox *combo = MakeCombo(true);
        Enter(combo, row, QPoint(80, 12));
        ForEachVariant([&] {
            const QImage image = Render(combo);
            // The pixel rows below assume a 24 px box whose line starts at row 0. A failed ASSERT
            // leaves only the lambda, so the other variant is still checked.
            ASSERT_EQ(image.height(), 24);
            EXPECT_COLOR_NEAR(image.pixelColor(100, 4), Key(row.Fill));
            EXPECT_COLOR_EXACT(image.pixelColor(100, 0), Key(row.Stroke));
            EXPECT_COLOR_NEAR(image.pixelColor(100, 1),
                              row.Wide ? Over(Key(row.Stroke), Key(row.Fill), 0.5) : Key(row.Fill));
        });
    }
}

// The text sits on the bottom padding (4 px above the 1 px line), 8 px in from the left.
TEST_F(ComboLooks, ContentSitsAtTheBottomOfTheBox)
{
    QComboBox *combo = MakeCombo(true);
    QStyleOptionComboBox option;
    option.initFrom(combo);
    const QRect edit = combo->style()->subControlRect(QStyle::CC_ComboBox, &option,
                                                      QStyle::SC_ComboBoxEditField, combo);
    EXPECT_EQ(edit.left(), 8);
    EXPECT_EQ(edit.top(), 3);
    // QRect::bottom() is the last row inside the rectangle, hence the final - 1. The field ends at
    // row 18, the padding takes rows 19 to 22 and the line row 23.
    EXPECT_EQ(edit.bottom(), 24 - 1 - 4 - 1);

    // A combo box without the class must not take the regular fill. This call also deletes the
    // combo box measured above.
    QComboBox *plain = MakeCombo(false);
    EXPECT_NE(Render(plain).pixelColor(100, 4), Key(Keys::ControlFillColorDefault));
}
