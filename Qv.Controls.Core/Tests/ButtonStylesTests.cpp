#include "StyledWidgetTest.h"

#include <Qv.Controls.Core/DropDownButton.h>
#include <Qv.Controls.Core/ResourceDictionaries/ThemeResourceKeys.h>
#include <Qv.Controls.Core/Styles/ButtonStyles.h>
#include <Qv.Controls.Core/Styles/PathIconStyles.h>
#include <Qv.Controls.Core/Styles/VisualTransitions.h>
#include <Qv.Platform.Widgets/Animations.h>
#include <Qv.Platform.Widgets/StyleClasses.h>
#include <Qv.Platform.Widgets/WidgetStates.h>

#include <QApplication>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTest>
#include <QToolButton>
#include <QVariantAnimation>

using namespace Qv::Controls::Core;
using namespace Qv::Controls::Core::Styles;
using namespace Qv::Controls::Core::Tests;
using Qv::Platform::Widgets::Animations;
using Qv::Platform::Widgets::StyleClasses;
using Qv::Platform::Widgets::WidgetStates;
namespace Keys = Qv::Controls::Core::ResourceDictionaries::ThemeKeys;
using State = ButtonStyles::State;

namespace {

const QString SquareGeometry = QStringLiteral("TestSquareGeometry");

class ButtonLooks : public StyledWidgetTest
{
protected:
    void SetUp() override
    {
        StyledWidgetTest::SetUp();
        // A filled square: its centre shows the icon's colour away from any edge.
        Registry().DefineGeometry(SquareGeometry, QStringLiteral("M0,0 L16,0 16,16 0,16Z"));
    }

    template<typename T = QPushButton>
    T *Make(const QString &styleClass, const QString &text = QStringLiteral("OK"))
    {
        auto *button = new T;
        button->setText(text);
        StyleClasses::Add(button, styleClass);
        Show(button);
        return button;
    }

    // Puts the button in the state: focus from the keyboard, the pointer over it, held down,
    // disabled.
    static void Enter(QAbstractButton *button, State state)
    {
        if (state.Focus)
            button->setFocus(Qt::TabFocusReason);
        if (state.PointerOver)
            QTest::mouseMove(button, button->rect().center());
        button->setDown(state.Pressed);
        button->setEnabled(!state.Disabled);
    }
};

ButtonLook Look(QString fill, QString stroke, QString text, double width, int weight,
                double opacity = 1)
{
    return {std::move(fill), std::move(stroke), std::move(text), width, weight, opacity};
}

} // namespace

