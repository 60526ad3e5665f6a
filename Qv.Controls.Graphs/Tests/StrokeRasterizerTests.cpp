#include "RenderSupport.h"

#include <Qv.Controls.Graphs/ForkJoinPool.h>
#include <Qv.Controls.Graphs/Internal/DashProfiles.h>
#include <Qv.Controls.Graphs/Internal/StrokeRasterizer.h>

#include <gmock/gmock.h>

#include <bit>
#include <chrono>
#include <cstdint>
#include <thread>

using namespace Qv::Controls::Graphs;
using namespace Qv::Controls::Graphs::Tests;

namespace {

const QColor Blue(0x20, 0x40, 0xC0);

// A horizontal run, a vertical run, a diagonal and a zigzag: the shapes decimated series make.
Layout::PolylineGeometry PolylineFixture()
{
    Layout::PolylineGeometry g;
    g.BeginFigure();
    for (QPointF p :
         {QPointF(4, 10.5), QPointF(50, 10.5), QPointF(70.5, 5), QPointF(70.5, 50), QPointF(90, 30),
          QPointF(92, 8), QPointF(94, 52), QPointF(96, 12), QPointF(116, 40)})
        g.Append(p);
    g.Finish();
    return g;
}

QPen SeriesPen(const QColor &colour, const QList<qreal> &dashes = {})
{
    QPen pen(QBrush(colour), 1.6, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    if (!dashes.isEmpty())
        pen.setDashPattern(dashes);
    return pen;
}

QImage Reference(const Layout::PolylineGeometry &g, const QPen &pen, double dpr)
{
    QImage image = MakeImage({120, 60}, dpr);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(pen);
    const auto f = g.Figure(0);
    p.drawPolyline(f.data(), static_cast<int>(f.size()));
    return image;
}

QImage Ours(const Layout::PolylineGeometry &g, const QPen &pen, double dpr,
            QImage::Format format = QImage::Format_ARGB32_Premultiplied,
            QRectF clip = QRectF(0, 0, 120, 60))
{
    QImage image = MakeImage({120, 60}, dpr).convertToFormat(format);
    QPainter p(&image);
    Internal::StrokeRasterizer rasterizer;
    rasterizer.Stroke(p, g, pen, clip);
    p.end();
    return image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
}

// Coverage of the stroke at a pixel, from how far the red channel fell from white.
double Coverage(const QImage &image, int x, int y)
{
    return (255.0 - qRed(image.pixel(x, y))) / (255.0 - Blue.red());
}

double MeanDifference(const QImage &a, const QImage &b)
{
    double sum = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            sum += std::abs(Coverage(a, x, y) - Coverage(b, x, y));
    return sum / (a.width() * a.height());
}

} // namespace

TEST(StrokeRasterizer, MatchesQtsStrokeAtKnownPixels)
{
    const auto g = PolylineFixture();
    const QImage reference = Reference(g, SeriesPen(Blue), 1);
    const QImage ours = Ours(g, SeriesPen(Blue), 1);
    ours.save(RenderOutputFolder() + "/rasterizer-ours.png");
    reference.save(RenderOutputFolder() + "/rasterizer-reference.png");
    struct Case
    {
        const char *name;
        int x, y;
        double coverage;
    };
    // The horizontal run covers y 9.7 to 11.3; the vertical run x 69.7 to 71.3.
    const Case cases[] = {
        {"horizontal centre", 30, 10, 1.0},
        {"horizontal edge above", 30, 9, 0.3},
        {"horizontal edge below", 30, 11, 0.3},
        {"above the line", 30, 8, 0.0},
        {"vertical centre", 70, 30, 1.0},
        {"vertical edge left", 69, 30, 0.3},
        {"vertical edge right", 71, 30, 0.3},
        {"right of the line", 73, 30, 0.0},
        {"far away", 30, 40, 0.0},
        {"round cap reaches left", 3, 10, 0.75},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_NEAR(Coverage(reference, c.x, c.y), c.coverage, 0.12) << "reference";
        EXPECT_NEAR(Coverage(ours, c.x, c.y), c.coverage, 0.12) << "ours";
    }
    EXPECT_EQ(ours.pixel(30, 10), QColor(Blue).rgba()) << "opaque interior is the exact colour";
    EXPECT_LT(MeanDifference(reference, ours), 0.01);
}

TEST(StrokeRasterizer, DashesScalingAndPainterPathAgree)
{
    const auto g = PolylineFixture();
    for (double dpr : {1.0, 2.0}) {
        SCOPED_TRACE(dpr);
        EXPECT_LT(MeanDifference(Reference(g, SeriesPen(Blue), dpr), Ours(g, SeriesPen(Blue), dpr)),
                  0.01);
        const QPen dashed = SeriesPen(Blue, {4, 2});
        EXPECT_LT(MeanDifference(Reference(g, dashed, dpr), Ours(g, dashed, dpr)), 0.02);
    }
    // Another image format goes through the painter instead of the pixels, with the same result.
    EXPECT_LT(MeanDifference(Ours(g, SeriesPen(Blue), 1),
                             Ours(g, SeriesPen(Blue), 1, QImage::Format_ARGB32)),
              0.002);
}

TEST(StrokeRasterizer, StaysInsideTheClipAndSkipsUndrawablePoints)
{
    Layout::PolylineGeometry g;
    g.BeginFigure();
    for (QPointF p : {QPointF(-1e6, 30), QPointF(10, 30), QPointF(20, std::nan("")),
                      QPointF(30, 30), QPointF(60, 1e300), QPointF(1e7, 30)})
        g.Append(p);
    g.Finish();
    const QRectF clip(20, 20, 40, 20);
    const QImage image = Ours(g, SeriesPen(Blue), 1, QImage::Format_ARGB32_Premultiplied, clip);
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (!clip.contains(QPointF(x + 0.5, y + 0.5))) {
                ASSERT_EQ(image.pixel(x, y), 0xFFFFFFFFu) << x << "," << y;
            }
        }
    }
    // From (30, 30) the line heads almost straight down to y = 1e300: a vertical line at x 30.
    EXPECT_GT(Coverage(image, 30, 35), 0.6) << "the drawn part inside the clip";
    EXPECT_LT(Coverage(image, 35, 30), 0.01);
}

