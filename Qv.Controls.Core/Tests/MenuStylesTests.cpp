#include "StyledWidgetTest.h"

#include <Qv.Controls.Core/DropDownButton.h>
#include <Qv.Controls.Core/ResourceDictionaries/ThemeResourceKeys.h>
#include <Qv.Controls.Core/Styles/ButtonStyles.h>
#include <Qv.Controls.Core/Styles/MenuItemStyles.h>
#include <Qv.Controls.Core/Styles/VisualTransitions.h>
#include <Qv.Platform.Widgets/Animations.h>
#include <Qv.Platform.Widgets/StyleClasses.h>

#include <QApplication>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QStyle>
#include <QTest>
#include <QVariantAnimation>

using namespace Qv::Controls::Core;
using namespace Qv::Controls::Core::Styles;
using namespace Qv::Controls::Core::Tests;
using Qv::Platform::Widgets::Animations;
using Qv::Platform::Widgets::StyleClasses;
namespace Keys = Qv::Controls::Core::ResourceDictionaries::ThemeKeys;

namespace {

const QString MenuSquareGeometry = QStringLiteral("TestMenuSquare");

class MenuLooks : public StyledWidgetTest
{
protected:
    void SetUp() override
    {
        StyledWidgetTest::SetUp();
        Registry().DefineGeometry(MenuSquareGeometry, QStringLiteral("M0,0 L16,0 16,16 0,16Z"));
    }
    void TearDown() override
    {
        m_Menus.clear();
        StyledWidgetTest::TearDown();
    }

    // A shown menu of the kind, with an entry that has a square path icon, a disabled one, a
    // submenu and a shortcut.
    QMenu *MakeMenu(const QString &styleClass)
    {
        auto *menu = new QMenu;
        m_Menus.emplace_back(menu);
        if (!styleClass.isEmpty())
            StyleClasses::Add(menu, styleClass);
        QAction *open = menu->addAction(QStringLiteral("Open"));
        PathIconStyles::SetIcon(open, {MenuSquareGeometry, {}});
        QAction *closed = menu->addAction(QStringLiteral("Close"));
        PathIconStyles::SetIcon(closed, {MenuSquareGeometry, {}});
        closed->setEnabled(false);
        menu->addMenu(QStringLiteral("Recent"))->addAction(QStringLiteral("a.json"));
        menu->addAction(QStringLiteral("Save\tCtrl+S"));
        menu->popup(QPoint(100, 100));
        EXPECT_TRUE(QTest::qWaitForWindowExposed(menu));
        return menu;
    }

    static QColor Background() { return Key(Keys::MenuFlyoutPresenterBackground); }

    std::vector<std::unique_ptr<QMenu>> m_Menus;
};

} // namespace

// Entries inside menus are 28 high, context entries take their text's height plus 5 above and
// below, and the entries of a drop-down toolbar button's menu are 30.
TEST_F(MenuLooks, EntryHeightsByKind)
{
    QMenu *sub = MakeMenu(MenuItemStyles::SubClass);
    QMenu *context = MakeMenu(MenuItemStyles::ContextClass);
    for (QAction *action : sub->actions())
        EXPECT_EQ(sub->actionGeometry(action).height(), 28) << action->text().toStdString();
    const int text = std::max(context->fontMetrics().height(), MenuItemStyles::IconSize);
    EXPECT_EQ(context->actionGeometry(context->actions().front()).height(), text + 10);

    auto *button = new DropDownButton;
    StyleClasses::Add(button, QStringLiteral("dropDownToolbarButton"));
    Show(button);
    auto *flyout = new QMenu;
    button->SetFlyout(flyout);
    QAction *entry = flyout->addAction(QStringLiteral("Export"));
    PathIconStyles::SetIcon(entry, {MenuSquareGeometry, {}});
    EXPECT_EQ(MenuItemStyles::KindOf(flyout), MenuItemStyles::Kind::DropDown);
    flyout->ensurePolished();
    EXPECT_EQ(flyout->actionGeometry(entry).height(), 30);
}