// Each family's resolved rows: later states win (focus over pointer-over, pressed over both,
// disabled over all), and what a state leaves unset keeps the value below it.
TEST(ButtonStyles, ResolvedRowsOfEveryFamily)
{
    struct Row
    {
        const char *Name;
        const ButtonFamilyLook &Family;
        State In;
        ButtonLook Out;
    };
    const QString fillDefault = Keys::ControlFillColorDefault;
    const QString fill2 = Keys::ControlFillColorSecondary;
    const QString fill3 = Keys::ControlFillColorTertiary;
    const QString fillOff = Keys::ControlFillColorDisabled;
    const QString stroke = Keys::ControlStrokeColorDefault;
    const QString stroke2 = Keys::ControlStrokeColorSecondary;
    const QString strokeOff = Keys::ControlStrokeColorDisabled;
    const QString text = Keys::TextFillColorPrimary;
    const QString textOff = Keys::TextFillColorDisabled;
    const Row rows[] = {
        {"regular at rest", ButtonStyles::Regular(), {}, Look(fillDefault, stroke, text, 1, 400)},
        {"regular hovered",
         ButtonStyles::Regular(),
         {.PointerOver = true},
         Look(fill2, stroke2, text, 1, 500)},
        {"regular focused under the pointer",
         ButtonStyles::Regular(),
         {.PointerOver = true, .Focus = true},
         Look(fill2, stroke2, text, 1.5, 500)},
        {"regular pressed with focus keeps the 1.5 border",
         ButtonStyles::Regular(),
         {.Focus = true, .Pressed = true},
         Look(fill3, stroke2, text, 1.5, 500)},
        {"regular disabled",
         ButtonStyles::Regular(),
         {.Disabled = true},
         Look(fillOff, strokeOff, textOff, 1, 400)},
        {"repeat hovered",
         ButtonStyles::Repeat(),
         {.PointerOver = true},
         Look(fill2, stroke2, text, 1, 500)},
        {"run at rest",
         ButtonStyles::Run(),
         {},
         Look(Keys::SystemAccentBackgroundColor, stroke, text, 1, 400)},
        {"run focused",
         ButtonStyles::Run(),
         {.Focus = true},
         Look(Keys::SystemAccentBackgroundColorLight1, stroke, text, 1.5, 500)},
        {"run pressed is neutral",
         ButtonStyles::Run(),
         {.PointerOver = true, .Pressed = true},
         Look(fill3, stroke2, text, 1, 500)},
        {"layout disabled fades only its presenter",
         ButtonStyles::Layout(),
         {.Focus = true, .Disabled = true},
         Look(fillOff, strokeOff, textOff, 1, 400, 0.44)},
        {"layout pressed keeps the hover colours",
         ButtonStyles::Layout(),
         {.PointerOver = true, .Pressed = true},
         Look(fill2, stroke2, text, 1, 400)},
        {"toolbar pressed with focus keeps the 1.5 border",
         ButtonStyles::Toolbar(),
         {.Focus = true, .Pressed = true},
         Look(fill3, stroke2, text, 1.5, 400)},
        {"toolbar disabled with focus",
         ButtonStyles::Toolbar(),
         {.Focus = true, .Disabled = true},
         Look(fillOff, strokeOff, textOff, 1, 400)},
        {"drop-down toolbar focused",
         ButtonStyles::DropDownToolbar(),
         {.Focus = true},
         Look(fill2, stroke2, text, 1.5, 400)},
        {"edit focused keeps a 1 px border",
         ButtonStyles::Edit(),
         {.Focus = true},
         Look(fill2, stroke2, text, 1, 500)},
        {"edit pressed keeps the hover colours",
         ButtonStyles::Edit(),
         {.PointerOver = true, .Pressed = true},
         Look(fill2, stroke2, text, 1, 500)},
        {"menu-item button hovered",
         ButtonStyles::MenuItemButton(),
         {.PointerOver = true},
         Look(fill2, {}, text, 0, 400)},
        {"menu-item button pressed loses its fill",
         ButtonStyles::MenuItemButton(),
         {.PointerOver = true, .Pressed = true},
         Look({}, {}, text, 0, 400)},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.Name);
        const ButtonLook look = ButtonStyles::Resolve(row.Family, row.In);
        EXPECT_EQ(look.Fill, row.Out.Fill);
        EXPECT_EQ(look.Stroke, row.Out.Stroke);
        EXPECT_EQ(look.Text, row.Out.Text);
        EXPECT_EQ(look.StrokeWidth, row.Out.StrokeWidth);
        EXPECT_EQ(look.Weight, row.Out.Weight);
        EXPECT_EQ(look.Opacity, row.Out.Opacity);
    }
}

namespace {

// The states both the regular and the toolbar family paint alike, with the presenter's colours.
struct StateRow
{
    const char *Name;
    State In;
    QString Fill, Stroke;
};
const StateRow StateRows[] = {
    {"rest", {}, Keys::ControlFillColorDefault, Keys::ControlStrokeColorDefault},
    {"pointer over",
     {.PointerOver = true},
     Keys::ControlFillColorSecondary,
     Keys::ControlStrokeColorSecondary},
    {"focus", {.Focus = true}, Keys::ControlFillColorSecondary, Keys::ControlStrokeColorSecondary},
    {"pressed with focus",
     {.Focus = true, .Pressed = true},
     Keys::ControlFillColorTertiary,
     Keys::ControlStrokeColorSecondary},
    {"disabled", {.Disabled = true}, Keys::ControlFillColorDisabled, {}},
};

} // namespace

