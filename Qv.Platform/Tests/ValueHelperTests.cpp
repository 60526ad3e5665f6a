#include <Qv.Platform/Cancellation.h>
#include <Qv.Platform/NanEquality.h>
#include <Qv.Platform/PhysicalMemory.h>
#include <Qv.Platform/TwoDigits.h>
#include <Qv.TestSupport/QtPrinters.h>

#include <gmock/gmock.h>

#include <cmath>
#include <limits>

using namespace Qv::Platform;

TEST(TwoDigits, PadsToTwoDigitsAfterTheSign)
{
    const std::pair<std::int32_t, const char *> cases[] = {
        {0, "00"},
        {7, "07"},
        {59, "59"},
        {123, "123"},
        {-7, "-07"},
        {-30, "-30"},
        {std::numeric_limits<std::int32_t>::min(), "-2147483648"},
    };
    for (const auto &[value, text] : cases)
        EXPECT_EQ(TwoDigits(value), QString::fromLatin1(text)) << value;
}

TEST(NanEquality, NaNEqualsNaNAndEqualValuesHashAlike)
{
    const double nan = std::nan("");
    const double otherNan = -std::nan("1");
    EXPECT_TRUE(SameDouble(nan, otherNan));
    EXPECT_TRUE(SameDouble(0.0, -0.0));
    EXPECT_FALSE(SameDouble(nan, 0.0));
    EXPECT_FALSE(SameDouble(1.0, 1.0 + 1e-15));
    EXPECT_EQ(HashDouble(nan), HashDouble(otherNan));
    EXPECT_EQ(HashDouble(0.0), HashDouble(-0.0));
    EXPECT_NE(HashDouble(1.0), HashDouble(2.0));
}

TEST(LinkedStopSource, StopsWithEitherToken)
{
    for (int which : {0, 1}) {
        std::stop_source first, second;
        const LinkedStopSource linked(first.get_token(), second.get_token());
        EXPECT_FALSE(linked.Token().stop_requested());
        (which == 0 ? first : second).request_stop();
        EXPECT_TRUE(linked.Token().stop_requested()) << which;
    }
    std::stop_source stopped;
    stopped.request_stop();
    EXPECT_TRUE(LinkedStopSource(stopped.get_token(), {}).Token().stop_requested());
}

TEST(PhysicalMemory, TheSystemTellsIt)
{
    // Every machine that runs the tests has more than 64 MB.
    EXPECT_GT(PhysicalMemoryBytes(), std::uint64_t(64) << 20);
}
