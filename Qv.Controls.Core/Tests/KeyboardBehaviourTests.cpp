/*
 * Sends key presses and clicks to small windows to check how Shift+Tab leaves a tab page and how
 * focus moves through a toolbar. One fixture places a line edit above a tab widget, optionally
 * with a toolbar at the start of the page, and another places five buttons between two line edits.
 * A test usually sets the focus, sends input and then looks at which widget holds the focus. The
 * behaviours are switched on by static calls in the fixtures, which also wait for an active
 * window, because focus is only delivered there.
 */
#include <Qv.Controls.Core/TabControlBehavior.h>
#include <Qv.Controls.Core/ToolbarKeyboardNavigation.h>

#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QVBoxLayout>

#include <gmock/gmock.h>

using Qv::Controls::Core::TabControlBehavior;
using Qv::Controls::Core::ToolbarKeyboardNavigation;

namespace {

// A window with a line edit before a tab widget whose first page starts with a group (a
// toolbar of two buttons) or with a text box, then a second field.
class TabFixture : public ::testing::Test
{
protected:
    explicit TabFixture(bool pageStartsWithGroup = false)
    {
        // Runs for every test built on this fixture, so repeated calls in one process have to be
        // harmless.
        TabControlBehavior::Initialize();
        auto *layout = new QVBoxLayout(&window);
        layout->addWidget(before);
        layout->addWidget(tabs);
        auto *page = new QWidget;
        auto *pageLayout = new QVBoxLayout(page);
        if (pageStartsWithGroup) {
            group = new QWidget;
            auto *groupLayout = new QHBoxLayout(group);
            for (const char *name : {"First", "Second"}) {
                auto *button = new QPushButton(QString::fromLatin1(name));
                // The default policy of a push button depends on the platform style, so it is set
                // to accept both Tab and clicks.
                button->setFocusPolicy(Qt::StrongFocus);
                groupLayout->addWidget(button);
            }
            ToolbarKeyboardNavigation::SetIsToolbar(group, true);
            pageLayout->addWidget(group);
        }
        pageLayout->addWidget(first);
        pageLayout->addWidget(second);
        tabs->addTab(page, QStringLiteral("Settings"));
        tabs->addTab(new QLineEdit, QStringLiteral("Other"));
        window.show();
        window.activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&window));
    }

    QWidget window;
    QLineEdit *before = new QLineEdit;
    QTabWidget *tabs = new QTabWidget;
    // Stays null unless the page starts with a group.
    QWidget *group = nullptr;
    QLineEdit *first = new QLineEdit;
    QLineEdit *second = new QLineEdit;
};

// TEST_F builds its fixture with the default constructor, so the variant with a group needs a
// class of its own.
class GroupTabFixture : public TabFixture
{
protected:
    GroupTabFixture()
        : TabFixture(true)
    { }
};

void ShiftTab(QWidget *from)
{
    // Qt reports Shift+Tab as Key_Backtab with the Shift modifier, not as Key_Tab.
    QTest::keyClick(from, Qt::Key_Backtab, Qt::ShiftModifier);
}

} // namespace

TEST_F(TabFixture, ShiftTabOnThePagesFirstStopGoesToTheTabBar)
{
    first->setFocus();
    ShiftTab(first);
    EXPECT_TRUE(tabs->tabBar()->hasFocus());
}

TEST_F(TabFixture, ShiftTabOnALaterFieldMovesBackAsUsual)
{
    second->setFocus();
    ShiftTab(second);
    EXPECT_TRUE(first->hasFocus());
}

TEST_F(TabFixture, ShiftTabOnTheTabBarIsNotIntercepted)
{
    tabs->tabBar()->setFocus();
    // From the tab bar the focus must go on to the widget before it; sending it to the tab bar
    // again would trap the user there.
    ShiftTab(tabs->tabBar());
    EXPECT_TRUE(before->hasFocus());
}

TEST_F(TabFixture, TabIntoTheTabWidgetLandsOnTheTabBar)
{
    // Gives the page a field that had the focus earlier, so the test shows that Tab goes to the
    // tab bar and not back to that field.
    first->setFocus();
    before->setFocus();
    QTest::keyClick(before, Qt::Key_Tab);
    EXPECT_TRUE(tabs->tabBar()->hasFocus());
}

TEST_F(TabFixture, InitializeTwiceInstallsOnce)
{
    // The fixture has already made the first call. If a second one doubled the handling, one key
    // press could carry the focus past the tab bar.
    TabControlBehavior::Initialize();
    EXPECT_TRUE(TabControlBehavior::IsInitialized());
    first->setFocus();
    ShiftTab(first);
    EXPECT_TRUE(tabs->tabBar()->hasFocus());
}

TEST_F(GroupTabFixture, AGroupAtThePagesStartCountsAsItsFirstStop)
{
    // The second button is used on purpose: the group is a single stop, so Shift+Tab must leave it
    // and not go to the first button.
    auto *secondButton = group->findChildren<QPushButton *>()[1];
    secondButton->setFocus();
    ShiftTab(secondButton);
    EXPECT_TRUE(tabs->tabBar()->hasFocus());
    first->setFocus();
    ShiftTab(first);
    // Accepts either button, since only entering the group matters here.
    EXPECT_TRUE(group->isAncestorOf(QApplication::focusWidget()));
}