// The regular button's rows painted in both variants: the fill inside, the 1 px border exact,
// the 1.5 px focus border covering half of the second column, the shrink of a press, and the
// whole button at 90 % when disabled.
TEST_F(ButtonLooks, RegularButtonRowsPaintedInBothVariants)
{
    for (const StateRow &row : StateRows) {
        SCOPED_TRACE(row.Name);
        auto *button = Make(QStringLiteral("regularButton"));
        Enter(button, row.In);
        ForEachVariant([&] {
            const QImage image = Render(button);
            ASSERT_EQ(image.size(), QSize(80, 26));
            const QColor window = WindowColor();
            if (row.In.Disabled) {
                EXPECT_COLOR_NEAR(image.pixelColor(4, 13), Over(Key(row.Fill), window, 0.9));
                return;
            }
            EXPECT_COLOR_NEAR(image.pixelColor(6, 13), Key(row.Fill));
            if (row.In.Pressed) {
                // Scaled to 0.95 about the centre: the edge moves 2 px in.
                EXPECT_COLOR_NEAR(image.pixelColor(1, 13), window);
                EXPECT_COLOR_NEAR(image.pixelColor(2, 13), Key(row.Stroke));
                return;
            }
            EXPECT_COLOR_EXACT(image.pixelColor(0, 13), Key(row.Stroke));
            EXPECT_COLOR_NEAR(image.pixelColor(1, 13),
                              row.In.Focus ? Over(Key(row.Stroke), Key(row.Fill), 0.5)
                                           : Key(row.Fill));
        });
    }
}

// The program's toolbar buttons are Qt tool buttons: the family paints them as it paints its
// push buttons, with the 1.5 px border of keyboard focus, the shrink of a press, the disabled
// opacity and a 16 px icon centred in the 28 px square.
TEST_F(ButtonLooks, ToolbarFamilyPaintsToolButtons)
{
    for (const StateRow &row : StateRows) {
        SCOPED_TRACE(row.Name);
        auto *button = Make<QToolButton>(QStringLiteral("toolbarButton"), QString());
        PathIconStyles::SetIcon(button, {SquareGeometry, {QStringLiteral("glyphType3")}});
        EXPECT_EQ(button->size(), QSize(28, 28));
        EXPECT_EQ(button->focusPolicy(), Qt::TabFocus);
        Enter(button, row.In);
        ForEachVariant([&] {
            const QImage image = Render(button);
            const QColor window = WindowColor();
            if (row.In.Disabled) {
                EXPECT_COLOR_NEAR(image.pixelColor(4, 14), Over(Key(row.Fill), window, 0.9));
                return;
            }
            if (row.In.Pressed) {
                // Scaled to 0.95 about the centre: the edge moves 0.7 px in, off the first column.
                EXPECT_FALSE(ColorNear(image.pixelColor(0, 14), Key(row.Stroke), 16));
                EXPECT_COLOR_NEAR(image.pixelColor(4, 14), Key(row.Fill));
                return;
            }
            EXPECT_COLOR_EXACT(image.pixelColor(0, 14), Key(row.Stroke));
            EXPECT_COLOR_NEAR(image.pixelColor(1, 14),
                              row.In.Focus ? Over(Key(row.Stroke), Key(row.Fill), 0.5)
                                           : Key(row.Fill));
            // The icon's box runs from 6 to 21.
            EXPECT_COLOR_NEAR(image.pixelColor(5, 14), Key(row.Fill));
            EXPECT_COLOR_NEAR(image.pixelColor(6, 14), Key(Keys::GlyphTypeColor(3)));
            EXPECT_COLOR_NEAR(image.pixelColor(21, 14), Key(Keys::GlyphTypeColor(3)));
            EXPECT_COLOR_NEAR(image.pixelColor(22, 14), Key(row.Fill));
        });
    }
}

// A size the view gives the button and its icon (the update button's 23 and 13) wins over the
// family's.
TEST_F(ButtonLooks, AViewsOwnButtonAndIconSizeWin)
{
    auto *button = Make<QToolButton>(QStringLiteral("toolbarButton"), QString());
    button->setFixedSize(23, 23);
    PathIconStyles::SetIcon(button,
                            {SquareGeometry, {QStringLiteral("glyphType2")}, false, QSize(13, 13)});
    const QImage image = Render(button);
    ASSERT_EQ(image.size(), QSize(23, 23));
    // The icon's box runs from 5 to 17.
    EXPECT_COLOR_NEAR(image.pixelColor(4, 11), Key(Keys::ControlFillColorDefault));
    EXPECT_COLOR_NEAR(image.pixelColor(5, 11), Key(Keys::GlyphTypeColor(2)));
    EXPECT_COLOR_NEAR(image.pixelColor(17, 11), Key(Keys::GlyphTypeColor(2)));
    EXPECT_COLOR_NEAR(image.pixelColor(18, 11), Key(Keys::ControlFillColorDefault));
}