// Icons in every menu are 14 by 14, those of a drop-down toolbar button's menu included.
TEST_F(MenuLooks, MenuIconsAreFourteenPixels)
{
    for (const QString &styleClass :
         {MenuItemStyles::SubClass, MenuItemStyles::ContextClass, QString()}) {
        SCOPED_TRACE(styleClass.toStdString());
        QMenu *menu = MakeMenu(styleClass);
        EXPECT_EQ(menu->style()->pixelMetric(QStyle::PM_SmallIconSize, nullptr, menu), 14);
    }
}

// The main window's bar is 24 high and its entries fill it; a dialog's bar keeps 28.
TEST_F(MenuLooks, MainMenuBarIsTwentyFourHigh)
{
    auto *bar = new QMenuBar;
    StyleClasses::Add(bar, MenuItemStyles::MainClass);
    bar->addMenu(QStringLiteral("&File"));
    bar->addMenu(QStringLiteral("&View"));
    Show(bar, QSize(300, 24));
    bar->setFixedHeight(QWIDGETSIZE_MAX);
    bar->setMinimumHeight(0);
    StyleClasses::Repolish(bar);
    EXPECT_EQ(bar->sizeHint().height(), 24);
    EXPECT_EQ(bar->actionGeometry(bar->actions().front()).height(), 24);
    ForEachVariant([&] {
        EXPECT_COLOR_NEAR(Render(bar).pixelColor(bar->width() - 3, 12),
                          Key(Keys::SolidBackgroundFillColorBase));
    });

    auto *dialogBar = new QMenuBar;
    StyleClasses::Add(dialogBar, MenuItemStyles::DialogClass);
    dialogBar->addMenu(QStringLiteral("&Edit"));
    Show(dialogBar, QSize(300, 28));
    EXPECT_EQ(dialogBar->actionGeometry(dialogBar->actions().front()).height(), 28);
    ForEachVariant([&] {
        EXPECT_COLOR_NEAR(Render(dialogBar).pixelColor(dialogBar->width() - 3, 12),
                          Key(Keys::SolidBackgroundFillColorSecondary));
    });

    // Held at 24 px, a dialog's bar still shows every entry rather than its overflow button.
    auto *lowBar = new QMenuBar;
    StyleClasses::Add(lowBar, MenuItemStyles::DialogClass);
    lowBar->addMenu(QStringLiteral("&File"));
    lowBar->addMenu(QStringLiteral("&Data"));
    lowBar->setFixedHeight(24);
    Show(lowBar, QSize(300, 24));
    for (QAction *entry : lowBar->actions())
        EXPECT_EQ(lowBar->actionGeometry(entry).height(), 24) << entry->text().toStdString();
}

// A selected entry shows the platform overlay behind primary text; its icon rests secondary,
// brightens under the pointer but not from the keyboard; a disabled sub-menu entry fades to 70 %.
TEST_F(MenuLooks, SubMenuEntryStatesInBothVariants)
{
    QMenu *menu = MakeMenu(MenuItemStyles::SubClass);
    QAction *open = menu->actions().at(0);
    QAction *closed = menu->actions().at(1);
    const QRect openRect = menu->actionGeometry(open);
    const QRect closedRect = menu->actionGeometry(closed);
    // The icon's box starts 10 px in (the padding), 14 wide.
    const QPoint openIcon(openRect.left() + 10 + 7, openRect.center().y());
    const QPoint closedIcon(closedRect.left() + 10 + 7, closedRect.center().y());
    const QPoint openGround(openRect.right() - 8, openRect.center().y());
    ForEachVariant([&] {
        menu->setActiveAction(nullptr);
        QImage image = menu->grab().toImage();
        EXPECT_COLOR_NEAR(image.pixelColor(openIcon), Key(Keys::TextFillColorSecondary));
        EXPECT_COLOR_NEAR(image.pixelColor(openGround), Background());
        EXPECT_COLOR_NEAR(image.pixelColor(closedIcon),
                          Over(Key(Keys::TextFillColorDisabled), Background(), 0.7));

        // Selected from the keyboard: the overlay, the icon unchanged.
        menu->setActiveAction(open);
        image = menu->grab().toImage();
        const QColor overlaid = Over(Key(Keys::SystemListLowColor), Background());
        EXPECT_COLOR_NEAR(image.pixelColor(openGround), overlaid);
        EXPECT_COLOR_NEAR(image.pixelColor(openIcon), Key(Keys::TextFillColorSecondary));
    });

    QTest::mouseMove(menu, openRect.center());
    menu->setActiveAction(open);
    EXPECT_COLOR_NEAR(menu->grab().toImage().pixelColor(openIcon), Key(Keys::TextFillColorPrimary));
}

