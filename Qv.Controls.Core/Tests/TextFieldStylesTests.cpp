/*
 * Each test builds a widget, gives it style classes, shows it, puts it in a state, then reads
 * pixels of a rendered image, or its font, palette and sizes, and compares them with theme colours
 * looked up by key. Checks that depend on colour mostly run once per theme variant, so keys are
 * resolved inside the loop and not before it. The tab tests build on the text field fixture to
 * share its pixel measure. Tests of transitions paint a first look while animations are instant,
 * turn instant mode off, change the state, paint again and only then ask for the running
 * transition by name.
 */
#include "StyledWidgetTest.h"

#include <Qv.Controls.Core/MaskedDatePicker.h>
#include <Qv.Controls.Core/ResourceDictionaries/ThemeResourceKeys.h>
#include <Qv.Controls.Core/Styles/TabControlStyles.h>
#include <Qv.Controls.Core/Styles/VisualTransitions.h>
#include <Qv.Platform.Widgets/Animations.h>
#include <Qv.Platform.Widgets/StyleClasses.h>

#include <QLabel>
#include <QLineEdit>
#include <QStyleOptionTab>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QVBoxLayout>
#include <QVariantAnimation>

using namespace Qv::Controls::Core::Styles;
using namespace Qv::Controls::Core::Tests;
using Qv::Platform::Widgets::Animations;
using Qv::Platform::Widgets::StyleClasses;
namespace Keys = Qv::Controls::Core::ResourceDictionaries::ThemeKeys;

namespace {

// Holds what the text field and tab tests share: a way to make a styled field, and a measure of
// how much a pixel stands out.
class TextFieldLooks : public StyledWidgetTest
{
protected:
    // The class is added before the field is shown, so the first look is already the styled one.
    // The sample points in the tests count on the 120 by 24 size: (60, 12) is the middle, and row
    // 0 is the top line.
    QLineEdit *MakeField(const QString &styleClass)
    {
        auto *edit = new QLineEdit;
        StyleClasses::Add(edit, styleClass);
        Show(edit, QSize(120, 24));
        return edit;
    }

    // How far from the background a pixel is: text and lines have ink, the fill none.
    static int Ink(const QColor &pixel, const QColor &ground)
    {
        // The sum runs from 0 for equal colours to 765 for black on white; alpha is ignored. A
        // pixel of (225, 225, 225) on white gives 30 + 30 + 30 = 90.
        return std::abs(pixel.red() - ground.red()) + std::abs(pixel.green() - ground.green())
               + std::abs(pixel.blue() - ground.blue());
    }
};

} // namespace

// The frame's rows for both kinds, painted in both variants: fill inside, the 1 px line exact,
// the accent 1.5 px line of a focused regular box (half into the second row), and the disabled
// frame 1 px even with focus.
TEST_F(TextFieldLooks, FrameRowsInBothVariants)
{
    struct Row
    {
        const char *Name;
        const char *StyleClass;
        bool Hover, Focus, Disabled;
        QString Fill, Stroke;
        // True where the stroke is 1.5 px, so that the second pixel row is half stroke and half
        // fill.
        bool Wide;
    };
    // The last two rows combine states on purpose: disabled has to win over focus, and a read-only
    // box has to keep its resting colours under both focus and pointer.
    const Row rows[] = {
        {"regular at rest", "regularTextBox", false, false, false, Keys::ControlFillColorDefault,
         Keys::ControlStrokeColorDefault, false},
        {"regular hovered", "regularTextBox", true, false, false, Keys::ControlFillColorSecondary,
         Keys::ControlStrokeColorSecondary, false},
        {"regular focused under the pointer", "regularTextBox", true, true, false,
         Keys::ControlFillColorSecondary, Keys::SystemAccentColor, true},
        {"regular disabled and focused", "regularTextBox", false, true, true,
         Keys::ControlFillColorDisabled, Keys::ControlStrokeColorDisabled, false},
        {"read-only focused under the pointer", "readOnlyTextBox", true, true, false,
         Keys::ControlFillColorDefault, Keys::ControlStrokeColorDefault, false},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.Name);
        auto *edit = MakeField(QString::fromLatin1(row.StyleClass));
        // Focus has to come before disabling, because Qt gives no focus to a disabled widget.
        if (row.Focus)
            edit->setFocus(Qt::TabFocusReason);
        if (row.Hover)
            QTest::mouseMove(edit, QPoint(60, 12));
        edit->setEnabled(!row.Disabled);
        ForEachVariant([&] {
            // Column 100 is clear of the rounded ends and of the caret, and the field is empty, so
            // rows 0, 1 and 6 show nothing but line, line or fill, and fill.
            const QImage image = Render(edit);
            EXPECT_COLOR_NEAR(image.pixelColor(100, 6), Key(row.Fill));
            EXPECT_COLOR_EXACT(image.pixelColor(100, 0), Key(row.Stroke));
            EXPECT_COLOR_NEAR(image.pixelColor(100, 1),
                              row.Wide ? Over(Key(row.Stroke), Key(row.Fill), 0.5) : Key(row.Fill));
        });
    }
}

