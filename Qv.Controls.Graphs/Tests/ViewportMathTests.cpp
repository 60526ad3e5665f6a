#include "TestData.h"

#include <Qv.Controls.Graphs/GraphHitTester.h>
#include <Qv.Controls.Graphs/GraphScrollBarMath.h>
#include <Qv.Controls.Graphs/GraphViewportMath.h>

#include <gmock/gmock.h>

#include <cmath>
#include <limits>

using namespace Qv::Controls::Graphs;
using namespace Qv::Controls::Graphs::Tests;

namespace {

constexpr double Inf = std::numeric_limits<double>::infinity();

struct Window
{
    double Min;
    double Max;
};

void ExpectWindow(const GraphViewport &v, Window w)
{
    EXPECT_NEAR(v.TimeMin(), w.Min, 1e-9);
    EXPECT_NEAR(v.TimeMax(), w.Max, 1e-9);
}

const TimeAxisDefinition s_Axis = MakeTimeAxis(0, 100);

} // namespace

TEST(GraphViewportMath, Pan)
{
    struct Case
    {
        const char *name;
        Window start;
        double deltaPixels;
        Window expected;
    };
    const Case cases[] = {
        {"later by a quarter", {10, 30}, 50, {15, 35}},
        {"earlier", {10, 30}, -100, {0, 20}},
        {"already at the end", {80, 100}, 40, {80, 100}},
        {"wider than the data", {0, 150}, 30, {0, 150}},
        {"wider than the data pulled left", {0, 150}, -30, {0, 150}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        ExpectWindow(GraphViewportMath::Pan(GraphViewport(c.start.Min, c.start.Max), c.deltaPixels,
                                            200, s_Axis),
                     c.expected);
    }
}

TEST(GraphViewportMath, ZoomKeepsTheRightEdge)
{
    struct Case
    {
        const char *name;
        Window start;
        double factor;
        double minSpan;
        Window expected;
    };
    const Case cases[] = {
        {"in", {40, 60}, 0.5, 1, {50, 60}},
        {"out", {40, 60}, 2, 1, {20, 60}},
        {"out past the start", {0, 20}, 4, 1, {0, 80}},
        {"out beyond the data", {40, 60}, 100, 1, {0, 100}},
        {"in stops at the minimum", {40, 60}, 0.01, 5, {55, 60}},
        {"in below the minimum leaves it", {40, 42}, 0.5, 5, {40, 42}},
        {"out below the minimum still widens", {40, 42}, 1.5, 5, {37, 42}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        ExpectWindow(GraphViewportMath::Zoom(GraphViewport(c.start.Min, c.start.Max), c.factor,
                                             c.minSpan, s_Axis),
                     c.expected);
    }
}

TEST(GraphViewportMath, ZoomAtKeepsTheAnchoredTime)
{
    struct Case
    {
        const char *name;
        Window start;
        double factor;
        double anchor;
        Window expected;
    };
    const Case cases[] = {
        {"quarter anchor", {40, 80}, 0.5, 0.25, {45, 65}},
        {"NaN anchor is the centre", {40, 80}, 0.5, NaN, {50, 70}},
        {"anchor clamped", {40, 80}, 0.5, 7, {60, 80}},
        {"pushed inside at the start", {0, 40}, 2, 0.1, {0, 80}},
        {"pushed inside at the end", {60, 100}, 2, 0.9, {20, 100}},
        {"zero factor", {40, 80}, 0, 0.5, {40, 80}},
        {"infinite factor", {40, 80}, Inf, 0.5, {40, 80}},
        {"NaN factor", {40, 80}, NaN, 0.5, {40, 80}},
        {"empty window", {40, 40}, 0.5, 0.5, {40, 40}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        ExpectWindow(GraphViewportMath::ZoomAt(GraphViewport(c.start.Min, c.start.Max), c.factor,
                                               c.anchor, 1, s_Axis),
                     c.expected);
    }
}

TEST(GraphViewportMath, WindowOperationsKeepOverrides)
{
    const GraphViewport v = GraphViewport(10, 30).WithAxisRange("a", {1, 2});
    EXPECT_EQ(GraphViewportMath::Pan(v, 10, 100, s_Axis).ValueAxisRanges(), v.ValueAxisRanges());
    EXPECT_EQ(GraphViewportMath::ZoomAt(v, 0.5, 0.5, 1, s_Axis).ValueAxisRanges(),
              v.ValueAxisRanges());
}

TEST(GraphViewportMath, SnapAndAdjustAxisRange)
{
    struct Case
    {
        const char *name;
        double min, max;
        double expectedMin, expectedMax;
    };
    const Case cases[] = {
        {"hundredths", 0.123, 0.456, 0.12, 0.46},
        {"whole numbers", -3.2, 7.9, -4, 8},
        {"zero width near 1000", 1000, 1000, 1000 - 5e-6, 1000 + 5e-6},
        {"already whole", 0, 360, 0, 360},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const AxisRange r = GraphViewportMath::SnapAxisRange(c.min, c.max);
        EXPECT_NEAR(r.Min, c.expectedMin, 1e-9);
        EXPECT_NEAR(r.Max, c.expectedMax, 1e-9);
    }

    const AxisRange widened = GraphViewportMath::AdjustAxisRange({0, 10}, std::exp(0.4));
    // Half width 5 × e^0.4 = 7.459 about 5, snapped outward to whole numbers.
    EXPECT_EQ(widened, (AxisRange{-3, 13}));
    const AxisRange same{2, 4};
    EXPECT_EQ(GraphViewportMath::AdjustAxisRange(same, 0), same);
    EXPECT_EQ(GraphViewportMath::AdjustAxisRange(same, NaN), same);
    EXPECT_EQ(GraphViewportMath::AdjustAxisRange(same, -1), same);
}

TEST(GraphScrollBarMath, ScrollableFractionAndThumb)
{
    EXPECT_TRUE(GraphScrollBarMath::IsScrollable(0, 50, 0, 100));
    EXPECT_FALSE(GraphScrollBarMath::IsScrollable(0, 100, 0, 100));
    EXPECT_FALSE(GraphScrollBarMath::IsScrollable(0, 100 - 1e-11, 0, 100)) << "within 1e-12";
    EXPECT_FALSE(GraphScrollBarMath::IsScrollable(0, 0, 0, 100));
    EXPECT_FALSE(GraphScrollBarMath::IsScrollable(0, 10, 0, Inf));
    EXPECT_DOUBLE_EQ(GraphScrollBarMath::ScrollFraction(25, 75, 0, 100), 0.5);
    EXPECT_DOUBLE_EQ(GraphScrollBarMath::ScrollFraction(-25, 25, 0, 100), 0.0);
    EXPECT_DOUBLE_EQ(GraphScrollBarMath::ScrollFraction(0, 100, 0, 100), 0.0);

    struct Case
    {
        const char *name;
        QRectF track;
        Window view;
        QRectF expected;
    };
    const Case cases[] = {
        {"half at the middle", {10, 5, 300, 8}, {25, 75}, {85, 5, 150, 8}},
        {"one hundredth gets 24 px", {0, 0, 300, 8}, {0, 1}, {0, 0, 24, 8}},
        {"narrow track caps the minimum", {0, 0, 10, 8}, {0, 1}, {0, 0, 10, 8}},
        {"not scrollable fills the track", {0, 0, 300, 8}, {0, 100}, {0, 0, 300, 8}},
        {"zero-width track", {4, 2, 0, 8}, {0, 1}, {4, 2, 0, 8}},
        {"negative height", {4, 2, -1, -3}, {0, 1}, {4, 2, 0, 0}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const QRectF thumb = GraphScrollBarMath::ThumbFor(c.track, c.view.Min, c.view.Max, 0, 100);
        EXPECT_DOUBLE_EQ(thumb.x(), c.expected.x());
        EXPECT_DOUBLE_EQ(thumb.y(), c.expected.y());
        EXPECT_DOUBLE_EQ(thumb.width(), c.expected.width());
        EXPECT_DOUBLE_EQ(thumb.height(), c.expected.height());
    }
}

TEST(GraphScrollBarMath, WindowsFromFractionsThumbsAndSteps)
{
    const GraphViewport v(20, 40);
    struct Case
    {
        const char *name;
        GraphViewport result;
        Window expected;
    };
    const Case cases[] = {
        {"fraction 1 ends at MaxX", GraphScrollBarMath::WindowAtFraction(v, 1, s_Axis), {80, 100}},
        {"fraction NaN starts at MinX",
         GraphScrollBarMath::WindowAtFraction(v, NaN, s_Axis),
         {0, 20}},
        {"negative fraction", GraphScrollBarMath::WindowAtFraction(v, -3, s_Axis), {0, 20}},
        {"fraction above 1", GraphScrollBarMath::WindowAtFraction(v, 3, s_Axis), {80, 100}},
        {"not scrollable",
         GraphScrollBarMath::WindowAtFraction(GraphViewport(0, 100), 0.5, s_Axis),
         {0, 100}},
        {"thumb at half travel",
         GraphScrollBarMath::WindowAtThumbLeft(v, {10, 0, 100, 8}, 20, 50, s_Axis),
         {40, 60}},
        {"thumb with no travel",
         GraphScrollBarMath::WindowAtThumbLeft(v, {10, 0, 20, 8}, 20, 50, s_Axis),
         {20, 40}},
        {"thumb at NaN",
         GraphScrollBarMath::WindowAtThumbLeft(v, {10, 0, 100, 8}, 20, NaN, s_Axis),
         {20, 40}},
        {"page forward", GraphScrollBarMath::Step(v, 1, 1.0, s_Axis), {40, 60}},
        {"small step back", GraphScrollBarMath::Step(v, -1, 0.1, s_Axis), {18, 38}},
        {"page past the end",
         GraphScrollBarMath::Step(GraphViewport(70, 90), 1, 1.0, s_Axis),
         {80, 100}},
        {"page past the start", GraphScrollBarMath::Step(v, -1, 5, s_Axis), {0, 20}},
        {"zero step", GraphScrollBarMath::Step(v, 0, 1, s_Axis), {20, 40}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        ExpectWindow(c.result, c.expected);
    }
}

namespace {

// A plot 100 wide and 100 high at (50, 20), times 0..10, one axis 0..10.
Layout::GraphScene MakeHitScene()
{
    Layout::GraphScene scene;
    scene.PlotArea = QRectF(50, 20, 100, 100);
    scene.TimeMin = 0;
    scene.TimeMax = 10;
    Layout::ValueAxisLayout axis;
    axis.AxisId = "v";
    axis.Min = 0;
    axis.Max = 10;
    scene.ValueAxes.push_back(axis);
    return scene;
}

} // namespace

TEST(GraphHitTester, NearestIndex)
{
    const std::vector<double> t{1, 2, 4, 8};
    struct Case
    {
        double t;
        std::size_t expected;
    };
    const Case cases[] = {{0, 0}, {1, 0}, {1.5, 0}, {1.6, 1}, {3, 1}, {3.01, 2}, {8, 3}, {99, 3}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.t);
        EXPECT_EQ(GraphHitTester::NearestIndex(t, c.t), c.expected);
    }
    EXPECT_EQ(GraphHitTester::NearestIndex({}, 3), 0u);
}

TEST(GraphHitTester, FindsTheNearestSampleWithTiesToTheEarlier)
{
    const Layout::GraphScene scene = MakeHitScene();
    const auto x = Ramp(11, 0, 1);
    // Series a and b have the same sample at t = 5, value 5: a tie goes to the earlier series.
    GraphSeries a = MakeSeries("a", "0", "v", x, Ramp(11, 0, 1));
    a.SeriesLabel = QStringLiteral("Label A");
    GraphSeries b = MakeSeries("b", "1", "v", x, Ramp(11, 0, 1));
    GraphSeries elsewhere = MakeSeries("c", "2", "missing", x, Ramp(11, 0, 1));
    GraphSeries empty = MakeSeries("d", "3", "v", Samples({}), Samples({}));
    const auto data
        = MakeData({empty, elsewhere, a, b}, {MakeAxis("v", 0, 10)}, MakeTimeAxis(0, 10));

    // Sample 5 of a sits at (100, 70).
    const auto hit = GraphHitTester::HitTest(*data, scene, QPointF(101, 69));
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->SeriesId, "a");
    EXPECT_EQ(hit->SampleIndex, 5);
    EXPECT_EQ(hit->SeriesLabel, "Label A");
    EXPECT_DOUBLE_EQ(hit->X, 5);

    // Midway between samples 5 and 6 of a line y = x: equal distance, the lower index wins.
    const auto mid = GraphHitTester::HitTest(*data, scene, QPointF(105, 65));
    ASSERT_TRUE(mid);
    EXPECT_EQ(mid->SampleIndex, 5);

    EXPECT_FALSE(GraphHitTester::HitTest(*data, scene, QPointF(40, 70))) << "outside the plot";
    // 14 pixels straight below sample 0 at (50, 120) is outside; move right instead.
    GraphSeries flat = MakeSeries("f", "0", "v", x, Generate(11, [](std::size_t) { return 10.0; }));
    const auto flatData = MakeData({flat}, {MakeAxis("v", 0, 10)}, MakeTimeAxis(0, 10));
    EXPECT_FALSE(GraphHitTester::HitTest(*flatData, scene, QPointF(100, 34))) << "exactly 14 px";
    const auto near = GraphHitTester::HitTest(*flatData, scene, QPointF(100, 33.9));
    ASSERT_TRUE(near);
    EXPECT_EQ(near->SeriesLabel, flat.ColorLabel) << "falls back to the colour label";
}
