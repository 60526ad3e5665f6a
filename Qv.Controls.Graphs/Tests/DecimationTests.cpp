#include "TestData.h"

#include <Qv.Controls.Graphs/Layout/SeriesMinMaxPyramid.h>
#include <Qv.Controls.Graphs/Layout/SeriesWrapCrossings.h>
#include <Qv.Controls.Graphs/SeriesDecimator.h>

#include <gmock/gmock.h>

#include <cmath>
#include <limits>
#include <random>

using namespace Qv::Controls::Graphs;
using namespace Qv::Controls::Graphs::Layout;
using namespace Qv::Controls::Graphs::Tests;
using Polylines = std::vector<std::vector<QPointF>>;

namespace {

MATCHER_P2(IsPoint, x, y, "")
{
    return std::abs(arg.x() - x) < 1e-9 && std::abs(arg.y() - y) < 1e-9;
}

std::pair<double, double> BruteForce(const std::vector<double> &v, std::size_t from, std::size_t to)
{
    double lo = std::numeric_limits<double>::max();
    double hi = -lo;
    for (std::size_t i = from; i < to; ++i) {
        if (v[i] < lo)
            lo = v[i];
        if (v[i] > hi)
            hi = v[i];
    }
    return {lo, hi};
}

// Columns of a decimated polyline: how many points fall in each pixel column.
std::map<int, int> PointsPerColumn(const std::vector<QPointF> &points)
{
    std::map<int, int> columns;
    for (const QPointF &p : points)
        ++columns[static_cast<int>(std::floor(p.x()))];
    return columns;
}

} // namespace

TEST(SeriesMinMaxPyramid, QueryMatchesAScanForAnyRange)
{
    std::mt19937 random(7);
    std::uniform_real_distribution<double> value(-100, 100);
    std::vector<double> v(20000);
    for (double &x : v)
        x = value(random);
    v[4096] = NaN;
    v[777] = NaN;
    const auto array = SampleArray::Create(v);
    const auto pyramid = SeriesMinMaxPyramid::For(array);
    std::uniform_int_distribution<std::size_t> index(0, v.size());
    for (int k = 0; k < 2000; ++k) {
        std::size_t a = index(random), b = index(random);
        if (a > b)
            std::swap(a, b);
        SCOPED_TRACE(testing::Message() << a << ".." << b);
        ASSERT_EQ(pyramid->Query(a, b), BruteForce(v, a, b));
    }
    for (auto [a, b] :
         {std::pair<std::size_t, std::size_t>{0, 8192}, {5, 40}, {0, 20000}, {16, 16}}) {
        SCOPED_TRACE(testing::Message() << a << ".." << b);
        EXPECT_EQ(pyramid->Query(a, b), BruteForce(v, a, b));
    }
    EXPECT_EQ(pyramid->Level1().size(), 1250u);
    EXPECT_EQ(pyramid->Level2().size(), 79u);
    EXPECT_EQ(pyramid->Level3().size(), 5u);
}

TEST(SeriesMinMaxPyramid, ANaNAtABlockStartDoesNotHideTheBlock)
{
    std::vector<double> v(8192, 0.0);
    v[0] = NaN; // first sample of block 0
    v[3] = -50; // its extremes must survive
    v[9] = 70;
    v[4096] = NaN; // first sample of a level-3 entry
    v[4100] = 90;
    for (std::size_t i = 16; i < 32; ++i)
        v[i] = NaN; // a block of NaN contributes nothing
    const auto pyramid = SeriesMinMaxPyramid::For(SampleArray::Create(v));
    EXPECT_EQ(pyramid->Query(0, 8192), (std::pair<double, double>{-50, 90}));
    EXPECT_EQ(pyramid->Query(16, 32),
              (std::pair<double, double>{std::numeric_limits<double>::max(),
                                         -std::numeric_limits<double>::max()}));
    EXPECT_EQ(pyramid->Query(0, 16), (std::pair<double, double>{-50, 70}));
}

TEST(SeriesMinMaxPyramid, BuiltOncePerArrayAndKeepsItAlive)
{
    auto array = Ramp(1000, 0, 1);
    const auto before = SeriesMinMaxPyramid::BuildCount();
    const auto first = SeriesMinMaxPyramid::For(array);
    const auto second = SeriesMinMaxPyramid::For(array);
    EXPECT_EQ(first, second);
    EXPECT_EQ(SeriesMinMaxPyramid::BuildCount(), before + 1);
    array.reset();
    EXPECT_EQ(first->Query(0, 1000), (std::pair<double, double>{0, 999}));
}

