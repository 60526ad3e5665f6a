#include <Qv.Platform.Widgets/WidgetStates.h>

#include <QHBoxLayout>
#include <QLineEdit>
#include <QTest>
#include <QWidget>

#include <gmock/gmock.h>

using namespace Qv::Platform::Widgets;

TEST(WidgetStates, FocusWithinFollowsFocusInsideTheWidgetAndFocusVisibleItsSource)
{
    QWidget window;
    auto *picker = new QWidget(&window);
    auto *inner = new QLineEdit(picker);
    (new QHBoxLayout(picker))->addWidget(inner);
    auto *outside = new QLineEdit(&window);
    auto *layout = new QHBoxLayout(&window);
    layout->addWidget(picker);
    layout->addWidget(outside);
    WidgetStates::TrackFocusWithin(picker);
    WidgetStates::TrackFocusVisible(outside);
    window.show();
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));

    inner->setFocus(Qt::MouseFocusReason);
    EXPECT_TRUE(WidgetStates::Get(picker, WidgetStates::FocusWithin));
    // Focus by a key press shows; focus by a click does not.
    QTest::keyClick(inner, Qt::Key_Tab);
    ASSERT_TRUE(outside->hasFocus());
    EXPECT_FALSE(WidgetStates::Get(picker, WidgetStates::FocusWithin));
    EXPECT_TRUE(WidgetStates::Get(outside, WidgetStates::FocusVisible));
    QTest::mouseClick(inner, Qt::LeftButton);
    QTest::mouseClick(outside, Qt::LeftButton);
    EXPECT_TRUE(outside->hasFocus());
    EXPECT_FALSE(WidgetStates::Get(outside, WidgetStates::FocusVisible));
}
