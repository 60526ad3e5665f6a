#include <Qv.DialogServices/ICloseRequester.h>
#include <Qv.DialogServices/Widgets/CloseOnRequest.h>
#include <Qv.DialogServices/Widgets/IconHelper.h>
#include <Qv.DialogServices/Widgets/ThemedIcon.h>
#include <Qv.Platform.Widgets/DataContext.h>
#include <Qv.Platform.Widgets/ThemeRegistry.h>
#include <Qv.TestSupport/AsyncTest.h>

#include <QTest>
#include <QWidget>

#include <gmock/gmock.h>

using namespace Qv::DialogServices;
using Qv::Platform::Widgets::DataContext;
using Qv::Platform::Widgets::ThemeRegistry;
using Qv::Platform::Widgets::ThemeVariant;
using Qv::TestSupport::ProcessPendingEvents;

namespace {

class FakeRequester final : public QObject, public ICloseRequester
{
    Q_OBJECT

public:
    QMetaObject::Connection ConnectCloseRequested(QObject *context,
                                                  std::function<void()> handler) override
    {
        return connect(this, &FakeRequester::CloseRequested, context, std::move(handler));
    }

signals:
    void CloseRequested();
};

QColor CentreOf(const QIcon &icon)
{
    return icon.pixmap(IconHelper::IconSide).toImage().pixelColor(16, 16);
}

} // namespace

TEST(CloseOnRequest, OnlyTheCurrentDataContextClosesTheWindow)
{
    QWidget window;
    FakeRequester first;
    FakeRequester second;
    DataContext::Set(&window, &first);
    CloseOnRequest::SetIsEnabled(&window, true);
    window.show();

    DataContext::Set(&window, &second);
    emit first.CloseRequested();
    EXPECT_TRUE(window.isVisible()) << "the previous data context no longer reaches the window";
    DataContext::Set(&window, &second);
    emit second.CloseRequested();
    EXPECT_FALSE(window.isVisible()) << "without an action the window closes";
}

TEST(CloseOnRequest, TheActionRunsInsteadOfClosingAndOnlyWhileEnabled)
{
    QWidget window;
    FakeRequester requester;
    int actions = 0;
    CloseOnRequest::SetAction(&window, [&] { ++actions; });
    EXPECT_TRUE(CloseOnRequest::IsEnabled(&window));
    DataContext::Set(&window, &requester);
    window.show();
    emit requester.CloseRequested();
    EXPECT_EQ(actions, 1);
    EXPECT_TRUE(window.isVisible());

    CloseOnRequest::SetIsEnabled(&window, false);
    emit requester.CloseRequested();
    EXPECT_EQ(actions, 1);
    CloseOnRequest::SetIsEnabled(&window, true);
    CloseOnRequest::SetIsEnabled(&window, true);
    emit requester.CloseRequested();
    EXPECT_EQ(actions, 2) << "wiring twice subscribes once";

    window.close();
    ProcessPendingEvents();
    EXPECT_FALSE(CloseOnRequest::IsFollowing(&window)) << "a closed window lets go";
    emit requester.CloseRequested();
    EXPECT_EQ(actions, 2);
}

TEST(IconHelper, DegenerateGeometriesGiveNoIconAndAMissingColourDrawsBlack)
{
    ThemeRegistry registry;
    registry.DefineGeometry("Square", "M0 0L10 0L10 10L0 10Z");
    registry.DefineGeometry("Vertical", "M5 0L5 10");
    registry.DefineGeometry("Horizontal", "M0 5L10 5");
    registry.DefineColor("NotAGeometry", Qt::red, Qt::red);
    for (const char *key : {"Vertical", "Horizontal", "Missing", "NotAGeometry"})
        EXPECT_FALSE(IconHelper::CreateWindowIconFromStreamGeometry(key, 0.1, nullptr, &registry))
            << key;

    const auto black
        = IconHelper::CreateWindowIconFromStreamGeometry("Square", 0.1, nullptr, &registry);
    ASSERT_TRUE(black);
    EXPECT_EQ(CentreOf(*black), QColor(0, 0, 0));

    registry.DefineColor("TextFillColorSecondary", QColor(200, 10, 10), QColor(10, 10, 200));
    const auto red
        = IconHelper::CreateWindowIconFromStreamGeometry("Square", 0.25, nullptr, &registry);
    const QImage image = red->pixmap(32).toImage();
    EXPECT_EQ(image.pixelColor(16, 16), QColor(200, 10, 10));
    // A quarter of the square is left empty: 4 pixels on every side.
    EXPECT_EQ(image.pixelColor(2, 16).alpha(), 0);
    EXPECT_EQ(image.pixelColor(5, 16).alpha(), 255);
    EXPECT_EQ(image.pixelColor(29, 16).alpha(), 0);
}

TEST(IconHelper, AssetsAreFoundByAddressOrNotAtAll)
{
    EXPECT_FALSE(IconHelper::CreateWindowIconFromAsset("  "));
    EXPECT_FALSE(IconHelper::CreateWindowIconFromAsset("avares://Orvane/Assets/none.png"));
}

TEST(ThemedIcon, FollowsTheThemeOnlyBetweenShowingAndClosing)
{
    ThemeRegistry &themes = ThemeRegistry::Current();
    themes.SetVariant(ThemeVariant::Light);
    themes.DefineGeometry("ThemedIconTestGeometry", "M0 0L10 0L10 10L0 10Z");
    themes.DefineColor("TextFillColorSecondary", QColor(200, 10, 10), QColor(10, 10, 200));

    QWidget window;
    ThemedIcon::SetGeometry(&window, "ThemedIconTestGeometry");
    EXPECT_TRUE(ThemedIcon::IsWired(&window));
    EXPECT_EQ(CentreOf(window.windowIcon()), QColor(200, 10, 10)) << "drawn at once";
    EXPECT_FALSE(ThemedIcon::FollowsTheme(&window));

    window.show();
    EXPECT_TRUE(ThemedIcon::FollowsTheme(&window));
    themes.SetVariant(ThemeVariant::Dark);
    EXPECT_EQ(CentreOf(window.windowIcon()), QColor(10, 10, 200));

    window.close();
    ProcessPendingEvents();
    EXPECT_FALSE(ThemedIcon::FollowsTheme(&window));
    themes.SetVariant(ThemeVariant::Light);
    EXPECT_EQ(CentreOf(window.windowIcon()), QColor(10, 10, 200)) << "a closed window is left";

    // Set on an open window: drawn at once, but the theme is followed only after a new opening.
    QWidget open;
    open.show();
    ThemedIcon::SetGeometry(&open, "ThemedIconTestGeometry");
    EXPECT_EQ(CentreOf(open.windowIcon()), QColor(200, 10, 10));
    EXPECT_FALSE(ThemedIcon::FollowsTheme(&open));
    ThemedIcon::SetPaddingFactor(&open, 0.5);
    EXPECT_EQ(open.windowIcon().pixmap(32).toImage().pixelColor(5, 16).alpha(), 0);
}

#include "WindowBehaviourTests.moc"
