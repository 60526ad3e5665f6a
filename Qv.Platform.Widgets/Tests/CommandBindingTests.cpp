#include <Qv.Platform.Widgets/CommandBinding.h>
#include <Qv.Platform.Widgets/DataContext.h>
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

namespace {

// A view model whose command a screen's button runs.
class Screen final : public QObject
{
public:
    explicit Screen(std::function<bool()> canRun)
        : Run([this](const QVariant &) { ++Runs; }, [canRun](const QVariant &) { return canRun(); })
    { }
    ICommand *RunCommand() const { return const_cast<Command *>(&Run); }

    Command Run;
    int Runs = 0;
};

} // namespace

TEST(CommandBinding, AButtonRunsTheCommandItsDataContextOffersAndIsOwnConditionWithoutOne)
{
    bool allowed = false;
    Screen first([&] { return allowed; });
    Screen second([] { return true; });
    QWidget window;
    auto *button = new QPushButton(&window);
    CommandBinding *binding
        = CommandBinding::Bind(button, PathFrom<Screen>().Then(&Screen::RunCommand, ChangeWatch()));

    // No data context: no command, the button stands as its own condition says and does nothing.
    EXPECT_TRUE(button->isEnabled());
    button->click();
    binding->SetIsEnabled(false);
    EXPECT_FALSE(button->isEnabled());
    binding->SetIsEnabled(true);

    DataContext::Set(&window, &first);
    EXPECT_FALSE(button->isEnabled());
    allowed = true;
    first.Run.NotifyCanExecuteChanged();
    ASSERT_TRUE(button->isEnabled());
    button->click();

    DataContext::Set(&window, &second);
    button->click();
    EXPECT_EQ(first.Runs, 1);
    EXPECT_EQ(second.Runs, 1);
    // The old view model's availability no longer reaches the button.
    allowed = false;
    first.Run.NotifyCanExecuteChanged();
    EXPECT_TRUE(button->isEnabled());
}