TEST_F(ButtonLooks, RunButtonRestsOnTheAccentAndPressesNeutral)
{
    auto *button = Make(QStringLiteral("runButton"), QStringLiteral("Run"));
    ForEachVariant([&] {
        button->setDown(false);
        EXPECT_COLOR_NEAR(Render(button).pixelColor(6, 13), Key(Keys::SystemAccentBackgroundColor));
        button->setDown(true);
        EXPECT_COLOR_NEAR(Render(button).pixelColor(6, 13), Key(Keys::ControlFillColorTertiary));
    });
}

// Sizes come with the class whatever the content, and a size the view sets afterwards stays.
TEST_F(ButtonLooks, FamiliesFixTheirSizeUntilTheViewSetsItsOwn)
{
    struct Row
    {
        const char *StyleClass;
        QSize Size;
    };
    const Row rows[] = {
        {"regularButton", {80, 26}}, {"runButton", {80, 26}},     {"inlineButton", {24, 24}},
        {"layoutButton", {17, 12}},  {"textBoxButton", {24, 24}}, {"toolbarButton", {28, 28}},
        {"editButton", {24, 24}},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.StyleClass);
        auto *button = Make(QString::fromLatin1(row.StyleClass),
                            QStringLiteral("A rather long caption for the button"));
        EXPECT_EQ(button->size(), row.Size);
    }
    auto *dropDown = Make<DropDownButton>(QStringLiteral("dropDownToolbarButton"));
    EXPECT_EQ(dropDown->size(), QSize(42, 28));

    auto *own = Make(QStringLiteral("toolbarButton"));
    own->setFixedSize(23, 23);
    StyleClasses::Repolish(own);
    EXPECT_EQ(own->size(), QSize(23, 23));
}

// A repeat button with the regular class, or a plain button with the repeat class, takes
// neither look.
TEST_F(ButtonLooks, FamiliesStyleOnlyTheirOwnKindOfButton)
{
    auto *repeat = new QPushButton(QStringLiteral("OK"));
    repeat->setAutoRepeat(true);
    StyleClasses::Add(repeat, QStringLiteral("regularButton"));
    Show(repeat);
    EXPECT_NE(repeat->size(), QSize(80, 26));
    auto *plain = Make(QStringLiteral("repeatButton"));
    EXPECT_NE(plain->size(), QSize(80, 26));
}

TEST_F(ButtonLooks, PressShrinksOverSeventyFiveMillisecondsWithASineEaseOut)
{
    auto *button = Make(QStringLiteral("regularButton"));
    Render(button);
    Animations::SetInstant(false);
    button->setDown(true);
    Render(button);
    auto *press = VisualTransitions::Of(button).Running(QStringLiteral("pressScale"));
    ASSERT_NE(press, nullptr);
    EXPECT_EQ(press->duration(), ButtonStyles::PressMs);
    EXPECT_EQ(press->easingCurve().type(), QEasingCurve::OutSine);
    press->pause();
    press->setCurrentTime(ButtonStyles::PressMs / 2);
    const double eased = QEasingCurve(QEasingCurve::OutSine)
                             .valueForProgress(double(ButtonStyles::PressMs / 2) / 75);
    // What the painter shows now (asking again for the same target leaves the press running).
    const double shown = VisualTransitions::Of(button).Number(
        QStringLiteral("pressScale"), 0.95,
        Transition{ButtonStyles::PressMs, QEasingCurve::OutSine});
    EXPECT_NEAR(shown, 1 - 0.05 * eased, 1e-6);
    // Colours change at once: only the scale moves.
    EXPECT_EQ(VisualTransitions::Of(button).Running(QStringLiteral("fill")), nullptr);
}