TEST(SeriesDecimator, ColumnScanByHand)
{
    const auto t = Samples({0, 0.1, 0.2, 0.3, 1.0, 1.1, 1.5, 1.9});
    const auto v = Samples({5, 9, 1, 4, 3, 3, 8, 2});
    const Polylines lines
        = SeriesDecimator::Decimate(t, v, std::nullopt, 0, 2, QRectF(0, 0, 2, 10), 0, 10);
    ASSERT_EQ(lines.size(), 1u);
    // Column 0 has both extremes in time order; column 1 only its maximum (its minimum is its
    // last).
    EXPECT_THAT(lines[0], ::testing::ElementsAre(IsPoint(0, 5), IsPoint(0.1, 1), IsPoint(0.2, 9),
                                                 IsPoint(0.3, 6), IsPoint(1, 7), IsPoint(1.5, 2),
                                                 IsPoint(1.9, 8)));
}

TEST(SeriesDecimator, UniformDenseByHand)
{
    std::vector<double> values(32, 0.0);
    values[3] = 10;
    values[5] = -10;
    values[20] = 4; // column 2 spikes up only
    const auto lines = SeriesDecimator::Decimate(Ramp(32, 0, 1), Samples(values), std::nullopt, 0,
                                                 32, QRectF(0, 0, 4, 20), -10, 10);
    ASSERT_EQ(lines.size(), 1u);
    // Equal distances from the first value: the minimum first, both at the column centre.
    EXPECT_THAT(lines[0], ::testing::ElementsAre(IsPoint(0, 10), IsPoint(0.5, 20), IsPoint(0.5, 0),
                                                 IsPoint(7 * 0.125, 10), IsPoint(1, 10),
                                                 IsPoint(15 * 0.125, 10), IsPoint(2, 10),
                                                 IsPoint(2.5, 6), IsPoint(23 * 0.125, 10),
                                                 IsPoint(3, 10), IsPoint(31 * 0.125, 10)));
}

TEST(SeriesDecimator, WindowEdgesAndSparseSeries)
{
    const auto t = Ramp(10, 0, 1);
    const auto v = Ramp(10, 0, 1);
    const QRectF plot(0, 0, 100, 100);
    struct Case
    {
        const char *name;
        double t0, t1;
        std::size_t expectedPoints;
    };
    const Case cases[] = {
        {"all", 0, 9, 10},
        {"t0 on a sample draws the one before", 3, 5, 5},
        {"between samples", 3.5, 4.5, 3},
        {"before the data", -5, -1, 0},
        {"after the data", 10, 12, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const auto lines = SeriesDecimator::Decimate(t, v, std::nullopt, c.t0, c.t1, plot, 0, 9);
        std::size_t points = 0;
        for (const auto &line : lines)
            points += line.size();
        EXPECT_EQ(points, c.expectedPoints);
    }
    const auto first = SeriesDecimator::Decimate(t, v, std::nullopt, 3, 5, plot, 0, 9);
    ASSERT_EQ(first.size(), 1u);
    EXPECT_DOUBLE_EQ(first[0].front().x(), -50) << "sample 2, beyond the left edge";
    EXPECT_TRUE(
        SeriesDecimator::Decimate(Samples({1}), Samples({1}), std::nullopt, 0, 2, plot, 0, 9)
            .empty());
    EXPECT_TRUE(SeriesDecimator::Decimate(t, v, std::nullopt, 2, 2, plot, 0, 9).empty());
    EXPECT_TRUE(SeriesDecimator::Decimate(t, v, std::nullopt, 0, 9, plot, 5, 5).empty());
    EXPECT_TRUE(
        SeriesDecimator::Decimate(t, v, std::nullopt, 0, 9, QRectF(0, 0, 0, 10), 0, 9).empty());
}

TEST(SeriesDecimator, WrapsBreakTheLine)
{
    const auto t = Ramp(7, 0, 1);
    const WrapRange degrees{0, 360};
    const QRectF plot(0, 0, 600, 360);
    // 359.5 → 0.3 wraps; a jump of exactly 180 does not; sample 5 sits alone between two wraps.
    const auto v = Samples({358, 359.5, 0.3, 180.3, 0.3, 200, 10});
    const auto lines = SeriesDecimator::Decimate(t, v, degrees, 0, 6, plot, 0, 360);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0].size(), 2u);
    EXPECT_DOUBLE_EQ(lines[0].back().x(), 100) << "ends at sample 1";
    EXPECT_DOUBLE_EQ(lines[1].front().x(), 200) << "starts at sample 2";
    EXPECT_EQ(lines[1].size(), 3u) << "samples 2 to 4; 180 is not a wrap";

    EXPECT_EQ(SeriesDecimator::Decimate(t, v, std::nullopt, 0, 6, plot, 0, 360).size(), 1u);
}