// The two kinds are told apart by whether a transition is running right after a state change: none
// for the read-only box, one of 100 ms for the regular box.
TEST_F(TextFieldLooks, ReadOnlyBoxChangesAtOnceAndRegularEasesOverAHundredMilliseconds)
{
    auto *readOnly = MakeField(QStringLiteral("readOnlyTextBox"));
    EXPECT_TRUE(readOnly->isReadOnly());
    // Paints the enabled look first, so that disabling is a change from something already shown.
    Render(readOnly);
    Animations::SetInstant(false);
    readOnly->setEnabled(false);
    Render(readOnly);
    // A null result means no transition of that name is under way, so the new fill was taken in
    // one step.
    EXPECT_EQ(VisualTransitions::Of(readOnly).Running(QStringLiteral("frameFill")), nullptr);

    // Instant mode comes back while the second field is made and first painted. Otherwise its
    // first look could itself be in transition when the focus change is examined.
    Animations::SetInstant(true);
    auto *regular = MakeField(QStringLiteral("regularTextBox"));
    Render(regular);
    Animations::SetInstant(false);
    regular->setFocus(Qt::TabFocusReason);
    Render(regular);
    // Focus widens the line from 1 to 1.5 px, so the width is a value sure to change here. The
    // null check after it has to be fatal, as the pointer is used next.
    auto *fade = VisualTransitions::Of(regular).Running(QStringLiteral("frameWidth"));
    ASSERT_NE(fade, nullptr);
    EXPECT_EQ(fade->duration(), 100);
}

// 24 high, and the text starts 8 px in (1 px line and 7 px padding).
TEST_F(TextFieldLooks, TextSitsInsideThePadding)
{
    auto *edit = MakeField(QStringLiteral("regularTextBox"));
    edit->setText(QStringLiteral("IIII"));
    // Equal minimum and maximum heights show that the style fixes the height, whatever size a
    // layout offers.
    EXPECT_EQ(edit->minimumHeight(), 24);
    EXPECT_EQ(edit->maximumHeight(), 24);
    const QImage image = Render(edit);
    const QColor fill = Key(Keys::ControlFillColorDefault);
    // Stays -1 when no text is found, which then fails the comparison with 8 below.
    int first = -1;
    // Walks the columns from the left and stops at the first with a clearly inked pixel. Starting
    // at column 2 and keeping to rows 3 to 20 leaves out the frame, which would count as ink. The
    // threshold of 90 passes over faint antialiased edges.
    for (int x = 2; x < 40 && first < 0; ++x)
        for (int y = 3; y < 21; ++y)
            if (Ink(image.pixelColor(x, y), fill) > 90) {
                first = x;
                break;
            }
    // One pixel of play, so 7 to 9 pass, leaves room for the blank space a font puts beside its
    // first letter.
    EXPECT_NEAR(first, 8, 1);
}

// Selected text reads at 4.5:1 or better on the light accent in both variants, in a text box and
// in a picker's box alike (entering either by Tab selects its whole text).
TEST_F(TextFieldLooks, SelectedTextIsLegible)
{
    // Both boxes sit in one window, so moving the focus to the second takes it from the first.
    auto *column = new QWidget;
    auto *layout = new QVBoxLayout(column);
    auto *box = new QLineEdit(QStringLiteral("IIII 1111"));
    StyleClasses::Add(box, QStringLiteral("regularTextBox"));
    auto *picker = new Qv::Controls::Core::MaskedDatePicker;
    picker->SetDateTime(Qv::Platform::DateTime(2024, 11, 17));
    layout->addWidget(box);
    layout->addWidget(picker);
    Show(column, QSize(160, 60));
    for (QLineEdit *edit : {box, static_cast<QLineEdit *>(picker->TextBox())}) {
        SCOPED_TRACE(edit->objectName().toStdString());
        // Focus given without a reason does not select the text as Tab does, so the selection is
        // made by hand.
        edit->setFocus();
        edit->selectAll();
        ForEachVariant([&] {
            const QImage image = Render(edit);
            const QColor ground = Key(Keys::SystemAccentColorLight2);
            // Grows into the bounding box of the pixels that match the accent exactly. Uniting
            // with the empty rectangle gives the other operand, so the first match starts the box.
            // Letters lie inside it though their own pixels do not match.
            QRect selection;
            for (int y = 0; y < image.height(); ++y)
                for (int x = 0; x < image.width(); ++x)
                    if (ColorNear(image.pixelColor(x, y), ground, 0))
                        selection |= QRect(x, y, 1, 1);
            // Guards the next check: without a real selection there would be no text area to
            // measure. A failure leaves only this lambda.
            ASSERT_GT(selection.width(), 20);
            // The highest contrast is taken because the blended edges of letters are always weaker
            // than their cores.
            EXPECT_GE(HighestContrast(image, selection, ground), 4.5);
        });
    }
}