// A glyph class on a regular button's icon loses to the button's secondary text colour; on a
// toolbar button it keeps its glyph colour and greys with the button, even when the icon
// itself is enabled.
TEST_F(ButtonLooks, IconColoursFollowTheirHost)
{
    const PathIconSpec glyph{SquareGeometry, {QStringLiteral("glyphType3")}};
    auto *regular = Make(QStringLiteral("regularButton"), QString());
    PathIconStyles::SetIcon(regular, glyph);
    ForEachVariant([&] {
        EXPECT_COLOR_NEAR(Render(regular).pixelColor(40, 13), Key(Keys::TextFillColorSecondary));
    });

    auto *toolbar = Make(QStringLiteral("toolbarButton"), QString());
    PathIconStyles::SetIcon(toolbar, glyph);
    ForEachVariant([&] {
        toolbar->setEnabled(true);
        EXPECT_COLOR_NEAR(Render(toolbar).pixelColor(14, 14), Key(Keys::GlyphTypeColor(3)));
        toolbar->setEnabled(false);
        // Over the window at 90 %: blending rounds a little further from the key.
        EXPECT_TRUE(ColorNear(Render(toolbar).pixelColor(14, 14),
                              Over(Key(Keys::GlyphDisabledColor), WindowColor(), 0.9), 4));
    });
}

// One resolver answers for every place an icon stands.
TEST(PathIconStyles, ColourMatrix)
{
    using Host = PathIconStyles::Host;
    using IconState = PathIconStyles::State;
    const QStringList glyph3{QStringLiteral("glyphType3")};
    const QStringList list{PathIconStyles::ListIconClass};
    const QStringList listGlyph{PathIconStyles::ListIconClass, QStringLiteral("glyphType7")};
    struct Row
    {
        const char *Name;
        Host Where;
        QStringList Classes;
        IconState In;
        QString Out;
    };
    const Row rows[] = {
        {"loose glyph", Host::Loose, glyph3, {}, Keys::GlyphTypeColor(3)},
        {"loose disabled glyph",
         Host::Loose,
         glyph3,
         {.IconEnabled = false},
         Keys::GlyphDisabledColor},
        {"list icon", Host::Loose, list, {}, Keys::TextFillColorPrimary},
        {"disabled list icon",
         Host::Loose,
         list,
         {.IconEnabled = false},
         Keys::TextFillColorDisabled},
        {"list icon with a glyph class", Host::Loose, listGlyph, {}, Keys::GlyphTypeColor(7)},
        {"glyph in a regular button",
         Host::RegularButton,
         glyph3,
         {},
         Keys::TextFillColorSecondary},
        {"glyph in a disabled regular button",
         Host::RegularButton,
         glyph3,
         {.IconEnabled = false, .HostEnabled = false},
         Keys::TextFillColorDisabled},
        {"glyph in a toolbar button", Host::ToolbarButton, glyph3, {}, Keys::GlyphTypeColor(3)},
        {"enabled glyph in a disabled toolbar button",
         Host::ToolbarButton,
         glyph3,
         {.HostEnabled = false},
         Keys::GlyphDisabledColor},
        {"plain icon in a toolbar button",
         Host::ToolbarButton,
         {},
         {},
         Keys::TextFillColorSecondary},
        {"enabled glyph in a disabled drop-down toolbar button",
         Host::DropDownToolbarButton,
         glyph3,
         {.HostEnabled = false},
         Keys::GlyphDisabledColor},
        {"sub-menu icon at rest", Host::SubMenuItem, {}, {}, Keys::TextFillColorSecondary},
        {"sub-menu icon under the pointer",
         Host::SubMenuItem,
         {},
         {.HostPointerOver = true},
         Keys::TextFillColorPrimary},
        {"context-menu icon pressed",
         Host::ContextMenuItem,
         {},
         {.HostPressed = true},
         Keys::TextFillColorPrimary},
        {"disabled context-menu entry",
         Host::ContextMenuItem,
         {},
         {.HostEnabled = false, .HostPointerOver = true},
         Keys::TextFillColorDisabled},
        {"drop-down menu icon", Host::DropDownMenuItem, {}, {}, Keys::TextFillColorSecondary},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.Name);
        EXPECT_EQ(PathIconStyles::ColorKey(row.Where, row.Classes, row.In), row.Out);
    }
}