TEST(SeriesDecimator, CrossingsAreComputedOncePerArray)
{
    const auto t = Ramp(1000, 0, 1);
    const auto v = Generate(1000, [](std::size_t i) { return std::fmod(i * 7.0, 360.0); });
    const QRectF plot(0, 0, 800, 300);
    const auto before = SeriesWrapCrossings::ScanCount();
    const auto a = SeriesDecimator::Decimate(t, v, WrapRange{0, 360}, 0, 999, plot, 0, 360);
    const auto b = SeriesDecimator::Decimate(t, v, WrapRange{0, 360}, 100, 400, plot, 0, 360);
    EXPECT_EQ(SeriesWrapCrossings::ScanCount(), before + 1);
    EXPECT_EQ(a.size(), SeriesWrapCrossings::For(v, 180)->size() + 1);
    EXPECT_FALSE(b.empty());
}

TEST(SeriesDecimator, DenseSeriesKeepAtMostFourPointsPerColumnWithTheirSpikes)
{
    const std::size_t n = 100000;
    const QRectF plot(0, 0, 1000, 200);
    for (bool uniform : {true, false}) {
        SCOPED_TRACE(uniform ? "uniform" : "column scan");
        // The non-uniform series changes its step half-way, so the uniform test fails.
        const auto t = Generate(n, [&](std::size_t i) {
            return uniform || i < n / 2 ? static_cast<double>(i) : n / 2 + (i - n / 2) * 1.5;
        });
        const double t1 = (*t)[n - 1];
        const auto v = Generate(
            n, [&](std::size_t i) { return i == 31337 ? 95.0 : std::sin(i * 0.001) * 10; });
        const auto lines = SeriesDecimator::Decimate(t, v, std::nullopt, 0, t1, plot, -100, 100);
        ASSERT_EQ(lines.size(), 1u);
        for (const auto &[column, count] : PointsPerColumn(lines[0]))
            EXPECT_LE(count, 4) << "column " << column;
        // The spike of 95 reaches y = 100 - 95 = 5.
        const auto top
            = std::min_element(lines[0].begin(), lines[0].end(),
                               [](const QPointF &a, const QPointF &b) { return a.y() < b.y(); });
        EXPECT_DOUBLE_EQ(top->y(), 5);
        const double spikeX = (*t)[31337] * plot.width() / t1;
        if (uniform)
            EXPECT_DOUBLE_EQ(top->x(), std::floor(spikeX) + 0.5) << "at the column centre";
        else
            EXPECT_DOUBLE_EQ(top->x(), spikeX) << "at its own time";
    }
}

TEST(SeriesDecimator, AColumnBoundedByItsEndsAddsNoExtremes)
{
    // Monotonic data: every column's first and last are its extremes.
    const auto lines = SeriesDecimator::Decimate(Ramp(1000, 0, 1), Ramp(1000, 0, 1), std::nullopt,
                                                 0, 999, QRectF(0, 0, 100, 100), 0, 999);
    ASSERT_EQ(lines.size(), 1u);
    for (const auto &[column, count] : PointsPerColumn(lines[0]))
        EXPECT_LE(count, 2) << "column " << column;
}

TEST(SeriesDecimator, AHugeGapDoesNotOverflowTheColumnCount)
{
    // One sample far beyond the window: the segment spans ~1e17 columns.
    const auto t = Samples({0, 1, 2, 3, 1e15});
    const auto v = Samples({0, 1, 0, 1, 0});
    const auto lines
        = SeriesDecimator::Decimate(t, v, std::nullopt, 0, 3, QRectF(0, 0, 300, 100), 0, 1);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].size(), 5u);
    // Zoomed far in with a far-left column index.
    const auto far
        = SeriesDecimator::Decimate(Ramp(100000, -1e12, 2e7), Ramp(100000, 0, 1), std::nullopt, 1e9,
                                    1e9 + 1, QRectF(0, 0, 300, 100), 0, 1e5);
    EXPECT_LE(far.size(), 1u);
}