TEST(StrokeRasterizer, ADashedLineFarOffThePlotCostsNothing)
{
    // A value range zoomed far in maps samples ~1e12 px away: the dashes are not walked there.
    Layout::PolylineGeometry g;
    g.BeginFigure();
    for (QPointF p : {QPointF(0, -1e12), QPointF(40, 1e12), QPointF(80, 30), QPointF(120, 1e13)})
        g.Append(p);
    g.Finish();
    const QImage image = Ours(g, SeriesPen(Blue, {1, 2}), 1);
    EXPECT_GT(Coverage(image, 79, 31), 0.2) << "the part near the plot is drawn";

    // The same undashed: a near-vertical line from far away still crosses the plot thinly.
    Layout::PolylineGeometry steep;
    steep.BeginFigure();
    steep.Append(QPointF(20, -1e13));
    steep.Append(QPointF(21, 1e13));
    steep.Finish();
    const QImage line = Ours(steep, SeriesPen(Blue), 1);
    EXPECT_GT(Coverage(line, 20, 30), 0.9);
    EXPECT_LT(Coverage(line, 23, 30), 0.01);
    EXPECT_LT(Coverage(line, 17, 30), 0.01);
}

TEST(StrokeRasterizer, CrowdedColumnsMatchQtsStroke)
{
    // Dense data zigzags many times inside one pixel column: such a column is summed as a
    // texture rather than sliced, solid or dashed.
    Layout::PolylineGeometry g;
    g.BeginFigure();
    g.Append(QPointF(10, 30));
    for (int i = 0; i < 120; ++i)
        g.Append(QPointF(40.05 + i * 0.0065, i % 2 ? 10 : 50));
    g.Append(QPointF(110, 30));
    g.Finish();
    for (const QList<qreal> &dashes : {QList<qreal>{}, QList<qreal>{4, 2}, QList<qreal>{1, 2}}) {
        SCOPED_TRACE(dashes.size());
        const QImage reference = Reference(g, SeriesPen(Blue, dashes), 1);
        const QImage ours = Ours(g, SeriesPen(Blue, dashes), 1);
        for (int y = 14; y < 47; ++y) {
            ASSERT_NEAR(Coverage(ours, 40, y), Coverage(reference, 40, y), 0.1) << y;
            ASSERT_GT(Coverage(ours, 40, y), 0.9) << y;
        }
        EXPECT_LT(MeanDifference(reference, ours), 0.01);
    }
}