// A click runs a toolbar button's command and leaves the focus where it was; Tab reaches it.
TEST_F(ButtonLooks, ToolbarButtonsTakeFocusOnlyFromTheKeyboard)
{
    auto *row = new QWidget;
    auto *layout = new QHBoxLayout(row);
    auto *field = new QLineEdit;
    auto *button = new QPushButton;
    layout->addWidget(field);
    layout->addWidget(button);
    StyleClasses::Add(button, QStringLiteral("toolbarButton"));
    Show(row);
    field->setFocus(Qt::OtherFocusReason);
    int clicks = 0;
    QObject::connect(button, &QPushButton::clicked, [&] { ++clicks; });
    QTest::mouseClick(button, Qt::LeftButton);
    EXPECT_EQ(clicks, 1);
    EXPECT_TRUE(field->hasFocus());
    QTest::keyClick(field, Qt::Key_Tab);
    EXPECT_TRUE(button->hasFocus());
}

// A clicked regular button keeps its focus look (any focus shows it, not only the keyboard's).
TEST_F(ButtonLooks, ClickedRegularButtonShowsItsFocusBorder)
{
    auto *button = Make(QStringLiteral("regularButton"));
    QTest::mouseClick(button, Qt::LeftButton);
    ASSERT_TRUE(button->hasFocus());
    QTest::mouseMove(button->window(), QPoint(0, button->window()->height() - 1));
    const QImage image = Render(button);
    EXPECT_COLOR_NEAR(image.pixelColor(1, 13), Over(Key(Keys::ControlStrokeColorSecondary),
                                                    Key(Keys::ControlFillColorSecondary), 0.5));
}

// The chevron points down, turns to point up over 150 ms while the menu is open, and back.
TEST_F(ButtonLooks, DropDownChevronTurnsWhileItsMenuIsOpen)
{
    auto *button = Make<DropDownButton>(QStringLiteral("dropDownToolbarButton"), QString());
    // Ink of the chevron far from its vertical axis: a V pointing down has its wide end on top.
    const auto wideEndBelowCentre = [&] {
        const QImage image = Render(button);
        const QColor fill = Key(Keys::ControlFillColorDefault);
        double weight = 0, weighted = 0;
        for (int y = 8; y < 20; ++y)
            for (int x = 28; x < 38; ++x) {
                const QColor c = image.pixelColor(x, y);
                const double ink = std::abs(c.red() - fill.red())
                                   + std::abs(c.green() - fill.green())
                                   + std::abs(c.blue() - fill.blue());
                weight += ink * std::abs(x - 33);
                weighted += ink * std::abs(x - 33) * y;
            }
        return weighted / weight > 14;
    };
    EXPECT_FALSE(wideEndBelowCentre());
    WidgetStates::Set(button, WidgetStates::FlyoutOpen, true);
    EXPECT_TRUE(wideEndBelowCentre());

    Animations::SetInstant(false);
    WidgetStates::Set(button, WidgetStates::FlyoutOpen, false);
    Render(button);
    auto *turn = VisualTransitions::Of(button).Running(QStringLiteral("chevronAngle"));
    ASSERT_NE(turn, nullptr);
    EXPECT_EQ(turn->duration(), ButtonStyles::ChevronTurnMs);
    turn->pause();
    turn->setCurrentTime(75);
    EXPECT_NEAR(VisualTransitions::Of(button).Number(QStringLiteral("chevronAngle"), 0,
                                                     Transition{ButtonStyles::ChevronTurnMs}),
                90, 1e-6);
}

TEST_F(ButtonLooks, ThemeSwitchRecoloursAShownButton)
{
    auto *button = Make(QStringLiteral("regularButton"));
    EXPECT_COLOR_NEAR(Render(button).pixelColor(6, 13), QColor(0xF7, 0xF8, 0xFA));
    Registry().SetVariant(Qv::Platform::Widgets::ThemeVariant::Dark);
    EXPECT_COLOR_NEAR(Render(button).pixelColor(6, 13), QColor(0x2A, 0x35, 0x42));
}