// Reads the font and palette the style has set on the label instead of painted pixels, so the
// comparison can be exact.
TEST_F(TextFieldLooks, LabelSizesAndColours)
{
    struct Row
    {
        const char *Name;
        QStringList Classes;
        bool Enabled;
        int PixelSize;
        QString Color;
    };
    // The last row shows how two classes combine: the size is that of titleLabel, 13 and not 11,
    // while the colour is the one regularLabel has alone, with its "@0.95" suffix.
    const Row rows[] = {
        {"field label",
         {QStringLiteral("regularLabel")},
         true,
         11,
         Keys::TextFillColorPrimary + QStringLiteral("@0.95")},
        {"title label", {QStringLiteral("titleLabel")}, true, 13, Keys::TextFillColorPrimary},
        {"disabled title label",
         {QStringLiteral("titleLabel")},
         false,
         13,
         Keys::TextFillColorDisabled},
        {"both classes take the title's size",
         {QStringLiteral("regularLabel"), QStringLiteral("titleLabel")},
         true,
         13,
         Keys::TextFillColorPrimary + QStringLiteral("@0.95")},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.Name);
        auto *label = new QLabel(QStringLiteral("Start date"));
        StyleClasses::Set(label, row.Classes);
        Show(label);
        // Disabling follows showing, so the style has to react to the change and not just read the
        // state once.
        label->setEnabled(row.Enabled);
        ForEachVariant([&] {
            EXPECT_EQ(label->font().pixelSize(), row.PixelSize);
            EXPECT_COLOR_EXACT(label->palette().color(QPalette::WindowText), Key(row.Color));
        });
        // The margins are the same for every row and do not depend on the variant, so one check
        // after the loop is enough.
        EXPECT_EQ(label->contentsMargins(), QMargins(2, 2, 2, 3));
    }
}

namespace {

// Derives from the text field fixture for the sake of its ink measure, and adds a three-tab
// control and a measure of header text.
class TabLooks : public TextFieldLooks
{
protected:
    // The control class goes on the tab widget and the item classes on its tab bar, which is a
    // widget of its own. Qt selects the first page added, so tab 0 is current until a test changes
    // it.
    QTabWidget *MakeTabs(const QStringList &itemClasses)
    {
        auto *tabs = new QTabWidget;
        StyleClasses::Add(tabs, TabControlStyles::ControlClass);
        StyleClasses::Set(tabs->tabBar(), itemClasses);
        tabs->addTab(new QWidget, QStringLiteral("Aspects"));
        tabs->addTab(new QWidget, QStringLiteral("Positions"));
        tabs->addTab(new QWidget, QStringLiteral("Lines"));
        Show(tabs, QSize(300, 120));
        return tabs;
    }

    // The strongest ink in a tab's text band, and the total ink there.
    static std::pair<QColor, long> TextInk(const QImage &image, const QRect &tab,
                                           const QColor &ground)
    {
        // Starting from the ground means that an empty band returns the ground itself and a total
        // of 0.
        QColor strongest = ground;
        long total = 0;
        // The band leaves out the pipe, which would otherwise count as text. For a header with
        // rows 0 to 29 it covers rows 4 to 23, while the pipe lies on rows 26 and 27.
        for (int y = tab.top() + 4; y < tab.bottom() - 5; ++y)
            for (int x = tab.left(); x <= tab.right(); ++x) {
                const QColor c = image.pixelColor(x, y);
                total += Ink(c, ground);
                if (Ink(c, ground) > Ink(strongest, ground))
                    strongest = c;
            }
        return {strongest, total};
    }
};

} // namespace