namespace {

// Dense data drawn dashed: several full-height zigzags in every pixel column, where the dashes
// pile up, then fewer, where they leave gaps, then a sparse stretch, so columns take both the
// crowded and the sliced paths.
Layout::PolylineGeometry DenseZigzag()
{
    Layout::PolylineGeometry g;
    g.BeginFigure();
    for (int i = 0; i < 160; ++i)
        g.Append(QPointF(6 + i * 0.2, 30 + std::sin(i * 2.3) * 24 + std::sin(i * 0.05) * 3));
    for (int i = 0; i < 50; ++i)
        g.Append(QPointF(38 + i * 0.8, 30 + std::sin(i * 2.3) * (6 + i * 0.4)));
    for (int i = 0; i < 12; ++i)
        g.Append(QPointF(80 + i * 3, i % 2 ? 8 : 52));
    g.Finish();
    return g;
}

} // namespace

// The pixels of dense data are recorded, solid and dashed: a faster way to gather slices or sum
// dashes must give the very same image, not merely a close one.
TEST(StrokeRasterizer, DenseDataKeepsItsRecordedPixels)
{
    struct Case
    {
        const char *name;
        QList<qreal> dashes;
        double dpr;
    };
    const Case cases[] = {
        {"solid", {}, 1.0},      {"solid-ratio-2", {}, 2.0},
        {"dotted", {1, 2}, 1.0}, {"dotted-ratio-2", {1, 2}, 2.0},
        {"dashed", {4, 2}, 1.0}, {"dash-dot", {4, 2, 1, 2}, 1.0},
    };
    const auto g = DenseZigzag();
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const QImage ours = Ours(g, SeriesPen(Blue, c.dashes), c.dpr);
        const QString name = QStringLiteral("dense-%1.png").arg(c.name);
        const QImage recorded(QStringLiteral(QV_GRAPH_TEST_DATA_DIR "/") + name);
        if (recorded.isNull()) {
            ours.save(RenderOutputFolder() + "/" + name);
            ADD_FAILURE() << "no recorded image; this render is in the test-output folder";
            continue;
        }
        const QImage expected = recorded.convertToFormat(QImage::Format_ARGB32_Premultiplied);
        ASSERT_EQ(expected.size(), ours.size());
        int differing = 0;
        for (int y = 0; y < ours.height(); ++y)
            for (int x = 0; x < ours.width(); ++x)
                differing += ours.pixel(x, y) != expected.pixel(x, y);
        if (differing > 0)
            ours.save(RenderOutputFolder() + "/" + name);
        EXPECT_EQ(differing, 0) << "pixels differ from the recorded image";
    }
}

