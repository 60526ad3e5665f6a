#include <Qv.Platform/Async.h>
#include <Qv.Platform/Messenger.h>
#include <Qv.TestSupport/AsyncTest.h>

#include <QObject>

#include <gmock/gmock.h>

#include <memory>

namespace {

using Qv::Platform::Messenger;

struct Greeting
{
    QString Text;
};
struct Farewell
{ };

QCoro::Task<void> StepsAroundAYield(QStringList &steps)
{
    steps << "before";
    co_await Qv::Platform::Async::YieldToEventLoop();
    steps << "after";
}

} // namespace

TEST(Messenger, DeliversByTypeToLiveRecipientsOnly)
{
    Messenger messenger;
    auto first = std::make_unique<QObject>();
    QObject second;
    QStringList heard;
    messenger.Register<Greeting>(first.get(), [&](const Greeting &g) { heard << "1:" + g.Text; });
    messenger.Register<Greeting>(&second, [&](const Greeting &g) { heard << "2:" + g.Text; });
    messenger.Register<Farewell>(&second, [&](const Farewell &) { heard << "2:bye"; });

    messenger.Send(Greeting{"hi"});
    first.reset();
    messenger.Send(Greeting{"again"});
    messenger.Send(Farewell{});
    EXPECT_EQ(heard, (QStringList{"1:hi", "2:hi", "2:again", "2:bye"}));
}

TEST(AsyncKit, YieldLetsTheEventLoopRunFirst)
{
    QStringList steps;
    QObject context;
    QMetaObject::invokeMethod(
        &context, [&] { steps << "queued"; }, Qt::QueuedConnection);
    Qv::TestSupport::RunUntilDone(StepsAroundAYield(steps));
    EXPECT_EQ(steps, (QStringList{"before", "queued", "after"}));
}