// Any other kind only changes a disabled entry's text colour: its icon is not faded.
TEST_F(MenuLooks, DisabledContextEntryIsNotFaded)
{
    QMenu *menu = MakeMenu(MenuItemStyles::ContextClass);
    const QRect closedRect = menu->actionGeometry(menu->actions().at(1));
    const QPoint icon(closedRect.left() + 15 + 7, closedRect.center().y());
    EXPECT_COLOR_NEAR(menu->grab().toImage().pixelColor(icon), Key(Keys::TextFillColorDisabled));
}

TEST_F(MenuLooks, MenuItemButtonFadesToTheHoverFillOverSeventyFiveMilliseconds)
{
    auto *button = new QPushButton(QStringLiteral("Edit locations"));
    StyleClasses::Add(button, QStringLiteral("menuItemButton"));
    Show(button, QSize(160, 28));
    Render(button);
    Animations::SetInstant(false);
    QTest::mouseMove(button, QPoint(80, 14));
    Render(button);
    auto *fade = VisualTransitions::Of(button).Running(QStringLiteral("fill"));
    ASSERT_NE(fade, nullptr);
    EXPECT_EQ(fade->duration(), 75);
    fade->pause();
    fade->setCurrentTime(75);
    EXPECT_COLOR_NEAR(Render(button).pixelColor(150, 14), Key(Keys::ControlFillColorSecondary));
    button->setDown(true);
    fade = VisualTransitions::Of(button).Running(QStringLiteral("fill"));
    Render(button);
    fade = VisualTransitions::Of(button).Running(QStringLiteral("fill"));
    ASSERT_NE(fade, nullptr);
    fade->setCurrentTime(75);
    EXPECT_COLOR_NEAR(Render(button).pixelColor(150, 14), WindowColor());
}

namespace {

// How far the entry's most strongly drawn pixel stands from the menu's background.
int StrongestInk(const QImage &image, const QRect &rect, const QColor &background)
{
    int strongest = 0;
    for (int y = rect.top(); y <= rect.bottom(); ++y)
        for (int x = rect.left(); x <= rect.right(); ++x) {
            const QColor c = image.pixelColor(x, y);
            strongest = std::max(strongest, std::abs(c.red() - background.red())
                                                + std::abs(c.green() - background.green())
                                                + std::abs(c.blue() - background.blue()));
        }
    return strongest;
}

} // namespace

// A disabled entry that opens a submenu of the parent kind (the main menu's "Recent Files")
// only takes the disabled text colour; the other disabled entries of a sub-menu fade to 70 %.
TEST_F(MenuLooks, DisabledParentEntryIsNotFaded)
{
    const auto ink = [this](bool parent) {
        QMenu *menu = MakeMenu(MenuItemStyles::SubClass);
        QAction *recent = menu->actions().at(2);
        if (parent)
            StyleClasses::Add(recent->menu(), MenuItemStyles::ParentClass);
        recent->setEnabled(false);
        return StrongestInk(menu->grab().toImage(), menu->actionGeometry(recent), Background());
    };
    const QColor full = Key(Keys::TextFillColorDisabled);
    const int expected = std::abs(full.red() - Background().red())
                         + std::abs(full.green() - Background().green())
                         + std::abs(full.blue() - Background().blue());
    EXPECT_NEAR(ink(true), expected, 12);
    EXPECT_LT(ink(false), expected * 0.8);
}

namespace {

// The columns an entry's ink spans: from its first to its last pixel that differs from the
// background.
std::pair<int, int> InkColumns(const QImage &image, const QRect &rect, const QColor &background)
{
    int first = -1;
    int last = -1;
    for (int x = rect.left(); x <= rect.right(); ++x)
        if (StrongestInk(image, QRect(x, rect.top(), 1, rect.height()), background) > 60) {
            if (first < 0)
                first = x;
            last = x;
        }
    return {first, last};
}

} // namespace