namespace {

// Lines that overlap, one of them translucent so the order of drawing shows in the pixels, one
// doubling back on itself so its segments are not ordered by x, one whose dense steep climbs
// crowd every column it crosses while its second figure runs shallow through them, and enough
// points in all that they are worth the threads.
std::vector<Layout::PolylineGeometry> OverlappingLines()
{
    std::vector<Layout::PolylineGeometry> lines{DenseZigzag(), PolylineFixture(), {}, {}, {}};
    Layout::PolylineGeometry &mixed = lines[2];
    mixed.BeginFigure();
    for (int i = 0; i < 470; ++i)
        mixed.Append(QPointF(1 + i * 0.25, i % 2 == 0 ? 22 : 38));
    mixed.BeginFigure();
    for (int i = 0; i < 170; ++i)
        mixed.Append(QPointF(1 + i * 0.7, 50 + std::sin(i * 0.9) * 0.3));
    mixed.Finish();
    Layout::PolylineGeometry &dense = lines[3];
    dense.BeginFigure();
    for (int i = 0; i < 6000; ++i)
        dense.Append(QPointF(1 + i * 0.02, 30 + std::sin(i * 1.7) * (10 + i * 0.003)));
    dense.Finish();
    Layout::PolylineGeometry &back = lines.back();
    back.BeginFigure();
    for (QPointF p : {QPointF(2, 40), QPointF(110, 20), QPointF(30, 50), QPointF(60, 4),
                      QPointF(58, 58), QPointF(119, 30)})
        back.Append(p);
    back.Finish();
    return lines;
}

const QColor Brown(0x90, 0x60, 0x10);

// The lines stroked in one call, or one by one when apart; the long dense one in its colour.
QImage StrokeAll(ForkJoinPool *pool, const QList<qreal> &dashes, double dpr, bool apart = false,
                 const QColor &dense = Brown)
{
    const auto geometries = OverlappingLines();
    const QColor colours[] = {Blue, QColor(0xE0, 0x30, 0x20, 0x90), QColor(0x70, 0x30, 0xA0), dense,
                              QColor(0x10, 0xA0, 0x40)};
    std::vector<Internal::StrokeRasterizer::Line> lines;
    for (std::size_t i = 0; i < geometries.size(); ++i)
        lines.push_back({&geometries[i], SeriesPen(colours[i], i == 1 ? QList<qreal>{} : dashes)});
    QImage image = MakeImage({120, 60}, dpr);
    QPainter p(&image);
    Internal::StrokeRasterizer rasterizer(pool);
    // Twice, so the second frame runs on the scratch the first left behind.
    for (int frame = 0; frame < 2; ++frame) {
        image.fill(Qt::white);
        if (apart) {
            for (const auto &line : lines)
                rasterizer.Stroke(p, std::span(&line, 1), QRectF(0, 0, 120, 60));
        } else {
            rasterizer.Stroke(p, lines, QRectF(0, 0, 120, 60));
        }
    }
    return image;
}

} // namespace

// Stripes drawn on several threads give the image one thread gives, to the bit, whatever the
// number of threads, the dashes or the scale.
TEST(StrokeRasterizer, ThreadsDrawTheSamePixelsAsOne)
{
    ForkJoinPool three(3), eight(8);
    for (const QList<qreal> &dashes : {QList<qreal>{}, QList<qreal>{1, 2}, QList<qreal>{4, 2}}) {
        for (double dpr : {1.0, 2.0}) {
            SCOPED_TRACE(testing::Message() << dashes.size() << " dashes, ratio " << dpr);
            const QImage single = StrokeAll(nullptr, dashes, dpr);
            EXPECT_EQ(StrokeAll(&three, dashes, dpr), single);
            EXPECT_EQ(StrokeAll(&eight, dashes, dpr), single);
        }
    }
}

