#include <Qv.ChartIpc/ChartIpcClient.h>
#include <Qv.ChartIpc/ChartIpcProtocol.h>
#include <Qv.Platform/Exceptions.h>
#include <Qv.Platform/Ipc/LocalPipeConnector.h>
#include <Qv.TestSupport/FakeHostPlatform.h>
#include <Qv.TestSupport/FakePipeConnector.h>

#include <QTemporaryDir>

#include <gmock/gmock.h>

namespace {

using namespace Qv::ChartIpc;
using namespace std::chrono_literals;
using Qv::TestSupport::FakeClock;
using Qv::TestSupport::FakeHostPlatform;
using Qv::TestSupport::FakePipeConnector;
using ServerBehavior = FakePipeConnector::ServerBehavior;

const QString Base = ChartIpcProtocol::DefaultPipeBaseName;
const QString Session1 = QStringLiteral("qv.veltram.chartrequests.session-1");
const QString Message = QStringLiteral(R"({"SchemaVersion":1})");

TEST(ChartIpcProtocol, SessionPipeNames)
{
    EXPECT_EQ(ChartIpcProtocol::SessionPipeName(Base, 1), Session1);
    EXPECT_EQ(ChartIpcProtocol::SessionPipeName(QStringLiteral("x"), 0),
              QStringLiteral("x.session-0"));
    EXPECT_EQ(ChartIpcProtocol::SessionPipeName(QStringLiteral("x"), 4294967295u),
              QStringLiteral("x.session-4294967295"));
}

// The client over scripted servers on a fake clock; the session id is 1 unless unset.
struct ClientFixture : ::testing::Test
{
    std::shared_ptr<FakeClock> Clock = std::make_shared<FakeClock>();
    std::shared_ptr<FakePipeConnector> Connector = std::make_shared<FakePipeConnector>(Clock);
    std::shared_ptr<FakeHostPlatform> Platform = [] {
        auto platform = std::make_shared<FakeHostPlatform>();
        platform->SessionId = 1;
        return platform;
    }();
    ChartIpcClient Client{Connector, Platform, Clock};
    std::vector<QString> SessionPipes;

    bool Send(std::stop_token token = {}, std::optional<QString> baseName = std::nullopt)
    {
        return Client.TrySend(Message, 300ms, token, baseName,
                              [this](const QString &name) { SessionPipes.push_back(name); });
    }
    std::vector<std::pair<QString, long>> Attempts() const
    {
        std::vector<std::pair<QString, long>> attempts;
        for (const auto &attempt : Connector->Attempts())
            attempts.emplace_back(attempt.PipeName, long(attempt.Timeout.count()));
        return attempts;
    }
    using Attempt = std::pair<QString, long>;
};

TEST_F(ClientFixture, AServerOnTheBaseNameTakesTheMessageWithoutASessionLookUp)
{
    Connector->SetServer(Base, {});
    EXPECT_TRUE(Send());
    EXPECT_EQ(Attempts(), (std::vector<Attempt>{{Base, 300}}));
    ASSERT_EQ(Connector->Deliveries().size(), 1u);
    EXPECT_EQ(Connector->Deliveries()[0].Bytes, Message.toUtf8());
    EXPECT_EQ(Platform->SessionQueries(), 0);
    EXPECT_TRUE(SessionPipes.empty());
}

TEST_F(ClientFixture, TheSessionNameGetsWhatIsLeftButAtLeastFiftyMilliseconds)
{
    Connector->SetServer(Session1, {});
    EXPECT_TRUE(Send());
    EXPECT_EQ(Attempts(), (std::vector<Attempt>{{Base, 300}, {Session1, 50}}));
    EXPECT_EQ(SessionPipes, std::vector<QString>{Session1});
    EXPECT_EQ(Connector->Deliveries().at(0).PipeName, Session1);

    // A base name that fails at once leaves the whole time-out to the session name.
    Connector->SetServer(Base, {0ms, ServerBehavior::OtherUser, std::nullopt});
    const auto before = Connector->Attempts().size();
    EXPECT_TRUE(Send());
    EXPECT_EQ(Connector->Attempts().at(before + 1).Timeout, 300ms);
}

TEST_F(ClientFixture, NoServerOnEitherNameIsFalseAfterTheTimeOutAndFiftyMilliseconds)
{
    EXPECT_FALSE(Send());
    EXPECT_EQ(Attempts(), (std::vector<Attempt>{{Base, 300}, {Session1, 50}}));
    EXPECT_EQ(Clock->Elapsed(), 350ms);
    EXPECT_TRUE(SessionPipes.empty());
}

TEST_F(ClientFixture, WithoutASessionIdOnlyTheBaseNameIsTried)
{
    Platform->SessionId.reset();
    EXPECT_FALSE(Send());
    EXPECT_EQ(Attempts(), (std::vector<Attempt>{{Base, 300}}));
    EXPECT_EQ(Clock->Elapsed(), 300ms);
}

TEST_F(ClientFixture, AGivenBaseNameReplacesTheDefault)
{
    EXPECT_FALSE(Send({}, QStringLiteral("x")));
    EXPECT_EQ(Attempts(), (std::vector<Attempt>{{QStringLiteral("x"), 300},
                                                {QStringLiteral("x.session-1"), 50}}));
}

TEST_F(ClientFixture, AFailedWriteOnTheBaseNameEndsTheAttempt)
{
    Connector->SetServer(Base, {0ms, ServerBehavior::FailWrite, std::nullopt});
    Connector->SetServer(Session1, {});
    EXPECT_FALSE(Send());
    EXPECT_EQ(Attempts(), (std::vector<Attempt>{{Base, 300}}));
    EXPECT_TRUE(Connector->Deliveries().empty());
}

TEST_F(ClientFixture, AStoppedTokenIsFalse)
{
    Connector->SetServer(Base, {});
    std::stop_source stop;
    stop.request_stop();
    EXPECT_FALSE(Send(stop.get_token()));
    EXPECT_TRUE(Connector->Deliveries().empty());
}

TEST_F(ClientFixture, TheConnectedCallbackHearsTheServerBeforeTheWrite)
{
    Connector->SetServer(Base, {0ms, ServerBehavior::Accept, 777});
    std::vector<std::optional<std::int64_t>> servers;
    std::size_t deliveredBefore = 99;
    EXPECT_TRUE(
        Client.TrySend(Message, 300ms, {}, std::nullopt, {}, [&](std::optional<std::int64_t> id) {
            servers.push_back(id);
            deliveredBefore = Connector->Deliveries().size();
        }));
    EXPECT_EQ(servers, (std::vector<std::optional<std::int64_t>>{777}));
    EXPECT_EQ(deliveredBefore, 0u);
}

TEST(ChartIpcClient, FailuresOfOtherKindsPropagate)
{
    QTemporaryDir folder;
    const ChartIpcClient client(
        std::make_shared<Qv::Platform::Ipc::LocalPipeConnector>(folder.path()));
    EXPECT_THROW(client.TrySend(Message, 50ms, {}, QStringLiteral("../elsewhere")),
                 Qv::Platform::ArgumentError);
}

} // namespace
