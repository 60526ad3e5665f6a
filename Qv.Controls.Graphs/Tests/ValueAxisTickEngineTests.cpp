#include <Qv.Controls.Graphs/Layout/ValueAxisTickEngine.h>

#include <gmock/gmock.h>

#include <limits>

using namespace Qv::Controls::Graphs::Layout;
using ValueTick = ValueAxisTickEngine::ValueTick;

namespace {

std::vector<QString> Labels(const std::vector<ValueTick> &ticks)
{
    std::vector<QString> labels;
    for (const ValueTick &t : ticks) {
        if (t.Label)
            labels.push_back(*t.Label);
    }
    return labels;
}

} // namespace

TEST(ValueAxisTickEngine, TicksOfARange)
{
    const auto ticks = ValueAxisTickEngine::Generate(0, 10, 100, std::nullopt, std::nullopt);
    EXPECT_EQ(ticks,
              (std::vector<ValueTick>{{0, "0"}, {2.5, {}}, {5, "5"}, {7.5, {}}, {10, "10"}}));

    const auto unit = ValueAxisTickEngine::Generate(0, 1, 300, std::nullopt, std::nullopt);
    EXPECT_THAT(Labels(unit), ::testing::ElementsAre("0.0", "0.1", "0.2", "0.3", "0.4", "0.5",
                                                     "0.6", "0.7", "0.8", "0.9", "1.0"));

    // The last major lies a whole step below the top: a trailing minor above it.
    const auto trailing = ValueAxisTickEngine::Generate(0, 9, 100, std::nullopt, std::nullopt);
    EXPECT_EQ(trailing.back(), (ValueTick{7.5, {}}));
    EXPECT_EQ(Labels(trailing).back(), "5");
}

TEST(ValueAxisTickEngine, StepChoice)
{
    const auto none = std::nullopt;
    struct Case
    {
        const char *name;
        double min, max, height;
        std::optional<double> preferred, emphasis;
        double expected;
    };
    const Case cases[] = {
        {"round numbers", 0, 10, 100, none, none, 5},
        {"emphasis 90 on 200 px", 0, 360, 200, none, 90, 90},
        {"emphasis thirds on 400 px", 0, 360, 400, none, 90, 30},
        {"preferred fits", 0, 360, 400, 30, 90, 30},
        {"preferred with 17 intervals refused", 0, 17, 2000, 1, none, 0.25},
        {"preferred with 16 intervals", 0, 16, 2000, 1, none, 1},
        {"preferred with one interval refused", 0, 10, 200, 10, none, 2},
        {"preferred NaN refused", 0, 10, 100, std::numeric_limits<double>::quiet_NaN(), none, 5},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_DOUBLE_EQ(
            ValueAxisTickEngine::SelectStep(c.min, c.max, c.height, c.preferred, c.emphasis),
            c.expected);
    }
}

TEST(ValueAxisTickEngine, LabelDecimalsAndFormat)
{
    struct Case
    {
        double step;
        int decimals;
    };
    const Case cases[] = {{5, 0},    {2.5, 1}, {0.25, 2},   {0.025, 3},   {0.1, 1}, {0.125, 3},
                          {1.25, 2}, {0.2, 1}, {1e-11, 10}, {5e-324, 10}, {1e20, 0}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.step);
        EXPECT_EQ(ValueAxisTickEngine::LabelDecimals(c.step), c.decimals);
    }
    EXPECT_EQ(ValueAxisTickEngine::FormatLabel(-0.0, 0), "0");
    EXPECT_EQ(ValueAxisTickEngine::FormatLabel(-1e-12, 2), "0.00");
    EXPECT_EQ(ValueAxisTickEngine::FormatLabel(0.375, 3), "0.375");
    EXPECT_EQ(ValueAxisTickEngine::FormatLabel(-12.5, 0), "-12");
    EXPECT_EQ(ValueAxisTickEngine::FormatLabel(1234567.5, 1), "1234567.5");

    // A step of 0.125: every label keeps its third decimal.
    const auto eighths = ValueAxisTickEngine::Generate(0, 0.5, 300, 0.125, std::nullopt);
    EXPECT_THAT(Labels(eighths),
                ::testing::ElementsAre("0.000", "0.125", "0.250", "0.375", "0.500"));
}

TEST(ValueAxisTickEngine, Emphasis)
{
    for (double v = 30; v < 360; v += 30) {
        SCOPED_TRACE(v);
        EXPECT_TRUE(ValueAxisTickEngine::IsEmphasized(v, 30, 0, 360, false));
    }
    EXPECT_FALSE(ValueAxisTickEngine::IsEmphasized(0, 30, 0, 360, false)) << "the ends";
    EXPECT_FALSE(ValueAxisTickEngine::IsEmphasized(360, 30, 0, 360, false));
    EXPECT_FALSE(ValueAxisTickEngine::IsEmphasized(45, 30, 0, 360, false));
    EXPECT_TRUE(ValueAxisTickEngine::IsEmphasized(0, std::nullopt, -6, 6, true));
    EXPECT_FALSE(ValueAxisTickEngine::IsEmphasized(0, std::nullopt, 0, 6, true))
        << "zero at an end";
    EXPECT_FALSE(ValueAxisTickEngine::IsEmphasized(std::numeric_limits<double>::quiet_NaN(), 30, 0,
                                                   360, true));
}

TEST(ValueAxisTickEngine, DegenerateRangesGiveNoTicks)
{
    const double inf = std::numeric_limits<double>::infinity();
    for (auto [min, max, h] : {std::tuple{1.0, 1.0, 100.0}, std::tuple{2.0, 1.0, 100.0},
                               std::tuple{0.0, 1.0, 0.0}, std::tuple{0.0, inf, 100.0}}) {
        SCOPED_TRACE(testing::Message() << min << " " << max << " " << h);
        EXPECT_TRUE(ValueAxisTickEngine::Generate(min, max, h, std::nullopt, std::nullopt).empty());
    }
}