// Lines stroked together leave out what the opaque lines after them hide; the image must be
// the one the lines give stroked one by one, where nothing is left out. The long dense line
// hides much of the lines before it when opaque, and nothing when translucent.
TEST(StrokeRasterizer, LinesHiddenByLaterLinesKeepTheirPixels)
{
    ForkJoinPool four(4);
    for (const QColor &dense : {Brown, QColor(0x90, 0x60, 0x10, 0xC0)}) {
        for (const QList<qreal> &dashes :
             {QList<qreal>{}, QList<qreal>{1, 2}, QList<qreal>{4, 2}}) {
            for (double dpr : {1.0, 2.0}) {
                SCOPED_TRACE(testing::Message() << dense.alpha() << " alpha, " << dashes.size()
                                                << " dashes, ratio " << dpr);
                const QImage apart = StrokeAll(nullptr, dashes, dpr, true, dense);
                EXPECT_EQ(StrokeAll(nullptr, dashes, dpr, false, dense), apart);
                EXPECT_EQ(StrokeAll(&four, dashes, dpr, false, dense), apart);
            }
        }
    }
}

// Dense lines as the layout leaves them (a column's lowest and highest value, one after the
// other, over most of the height), stacked as a study's series are: the lines on top hide whole
// 64-row stretches of the columns below them, apart from the one stretch each column skips, and
// runs of covered rows cross those stretches. Stroked together they must give the image they
// give one by one, dotted, dashed or over solid ones, on one thread or several.
TEST(StrokeRasterizer, StackedDenseLinesKeepTheirPixels)
{
    const QSize size(260, 200);
    // Two points a pixel, enough in all that they are drawn on the threads.
    const int points = 520;
    std::vector<Layout::PolylineGeometry> geometries(8);
    for (std::size_t k = 0; k < geometries.size(); ++k) {
        Layout::PolylineGeometry &g = geometries[k];
        g.BeginFigure();
        for (int i = 0; i < points; ++i) {
            const double swing = 80 * (0.85 + 0.15 * std::sin(i * 0.37 + double(k)));
            g.Append(
                QPointF(2 + i * (size.width() - 4.0) / points, 100 + (i % 2 ? swing : -swing)));
        }
        g.Finish();
    }
    const QColor colours[] = {Blue,
                              Brown,
                              QColor(0x70, 0x30, 0xA0),
                              QColor(0x10, 0xA0, 0x40),
                              QColor(0xE0, 0x30, 0x20),
                              QColor(0x20, 0x20, 0x20),
                              QColor(0x30, 0x90, 0xB0),
                              QColor(0xB0, 0x90, 0x30)};
    const QList<qreal> dotted{1, 2}, dashed{4, 2}, solid;
    const struct
    {
        const char *name;
        QList<qreal> dashes[2];
    } cases[] = {{"dotted", {dotted, dotted}},
                 {"dashed", {dashed, dashed}},
                 {"dotted over solid", {solid, dotted}}};
    ForkJoinPool four(4);
    for (const auto &c : cases) {
        for (double dpr : {1.0, 2.0}) {
            SCOPED_TRACE(testing::Message() << c.name << ", ratio " << dpr);
            std::vector<Internal::StrokeRasterizer::Line> lines;
            for (std::size_t k = 0; k < geometries.size(); ++k)
                lines.push_back({&geometries[k], SeriesPen(colours[k], c.dashes[k % 2])});
            const auto stroke = [&](ForkJoinPool *pool, bool apart) {
                QImage image = MakeImage(size, dpr);
                image.fill(Qt::white);
                QPainter p(&image);
                Internal::StrokeRasterizer rasterizer(pool);
                const QRectF clip(QPointF(0, 0), QSizeF(size));
                if (apart) {
                    for (const auto &line : lines)
                        rasterizer.Stroke(p, std::span(&line, 1), clip);
                } else {
                    rasterizer.Stroke(p, lines, clip);
                }
                return image;
            };
            const QImage apart = stroke(nullptr, true);
            EXPECT_EQ(stroke(nullptr, false), apart);
            EXPECT_EQ(stroke(&four, false), apart);
        }
    }
}

