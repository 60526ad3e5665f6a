#include <Qv.Platform/ServiceContainer.h>
#include <Qv.TestSupport/QtPrinters.h>

#include <gmock/gmock.h>

#include <string>
#include <vector>

using namespace Qv::Platform;
using testing::HasSubstr;
using testing::ThrowsMessage;

namespace {

struct IGreeter
{
    virtual ~IGreeter() = default;
    virtual std::string Greet() const = 0;
};

struct Greeter final : IGreeter
{
    explicit Greeter(std::vector<std::string> *log = nullptr)
        : Log(log)
    { }
    ~Greeter() override
    {
        if (Log)
            Log->push_back("greeter gone");
    }
    std::string Greet() const override { return "hello"; }
    std::vector<std::string> *Log;
};

struct Consumer
{
    Consumer(std::shared_ptr<IGreeter> g, std::vector<std::string> *log)
        : Greeter(std::move(g))
        , Log(log)
    { }
    ~Consumer() { Log->push_back("consumer gone"); }
    std::shared_ptr<IGreeter> Greeter;
    std::vector<std::string> *Log;
};

struct Loop
{ };

} // namespace

TEST(ServiceContainer, SingletonsAreMadeOnceTransientsEachTime)
{
    ServiceContainer c;
    int made = 0;
    c.AddSingleton<IGreeter>([&](ServiceContainer &) {
        ++made;
        return std::make_shared<Greeter>();
    });
    c.AddTransient<std::string>(
        [](ServiceContainer &) { return std::make_shared<std::string>("x"); });
    EXPECT_EQ(made, 0);
    // Asking only for what was made makes nothing.
    EXPECT_EQ(c.GetCreatedService<IGreeter>(), nullptr);
    EXPECT_EQ(made, 0);
    const auto a = c.GetRequiredService<IGreeter>();
    EXPECT_EQ(c.GetCreatedService<IGreeter>(), a);
    const auto b = c.GetService<IGreeter>();
    EXPECT_EQ(a, b);
    EXPECT_EQ(made, 1);
    EXPECT_EQ(a->Greet(), "hello");
    EXPECT_NE(c.GetService<std::string>(), c.GetService<std::string>());
}

TEST(ServiceContainer, UnknownTypesAndCycles)
{
    ServiceContainer c;
    EXPECT_EQ(c.GetService<IGreeter>(), nullptr);
    EXPECT_THAT([&] { c.GetRequiredService<IGreeter>(); },
                ThrowsMessage<InvalidOperationError>(HasSubstr("IGreeter' has been registered")));
    c.AddSingleton<Loop>([](ServiceContainer &self) { return self.GetRequiredService<Loop>(); });
    EXPECT_THAT([&] { c.GetRequiredService<Loop>(); },
                ThrowsMessage<InvalidOperationError>(HasSubstr("circular dependency")));
}

TEST(ServiceContainer, FactoriesResolveDependenciesAndInstancesGoInReverseOrder)
{
    std::vector<std::string> log;
    {
        ServiceContainer c;
        c.AddInstance<IGreeter>(std::make_shared<Greeter>(&log));
        c.AddSingleton<Consumer>([&](ServiceContainer &self) {
            return std::make_shared<Consumer>(self.GetRequiredService<IGreeter>(), &log);
        });
        EXPECT_EQ(c.GetRequiredService<Consumer>()->Greeter->Greet(), "hello");
    }
    EXPECT_EQ(log, (std::vector<std::string>{"consumer gone", "greeter gone"}));
}

TEST(ServiceContainer, AFailingFactoryCanBeRetried)
{
    ServiceContainer c;
    int calls = 0;
    c.AddSingleton<IGreeter>([&](ServiceContainer &) -> std::shared_ptr<IGreeter> {
        if (++calls == 1)
            throw IOError(QStringLiteral("not yet"));
        return std::make_shared<Greeter>();
    });
    EXPECT_THROW(c.GetRequiredService<IGreeter>(), IOError);
    EXPECT_NE(c.GetRequiredService<IGreeter>(), nullptr);
}