// The height has to stay 30 while the font grows, so it cannot be derived from the font.
TEST_F(TabLooks, HeadersAreThirtyHighWithTheClassFontSize)
{
    struct Row
    {
        QStringList Classes;
        int PixelSize;
    };
    // The base item class is in each row; the second class overrides its 13 px with 16 or 14.
    const Row rows[] = {
        {{TabControlStyles::ItemClass}, 13},
        {{TabControlStyles::ItemClass, TabControlStyles::LargeItemClass}, 16},
        {{TabControlStyles::ItemClass, TabControlStyles::MediumItemClass}, 14},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.Classes.join(u' ').toStdString());
        QTabWidget *tabs = MakeTabs(row.Classes);
        EXPECT_EQ(tabs->tabBar()->font().pixelSize(), row.PixelSize);
        EXPECT_EQ(tabs->tabBar()->tabRect(0).height(), 30);
    }
}

// A header is as wide as the text it shows: "&&" shows one ampersand, so "A && B" takes the
// same width as a header whose text is "A & B" without escapes would.
TEST_F(TabLooks, AnEscapedAmpersandIsMeasuredAsOne)
{
    QTabWidget *tabs = MakeTabs({TabControlStyles::ItemClass});
    // The control already has tabs 0 to 2, so these become 3, 4 and 5. Tab 5 has a mnemonic and
    // shows "Inner Outer", which is why it must come out narrower than tab 3.
    tabs->addTab(new QWidget, QStringLiteral("Inner && Outer"));
    tabs->addTab(new QWidget, QStringLiteral("Inner & Outer"));
    tabs->addTab(new QWidget, QStringLiteral("Inner &Outer"));
    QFont font = tabs->tabBar()->font();
    // Header widths are reckoned in medium weight, so the bar's font needs that weight before it
    // can give the expected width.
    font.setWeight(QFont::Medium);
    const int shown = QFontMetrics(font).horizontalAdvance(QStringLiteral("Inner & Outer"));
    EXPECT_EQ(tabs->tabBar()->tabRect(3).width(), shown + 2 * TabControlStyles::HeaderPadding);
    EXPECT_LT(tabs->tabBar()->tabRect(5).width(), tabs->tabBar()->tabRect(3).width());
}

// In the 300 px settings column the aspect studies' two selection tabs do not fit with full
// padding: the headers give up padding, down to 4 px a side, before any text is cut, and the
// selected one's pipe still spans its text. With room to spare they keep their full padding.
TEST_F(TabLooks, NarrowHeadersGiveUpPaddingBeforeText)
{
    // The using declaration makes the protected function public, so the test can read the text the
    // bar would really paint.
    struct Bar final : QTabBar
    {
        using QTabBar::initStyleOption;
    };
    struct Tabs final : QTabWidget
    {
        // Replacing the bar is protected in QTabWidget, hence the subclass. It has to happen
        // before any page is added, which the constructor ensures. It also makes the cast in
        // TheBar() valid.
        Tabs() { setTabBar(new Bar); }
        Bar *TheBar() const { return static_cast<Bar *>(tabBar()); }
    };
    auto *tabs = new Tabs;
    // As the study views set them: both headers stay in view, a letter going as a last resort.
    tabs->setUsesScrollButtons(false);
    tabs->setElideMode(Qt::ElideRight);
    StyleClasses::Add(tabs, TabControlStyles::ControlClass);
    StyleClasses::Set(tabs->tabBar(), {TabControlStyles::ItemClass});
    tabs->addTab(new QWidget, QStringLiteral("Inner && Outer Bodies"));
    tabs->addTab(new QWidget, QStringLiteral("Body && Aspect Metrics"));
    Show(tabs, QSize(300, 200));
    Bar *bar = tabs->TheBar();
    QFont font = bar->font();
    font.setWeight(QFont::Medium);
    // With the mnemonic flag "&&" counts as one ampersand and a single "&" as nothing, so this is
    // the width of the text as shown.
    const auto textWidth = [&](int tab) {
        return QFontMetrics(font).size(Qt::TextShowMnemonic, bar->tabText(tab)).width();
    };
    // The two do not fit with full padding.
    ASSERT_GT(textWidth(0) + textWidth(1) + 4 * TabControlStyles::HeaderPadding, 300);
    // The style option carries the text after eliding, so equality with the full tab text proves
    // that no letter was cut. The width check then holds the padding to its minimum on both sides.
    for (int tab : {0, 1}) {
        SCOPED_TRACE(tab);
        QStyleOptionTab option;
        bar->initStyleOption(&option, tab);
        EXPECT_EQ(option.text.toStdString(), bar->tabText(tab).toStdString());
        EXPECT_GE(bar->tabRect(tab).width(),
                  textWidth(tab) + 2 * TabControlStyles::MinHeaderPadding);
    }
    // Column 299 is the last of the 300, so the second header may touch the edge but not pass it.
    EXPECT_LE(bar->tabRect(1).right(), 299);
    tabs->setCurrentIndex(1);
    const QImage image = Render(bar);
    const QRect selected = bar->tabRect(1);
    // The text is centred in its header, so it starts half its width left of the middle. For a
    // header from 150 to 299 and a text of 130 that is 224 - 65 = 159. The pixel just inside must
    // belong to the pipe, which fails if the pipe keeps the inset of full padding.
    const int textLeft = selected.center().x() - textWidth(1) / 2;
    EXPECT_COLOR_NEAR(image.pixelColor(textLeft + 1, selected.bottom() - 2),
                      Key(Keys::SystemAccentColor));

    // Widening the same control shows that the padding comes back and was not lost for good.
    tabs->setFixedSize(420, 200);
    EXPECT_EQ(bar->tabRect(0).width(), textWidth(0) + 2 * TabControlStyles::HeaderPadding);
}