TEST(ForkJoinPool, RunsEveryTaskOnceOnDistinctSlots)
{
    for (int threads : {0, 1, 4}) {
        SCOPED_TRACE(threads);
        ForkJoinPool pool(threads);
        EXPECT_EQ(pool.Threads(), std::max(1, threads));
        for (std::size_t count : {0u, 1u, 3u, 100u}) {
            std::vector<std::atomic<int>> runs(count);
            std::vector<std::atomic<int>> busy(static_cast<std::size_t>(pool.Threads()));
            std::atomic<bool> shared{false}, badSlot{false};
            pool.Run(count, [&](std::size_t i, int slot) {
                if (slot < 0 || slot >= pool.Threads()) {
                    badSlot = true;
                    return;
                }
                if (busy[static_cast<std::size_t>(slot)]++ != 0)
                    shared = true;
                ++runs[i];
                // A nested batch runs inline, on the same slot, also inside a batch of one task
                // (which runs inline itself). Its tasks take long enough for a helper to take
                // some, were it given any.
                pool.Run(4, [&](std::size_t, int inner) {
                    badSlot = badSlot || inner != 0;
                    if (count == 1)
                        std::this_thread::sleep_for(std::chrono::milliseconds(2));
                });
                --busy[static_cast<std::size_t>(slot)];
            });
            EXPECT_FALSE(badSlot);
            EXPECT_FALSE(shared) << "two tasks ran on one slot at once";
            for (std::size_t i = 0; i < count; ++i)
                EXPECT_EQ(runs[i], 1) << i;
        }
    }
}

TEST(ForkJoinPool, RethrowsATasksFailureAfterTheBatch)
{
    ForkJoinPool pool(4);
    std::atomic<int> running{0};
    EXPECT_THROW(pool.Run(50,
                          [&](std::size_t i, int) {
                              const int now = ++running;
                              if (i == 7)
                                  throw std::runtime_error("failed");
                              --running;
                              (void)now;
                          }),
                 std::runtime_error);
    EXPECT_EQ(running, 1) << "only the failed task is left counted: every other one had ended";
    // The pool goes on working.
    std::atomic<int> done{0};
    pool.Run(10, [&](std::size_t, int) { ++done; });
    EXPECT_EQ(done, 10);
}

namespace {

using Internal::DashProfiles;
using Internal::StrokeSegment;
using Internal::StrokeSegmentBuilder;

StrokeSegment Steep(double x0, double y0, double x1, double y1, double dashStart)
{
    StrokeSegment s{};
    s.X0 = x0;
    s.Y0 = y0;
    s.X1 = x1;
    s.Y1 = y1;
    s.MinX = std::min(x0, x1);
    s.MaxX = std::max(x0, x1);
    s.DashStart = dashStart;
    s.Length = std::hypot(x1 - x0, y1 - y0);
    return s;
}

// The rows of a segment's capped dashes, each dash summed into them piece by piece in the order
// the segment walks them: what the profiles' row writer must give, bit for bit.
std::vector<float> SummedRows(const StrokeSegment &s,
                              const std::vector<StrokeSegmentBuilder::Dash> &dashes, double period,
                              double radius)
{
    std::vector<StrokeSegmentBuilder::Dash> capped;
    for (const auto &dash : dashes) {
        if (!capped.empty() && dash.From - radius <= capped.back().To)
            capped.back().To = std::max(capped.back().To, dash.To + radius);
        else
            capped.push_back({dash.From - radius, dash.To + radius});
    }
    const int firstRow = static_cast<int>(std::floor(std::min(s.Y0, s.Y1)));
    const int rows = static_cast<int>(std::ceil(std::max(s.Y0, s.Y1))) - firstRow + 1;
    const bool down = s.Y1 >= s.Y0;
    const double startRow = std::abs(s.Y0 - (down ? firstRow : firstRow + rows));
    const double rowsPerLength = std::abs(s.Y1 - s.Y0) / s.Length;
    const double start = s.DashStart, end = s.DashStart + s.Length, last = rows - 1e-9;
    std::vector<float> walk(static_cast<std::size_t>(rows), 0.0f);
    for (double p = std::floor((start - capped.back().To) / period) * period; p < end;
         p += period) {
        for (const auto &dash : capped) {
            const double u0 = std::max(p + dash.From, start), u1 = std::min(p + dash.To, end);
            if (!(u0 < u1))
                continue;
            const double lo = std::clamp(startRow + (u0 - start) * rowsPerLength, 0.0, last);
            const double hi = std::clamp(startRow + (u1 - start) * rowsPerLength, lo, last);
            const int a = static_cast<int>(lo), b = static_cast<int>(hi);
            walk[a] += static_cast<float>(a == b ? hi - lo : a + 1 - lo);
            for (int y = a + 1; y < b; ++y)
                walk[y] += 1.0f;
            if (b > a)
                walk[b] += static_cast<float>(hi - b);
        }
    }
    if (!down)
        std::reverse(walk.begin(), walk.end());
    return walk;
}

} // namespace