// A context menu's widest entry ends its text as far from the right border as it starts from
// the left one: the room the padding leaves at the left.
TEST_F(MenuLooks, ContextEntryTextKeepsItsRoomFromTheRightBorder)
{
    auto *menu = new QMenu;
    m_Menus.emplace_back(menu);
    StyleClasses::Add(menu, MenuItemStyles::ContextClass);
    menu->addAction(QStringLiteral("Copy"));
    QAction *remove = menu->addAction(QStringLiteral("Delete"));
    menu->popup(QPoint(100, 100));
    ASSERT_TRUE(QTest::qWaitForWindowExposed(menu));
    ForEachVariant([&] {
        const QImage image = menu->grab().toImage();
        const QRect entry = menu->actionGeometry(remove);
        const auto [first, last] = InkColumns(image, entry, Background());
        ASSERT_GE(first, 0);
        // The 1 px border stands outside the entries on both sides.
        const int left = first - entry.left();
        const int right = entry.right() - last;
        EXPECT_GE(left, 15);
        EXPECT_NEAR(right, left, 2);
        EXPECT_EQ(entry.right(), menu->width() - 2);
    });
}

// Access keys are underlined in a menu bar and its menus only while Alt is held, or while the
// bar or a menu opened with Alt and its key is walked from the keyboard.
TEST_F(MenuLooks, AccessKeysAreUnderlinedOnlyWhileAltIsHeld)
{
    auto *bar = new QMenuBar;
    StyleClasses::Add(bar, MenuItemStyles::MainClass);
    QMenu *file = bar->addMenu(QStringLiteral("&File"));
    StyleClasses::Add(file, MenuItemStyles::SubClass);
    file->addAction(QStringLiteral("&New"));
    file->addAction(QStringLiteral("&Open"));
    bar->addMenu(QStringLiteral("&View"));
    Show(bar, QSize(300, 24));
    QWidget *window = bar->window();
    const auto barPixels = [bar] {
        return bar->grab().toImage();
    };
    const QImage plain = barPixels();

    QTest::keyPress(window, Qt::Key_Alt, Qt::AltModifier);
    const QImage held = barPixels();
    EXPECT_TRUE(held != plain);
    // The underline lies below the text of "File", nowhere else.
    const QRect entry = bar->actionGeometry(bar->actions().front());
    int changed = 0;
    for (int y = 0; y < held.height(); ++y)
        for (int x = 0; x < held.width(); ++x)
            if (held.pixel(x, y) != plain.pixel(x, y)) {
                ++changed;
                EXPECT_TRUE(entry.contains(x, y)
                            || bar->actionGeometry(bar->actions().at(1)).contains(x, y));
            }
    EXPECT_GT(changed, 0);
    // Alt let go alone leaves the bar walked from the keyboard, its first entry highlighted and
    // the access keys still shown; Escape ends the walk and hides them.
    QTest::keyRelease(window, Qt::Key_Alt);
    QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : window,
                    Qt::Key_Escape);
    QApplication::processEvents();
    EXPECT_TRUE(barPixels() == plain);

    // Opened by the pointer, the menu shows no underline; opened with Alt+F, it keeps them
    // after Alt is let go, until it closes.
    file->popup(bar->mapToGlobal(entry.bottomLeft()));
    ASSERT_TRUE(QTest::qWaitForWindowExposed(file));
    const QImage menuPlain = file->grab().toImage();
    file->hide();
    QTest::keyPress(window, Qt::Key_Alt, Qt::AltModifier);
    QTest::keyClick(window, Qt::Key_F, Qt::AltModifier);
    ASSERT_TRUE(QTest::qWaitFor([file] { return file->isVisible(); }, 1000));
    QTest::keyRelease(file, Qt::Key_Alt);
    QApplication::processEvents();
    EXPECT_TRUE(file->grab().toImage() != menuPlain);
    QTest::keyClick(file, Qt::Key_Escape);
    QTest::keyClick(bar, Qt::Key_Escape);
    QTest::qWait(10);
    QApplication::processEvents();
    EXPECT_TRUE(barPixels() == plain);
}