namespace {

class ToolbarFixture : public ::testing::Test
{
protected:
    ToolbarFixture()
    {
        // Built in reading order, so that the focus order follows it.
        auto *layout = new QVBoxLayout(&window);
        layout->addWidget(before);
        layout->addWidget(toolbar);
        auto *toolbarLayout = new QHBoxLayout(toolbar);
        for (int i = 0; i < 5; ++i) {
            auto *button = new QPushButton(QStringLiteral("B%1").arg(i));
            button->setFocusPolicy(Qt::StrongFocus);
            toolbarLayout->addWidget(button);
            buttons << button;
        }
        layout->addWidget(after);
        ToolbarKeyboardNavigation::SetIsToolbar(toolbar, true);
        window.show();
        window.activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&window));
    }

    int FocusedButton() const
    {
        // The cast gives null when a line edit has the focus, and null is not in the list, so the
        // result is then -1.
        return int(buttons.indexOf(qobject_cast<QPushButton *>(QApplication::focusWidget())));
    }

    QWidget window;
    QLineEdit *before = new QLineEdit;
    QWidget *toolbar = new QWidget;
    QLineEdit *after = new QLineEdit;
    QList<QPushButton *> buttons;
};

} // namespace

TEST_F(ToolbarFixture, ArrowKeyTable)
{
    struct Case
    {
        const char *Name;
        int Start;
        Qt::Key Key;
        Qt::KeyboardModifiers Modifiers;
        int Expected;
    };
    // Disabling 2 and hiding 3 leaves 0, 1 and 4 reachable for the whole table, so Right from 1
    // lands on 4 and Left from 4 on 1.
    buttons[2]->setEnabled(false);
    buttons[3]->hide();
    const std::vector<Case> cases = {
        {"Right moves on", 0, Qt::Key_Right, Qt::NoModifier, 1},
        {"Right skips disabled and hidden buttons", 1, Qt::Key_Right, Qt::NoModifier, 4},
        {"Right on the last button stays", 4, Qt::Key_Right, Qt::NoModifier, 4},
        {"Left skips back over them", 4, Qt::Key_Left, Qt::NoModifier, 1},
        {"Left on the first button stays", 0, Qt::Key_Left, Qt::NoModifier, 0},
        {"Ctrl+Right does nothing", 0, Qt::Key_Right, Qt::ControlModifier, 0},
        {"Up and Down do nothing", 1, Qt::Key_Up, Qt::NoModifier, 1},
        {"Shift+Left does nothing", 1, Qt::Key_Left, Qt::ShiftModifier, 1},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.Name);
        // Sets the start afresh, so no case depends on where the previous one ended.
        buttons[c.Start]->setFocus();
        QTest::keyClick(buttons[c.Start], c.Key, c.Modifiers);
        EXPECT_EQ(FocusedButton(), c.Expected);
    }
}

TEST_F(ToolbarFixture, TabEntersOnceAtTheButtonUsedLast)
{
    before->setFocus();
    QTest::keyClick(before, Qt::Key_Tab);
    // Nothing has been used yet, so Tab enters at the first button.
    EXPECT_EQ(FocusedButton(), 0);
    QTest::keyClick(buttons[0], Qt::Key_Right);
    QTest::keyClick(buttons[1], Qt::Key_Right);
    // Tab leaves the toolbar from button 2 without stopping at 3 or 4, and Shift+Tab then returns
    // to 2, the one used last.
    QTest::keyClick(buttons[2], Qt::Key_Tab);
    EXPECT_TRUE(after->hasFocus());
    QTest::keyClick(after, Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_EQ(FocusedButton(), 2);
}

TEST_F(ToolbarFixture, ADisabledRememberedButtonIsForgotten)
{
    buttons[3]->setFocus();
    // The focus leaves button 3 before it is disabled, so only the remembered position is tested.
    // Entry then falls back to button 0.
    after->setFocus();
    buttons[3]->setEnabled(false);
    before->setFocus();
    QTest::keyClick(before, Qt::Key_Tab);
    EXPECT_EQ(FocusedButton(), 0);
}

TEST_F(ToolbarFixture, AClickRunsTheButtonWhileFocusStaysWhereItWas)
{
    // Applies to pointer presses only: the click must still run the button, and the arrow keys
    // must still be able to focus it.
    ToolbarKeyboardNavigation::SetKeepsFocusOnPointerPress(buttons[1], true);
    after->setFocus();
    QSignalSpy clicked(buttons[1], &QPushButton::clicked);
    QTest::mouseClick(buttons[1], Qt::LeftButton);
    EXPECT_EQ(clicked.count(), 1);
    EXPECT_TRUE(after->hasFocus());
    // The keyboard still reaches it.
    buttons[0]->setFocus();
    QTest::keyClick(buttons[0], Qt::Key_Right);
    EXPECT_EQ(FocusedButton(), 1);
    ToolbarKeyboardNavigation::SetKeepsFocusOnPointerPress(buttons[1], false);
    // Button 2 was never given the setting, so a click focuses it as usual.
    QTest::mouseClick(buttons[2], Qt::LeftButton);
    EXPECT_EQ(FocusedButton(), 2);
}

TEST_F(ToolbarFixture, NoLongerAToolbarGivesEveryButtonItsTabStopBack)
{
    ToolbarKeyboardNavigation::SetIsToolbar(toolbar, false);
    EXPECT_FALSE(ToolbarKeyboardNavigation::IsToolbar(toolbar));
    // Inside a toolbar Tab stops only once, so this checks that each button is a stop of its own
    // again. TabFocus is one bit of the policy, hence the mask.
    for (QPushButton *button : buttons)
        EXPECT_TRUE(button->focusPolicy() & Qt::TabFocus);
}