// The profiles' row writer writes whole steps of rows without branching on a dash's length and
// skips the cut for whole dashes; every pattern, direction and phase must still give the rows a
// plain sum of the dashes gives. The recorded images cover only the common patterns.
TEST(DashProfiles, RowsAreThePlainSumOfTheDashes)
{
    struct Case
    {
        const char *name;
        std::vector<StrokeSegmentBuilder::Dash> dashes;
        double period;
        double radius = 0.8;
    };
    const Case cases[] = {
        {"dotted", {{0, 1.6}}, 4.8},
        {"dashed", {{0, 6.4}}, 9.6},
        {"dash-dot", {{0, 6.4}, {9.6, 11.2}}, 14.4},
        {"dashes longer than half a step", {{0, 11}}, 14},
        {"dashes longer than a step", {{0, 30}}, 34},
        {"gaps narrower than a row", {{0, 1.6}}, 3.5},
        {"caps overlapping the next dash", {{0, 1.6}}, 2.4},
        {"several dots in a row", {{0, 0.1}}, 0.3},
        {"a thin pen's dots, several to a row", {{0, 0.1}}, 0.45, 0.1},
    };
    const StrokeSegment segments[] = {
        Steep(10, 5.3, 10.3, 90.7, 0),    Steep(10, 90.2, 10.4, 4.6, 2.9),
        Steep(10, 7, 10, 60, 1.1),        Steep(10, 40.5, 40, 3.25, 0.35),
        Steep(10, 12.2, 10.1, 13.9, 4.4), Steep(10, 30, 10.2, 29.2, 0.5),
    };
    // Rows hidden from every column may hold anything, and the dashes wholly inside them are
    // passed over: the rows around them must not change, whichever way the segment runs.
    struct Hidden
    {
        const char *name;
        double from; // as shares of the segment's rows
        double to;
    };
    const Hidden hiddenRows[] = {
        {"none", 0, 0},           {"the middle", 0.3, 0.6}, {"the top", -1, 0.4},
        {"the bottom", 0.7, 2.0}, {"one row", 0.5, 0.5},    {"all", -1, 2},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        for (std::size_t i = 0; i < std::size(segments); ++i) {
            SCOPED_TRACE(i);
            const std::vector<float> expected
                = SummedRows(segments[i], c.dashes, c.period, c.radius);
            for (const Hidden &h : hiddenRows) {
                SCOPED_TRACE(h.name);
                // The profile reuses the buffer of a solid one built before, so rows it leaves
                // unwritten show.
                DashProfiles profiles;
                profiles.Begin({{0, 1000}}, 1001, c.radius);
                profiles.Of(0, Steep(10, 0.4, 10.3, 120.9, 1.3));
                profiles.Begin(c.dashes, c.period, c.radius);
                const auto firstRow
                    = static_cast<int>(std::floor(std::min(segments[i].Y0, segments[i].Y1)));
                const auto count = static_cast<double>(expected.size());
                const int from = firstRow + static_cast<int>(std::floor(h.from * count));
                const int to = std::max(from + (h.to > h.from ? 0 : 1),
                                        firstRow + static_cast<int>(std::floor(h.to * count)));
                const DashProfiles::Profile &profile
                    = profiles.Of(0, segments[i], [&] { return std::pair(from, to); });
                ASSERT_EQ(profile.FirstRow, firstRow);
                ASSERT_EQ(profile.Count, static_cast<int>(expected.size()));
                std::vector<float> rows(profile.Rows(), profile.Rows() + profile.Count);
                std::vector<float> wanted = expected;
                for (int y = std::max(from, firstRow); y < std::min(to, firstRow + profile.Count);
                     ++y)
                    rows[static_cast<std::size_t>(y - firstRow)]
                        = wanted[static_cast<std::size_t>(y - firstRow)] = -1;
                EXPECT_EQ(rows, wanted);
            }
        }
    }
}

