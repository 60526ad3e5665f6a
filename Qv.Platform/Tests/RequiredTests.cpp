#include <Qv.Platform/Required.h>

#include <gmock/gmock.h>

#include <functional>
#include <memory>

using Qv::Platform::ArgumentNullError;
using Qv::Platform::Required;

TEST(Required, AnEmptyArgumentFailsNamingTheParameter)
{
    const auto failsNaming = [](const char *name) {
        return testing::Throws<ArgumentNullError>(
            testing::Property(&ArgumentNullError::ParamName, QString::fromLatin1(name)));
    };
    EXPECT_THAT([&] { Required(std::shared_ptr<int>(), "service"); }, failsNaming("service"));
    EXPECT_THAT([&] { Required(std::function<void()>(), "callback"); }, failsNaming("callback"));

    const auto value = std::make_shared<int>(7);
    EXPECT_EQ(Required(value, "service"), value);
}
