#include <Qv.Platform.Widgets/CommandBinding.h>
#include <Qv.TestSupport/FakeClock.h>

#include <QAction>
#include <QPushButton>

#include <gmock/gmock.h>

#include <memory>

using namespace Qv::Platform;
using namespace Qv::Platform::Widgets;
using namespace Qv::TestSupport;
using namespace std::chrono_literals;

namespace {

QCoro::Task<void> Pause(FakeClock &clock, int &runs)
{
    ++runs;
    co_await clock.Delay(50ms);
}

} // namespace

TEST(CommandBinding, ActionFollowsAvailabilityAndTriggersWithItsParameter)
{
    bool allowed = false;
    QVariant seen;
    Command command([&](const QVariant &p) { seen = p; },
                    [&](const QVariant &) { return allowed; });
    QAction action;
    auto *binding = CommandBinding::Bind(&action, &command, QStringLiteral("Paris"));

    EXPECT_FALSE(action.isEnabled());
    allowed = true;
    command.NotifyCanExecuteChanged();
    EXPECT_TRUE(action.isEnabled());

    action.trigger();
    EXPECT_EQ(seen, QVariant(QStringLiteral("Paris")));
    binding->SetParameter(3);
    action.trigger();
    EXPECT_EQ(seen, QVariant(3));
}

TEST(CommandBinding, ButtonIsDisabledWhileAnAsyncCommandRunsAndWhenTheCommandIsGone)
{
    FakeClock clock;
    int runs = 0;
    auto command = std::make_unique<AsyncCommand>([&](QVariant) { return Pause(clock, runs); });
    QPushButton button;
    CommandBinding::Bind(&button, command.get());

    button.click();
    EXPECT_EQ(runs, 1);
    EXPECT_FALSE(button.isEnabled());
    button.click();
    EXPECT_EQ(runs, 1);
    clock.Advance(50ms);
    EXPECT_TRUE(button.isEnabled());

    command.reset();
    EXPECT_FALSE(button.isEnabled());
    button.click();
}