// A column passes over the segments whose rows it hides, so a later column may ask for an
// earlier segment's profile than the first it built: every profile must still be its own.
TEST(DashProfiles, ProfilesAskedOutOfOrderKeepTheirRows)
{
    const std::vector<StrokeSegmentBuilder::Dash> dotted = {{0, 1.6}};
    const double period = 4.8, radius = 0.8;
    const StrokeSegment segments[] = {
        Steep(10, 5.3, 10.3, 90.7, 0),    Steep(10, 90.2, 10.4, 4.6, 2.9),
        Steep(10, 7, 10, 60, 1.1),        Steep(10, 40.5, 40, 3.25, 0.35),
        Steep(10, 12.2, 10.1, 13.9, 4.4), Steep(10, 30, 10.2, 29.2, 0.5),
    };
    DashProfiles profiles;
    profiles.Begin(dotted, period, radius);
    // Asked again after the ring grew at its front, a profile keeps the rows it was built with.
    const std::size_t order[] = {4, 5, 2, 1, 3, 5, 2};
    for (const std::size_t index : order) {
        SCOPED_TRACE(index);
        const DashProfiles::Profile &profile = profiles.Of(100 + index, segments[index]);
        const std::vector<float> expected = SummedRows(segments[index], dotted, period, radius);
        ASSERT_EQ(profile.Count, static_cast<int>(expected.size()));
        EXPECT_EQ(std::vector<float>(profile.Rows(), profile.Rows() + profile.Count), expected);
    }
}

// Where a dashed line stands in its pattern after each segment is the remainder of its length
// by the period; a faster remainder must be the library's to the bit, or dashes would shift.
TEST(StrokeSegments, DashPositionsWrapAsTheLibrarysRemainder)
{
    const double periods[] = {4.8, 9.6, 14.4, 0.3, 3.0, 1e-300, 7.0 / 3.0};
    std::vector<double> xs = {0.0, 1e-17, 2.0, 1e300, std::numeric_limits<double>::infinity()};
    for (const double period : periods) {
        for (int k = 1; k <= 5000; k = k * 3 + 1) {
            // Multiples of the period and their neighbours, where rounding would show first.
            const double multiple = k * period;
            xs.insert(xs.end(), {multiple, std::nextafter(multiple, 0.0),
                                 std::nextafter(multiple, 1e308), multiple + period * 0.37});
        }
    }
    std::uint64_t state = 12345;
    for (int i = 0; i < 2000; ++i) {
        state = state * 6364136223846793005ull + 1442695040888963407ull;
        xs.push_back(static_cast<double>(state >> 11) * 0x1p-53 * 3000.0);
    }
    for (const double period : periods) {
        for (const double x : xs) {
            SCOPED_TRACE(testing::Message() << std::hexfloat << x << " by " << period);
            const double expected = std::fmod(x, period);
            const double wrapped = Internal::WrapDashPosition(x, period);
            if (std::isnan(expected))
                EXPECT_TRUE(std::isnan(wrapped));
            else
                EXPECT_EQ(std::bit_cast<std::uint64_t>(wrapped),
                          std::bit_cast<std::uint64_t>(expected));
        }
    }
}
