#include <Qv.Platform.Widgets/Animations.h>
#include <Qv.Platform.Widgets/Entrance.h>

#include <QEasingCurve>
#include <QGraphicsOpacityEffect>
#include <QMenu>
#include <QSignalSpy>
#include <QVBoxLayout>
#include <QVariantAnimation>
#include <QWidget>

#include <gmock/gmock.h>

#include <memory>

using namespace Qv::Platform::Widgets;

namespace {

class InstantSwitchGuard
{
public:
    explicit InstantSwitchGuard(bool on)
        : m_Before(Animations::IsInstant())
    {
        Animations::SetInstant(on);
    }
    ~InstantSwitchGuard() { Animations::SetInstant(m_Before); }

private:
    bool m_Before;
};

} // namespace

TEST(Animations, InstantSwitchEndsFiniteAnimationsAtOnce)
{
    InstantSwitchGuard instant(true);
    QVariantAnimation animation;
    animation.setStartValue(0.0);
    animation.setEndValue(10.0);
    animation.setDuration(500);
    QSignalSpy finished(&animation, &QAbstractAnimation::finished);
    Animations::Start(&animation);
    EXPECT_EQ(animation.state(), QAbstractAnimation::Stopped);
    EXPECT_EQ(animation.currentValue().toDouble(), 10.0);
    EXPECT_EQ(finished.count(), 1);

    // An endless animation keeps running: only finite ones can end.
    QVariantAnimation endless;
    endless.setStartValue(0.0);
    endless.setEndValue(1.0);
    endless.setDuration(100);
    endless.setLoopCount(-1);
    Animations::Start(&endless);
    EXPECT_EQ(endless.state(), QAbstractAnimation::Running);
}

TEST(Animations, WithoutTheSwitchAnimationsRunTheirCourse)
{
    InstantSwitchGuard instant(false);
    QVariantAnimation animation;
    animation.setStartValue(0.0);
    animation.setEndValue(10.0);
    animation.setDuration(500);
    Animations::Start(&animation);
    EXPECT_EQ(animation.state(), QAbstractAnimation::Running);
    EXPECT_EQ(animation.currentValue().toDouble(), 0.0);
}

TEST(Entrance, ContentFadesInOverItsDurationEveryTimeItIsShown)
{
    InstantSwitchGuard instant(false);
    struct Case
    {
        const char *Name;
        int DurationMs;
    };
    for (const Case c : {Case{"application", Entrance::AppEntranceMs},
                         Case{"dialog", Entrance::DialogEntranceMs}}) {
        SCOPED_TRACE(c.Name);
        QWidget window;
        auto *content = new QWidget(&window);
        (new QVBoxLayout(&window))->addWidget(content);
        Entrance::Attach(content, c.DurationMs);
        window.show();

        QVariantAnimation *fade = Entrance::Running(content);
        ASSERT_NE(fade, nullptr);
        EXPECT_EQ(fade->duration(), c.DurationMs);
        EXPECT_EQ(Entrance::Opacity(content), 0.0);
        fade->setCurrentTime(c.DurationMs / 2);
        EXPECT_NEAR(Entrance::Opacity(content),
                    QEasingCurve(QEasingCurve::OutCubic).valueForProgress(0.5), 1e-9);
        fade->setCurrentTime(c.DurationMs);
        EXPECT_EQ(Entrance::Opacity(content), 1.0);
        // The effect goes with the fade, so later paints cost nothing extra.
        EXPECT_EQ(content->graphicsEffect(), nullptr);

        content->hide();
        content->show();
        ASSERT_NE(Entrance::Running(content), nullptr);
        EXPECT_EQ(Entrance::Opacity(content), 0.0);
    }
}

TEST(Entrance, InstantSwitchShowsContentAtFullOpacity)
{
    InstantSwitchGuard instant(true);
    QWidget window;
    auto *content = new QWidget(&window);
    Entrance::Attach(content, Entrance::AppEntranceMs);
    window.show();
    EXPECT_EQ(Entrance::Opacity(content), 1.0);
    EXPECT_EQ(content->graphicsEffect(), nullptr);
}

TEST(Entrance, PopupFadesItsWindowOpacityAndAnUnmarkedMenuDoesNot)
{
    InstantSwitchGuard instant(false);
    QMenu context;
    context.addAction("Copy");
    Entrance::AttachPopupFade(&context);
    QMenu dropDown;
    dropDown.addAction("Open");

    context.popup(QPoint(10, 10));
    dropDown.popup(QPoint(10, 10));
    QVariantAnimation *fade = Entrance::Running(&context);
    ASSERT_NE(fade, nullptr);
    EXPECT_EQ(fade->duration(), 100);
    EXPECT_EQ(context.windowOpacity(), 0.0);
    fade->setCurrentTime(100);
    EXPECT_EQ(context.windowOpacity(), 1.0);
    EXPECT_EQ(Entrance::Running(&dropDown), nullptr);
    EXPECT_EQ(dropDown.windowOpacity(), 1.0);
    context.close();
    dropDown.close();
}

TEST(Entrance, DetachStopsFadingAndLeavesTheWidgetOpaque)
{
    InstantSwitchGuard instant(false);
    QWidget window;
    auto *content = new QWidget(&window);
    Entrance::Attach(content, Entrance::DialogEntranceMs);
    window.show();
    Entrance::Detach(content);
    EXPECT_EQ(Entrance::Opacity(content), 1.0);
    content->hide();
    content->show();
    EXPECT_EQ(Entrance::Running(content), nullptr);
}