// The selected tab's accent pipe, 2 px high, 2 px above the bottom, 12 px in from each side;
// the other tabs have none.
TEST_F(TabLooks, SelectedTabShowsTheAccentPipe)
{
    QTabWidget *tabs = MakeTabs({TabControlStyles::ItemClass});
    tabs->setCurrentIndex(1);
    ForEachVariant([&] {
        const QImage image = Render(tabs->tabBar());
        const QRect selected = tabs->tabBar()->tabRect(1);
        const QRect other = tabs->tabBar()->tabRect(0);
        // The lower of the pipe's two rows: with the bottom at 29 this is row 27. The samples
        // around it prove its limits: 6 px from the left lies within the 12 px inset, and the
        // bottom row lies below it.
        const int pipeY = selected.bottom() - 2;
        EXPECT_COLOR_NEAR(image.pixelColor(selected.center().x(), pipeY),
                          Key(Keys::SystemAccentColor));
        EXPECT_COLOR_NEAR(image.pixelColor(selected.left() + 6, pipeY), WindowColor());
        EXPECT_COLOR_NEAR(image.pixelColor(selected.center().x(), selected.bottom()),
                          WindowColor());
        EXPECT_COLOR_NEAR(image.pixelColor(other.center().x(), pipeY), WindowColor());
    });
}

TEST_F(TabLooks, PipeFadesOverOneHundredFiftyMilliseconds)
{
    QTabWidget *tabs = MakeTabs({TabControlStyles::ItemClass});
    // Paints the pipe under tab 0 first, so that the switch to tab 2 has one pipe to fade out and
    // another to fade in.
    Render(tabs->tabBar());
    Animations::SetInstant(false);
    tabs->setCurrentIndex(2);
    Render(tabs->tabBar());
    auto *fade = VisualTransitions::Of(tabs->tabBar()).Running(QStringLiteral("pipe:2"));
    ASSERT_NE(fade, nullptr);
    EXPECT_EQ(fade->duration(), TabControlStyles::PipeFadeMs);
    // Each tab has a transition of its own, named by index, so the old pipe must be fading while
    // the new one appears.
    ASSERT_NE(VisualTransitions::Of(tabs->tabBar()).Running(QStringLiteral("pipe:0")), nullptr);
}

// Disabled tabs keep primary text; the focused tab's text is heavier.
TEST_F(TabLooks, TextStaysPrimaryAndFocusAddsWeight)
{
    QTabWidget *tabs = MakeTabs({TabControlStyles::ItemClass});
    QTabBar *bar = tabs->tabBar();
    const QColor ground = WindowColor();
    // Tab 0 is the current tab, so it is the one whose text changes when the bar gets focus. Both
    // measurements use the same tab, text and ground, leaving weight as the difference.
    const auto [rest, restInk] = TextInk(Render(bar), bar->tabRect(0), ground);
    bar->setFocus(Qt::TabFocusReason);
    const auto [focused, focusedInk] = TextInk(Render(bar), bar->tabRect(0), ground);
    // Asks for more than 5 percent extra ink: from 10000 it must pass 10500. Multiplying before
    // dividing keeps the integer result from collapsing to the plain value.
    EXPECT_GT(focusedInk, restInk * 21 / 20);
    // Focus is taken away first so that the disabled text is measured without the heavier weight.
    bar->clearFocus();
    tabs->setEnabled(false);
    ForEachVariant([&] {
        // The window colour is read again here because it belongs to the variant now in force.
        const auto [disabled, ink] = TextInk(Render(bar), bar->tabRect(0), WindowColor());
        // The wide tolerance is for thin antialiased letters, whose strongest pixel may not reach
        // the full text colour.
        EXPECT_TRUE(ColorNear(disabled, Key(Keys::TextFillColorPrimary), 40));
    });
}
