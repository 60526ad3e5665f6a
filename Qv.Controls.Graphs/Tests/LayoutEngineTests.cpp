#include "FakeTextShaper.h"
#include "TestData.h"

#include <Qv.Controls.Graphs/ForkJoinPool.h>
#include <Qv.Controls.Graphs/Layout/GraphLayoutEngine.h>

#include <gmock/gmock.h>

using namespace Qv::Controls::Graphs;
using namespace Qv::Controls::Graphs::Layout;
using namespace Qv::Controls::Graphs::Tests;

namespace {

struct Fixture
{
    std::shared_ptr<FakeTextShaper> Shaper = std::make_shared<FakeTextShaper>();
    GraphLayoutEngine Engine{Shaper};
    GraphAppearancePtr Appearance
        = GraphAppearance::Create(GraphThemePalette::Default(), "Inter", {}, QBrush(Qt::blue), {});

    GraphScenePtr Layout(const std::shared_ptr<const GraphData> &data, const GraphViewport &v,
                         QSizeF size = {600, 400},
                         GraphScrollBarVisibility bar = GraphScrollBarVisibility::Always,
                         double scaling = 1.0)
    {
        return Engine.Layout(data, Appearance, v, size, scaling, bar);
    }
};

std::shared_ptr<const GraphData> TwoSeriesData(int axes = 1, double days = 100)
{
    const auto x = Ramp(101, J2000, days / 100);
    std::vector<ValueAxisDefinition> axisList;
    for (int i = 0; i < axes; ++i)
        axisList.push_back(MakeAxis(i == 0 ? "v" : "w", 0, 10, i == 0 ? "Value" : QString()));
    return MakeData({MakeSeries("a", "0", "v", x, Ramp(101, 0, 0.1)),
                     MakeSeries("b", "1", "w", x, Ramp(101, 10, -0.1))},
                    axisList, MakeTimeAxis(J2000, J2000 + days));
}

} // namespace

TEST(GraphLayoutEngine, SnapExamples)
{
    struct Case
    {
        double v, thickness, scaling, expected;
    };
    const Case cases[] = {{10.2, 1, 1, 10.5},
                          {10.2, 2, 1, 10},
                          {10.2, 1, 2, 10},
                          {10.2, 1.5, 2, 10.25},
                          {10.2, 0.4, 1, 10.5}};
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.v << " " << c.thickness << " " << c.scaling);
        EXPECT_DOUBLE_EQ(GraphLayoutEngine::Snap(c.v, c.thickness, c.scaling), c.expected);
    }
}

TEST(GraphLayoutEngine, RegionsWithoutLegendAndWithScrollBar)
{
    Fixture f;
    const auto data = MakeData({}, {}, MakeTimeAxis(J2000, J2000 + 100));
    const auto scene = f.Layout(data, GraphViewport(J2000, J2000 + 50));
    ASSERT_TRUE(scene);
    EXPECT_EQ(scene->PlotArea, QRectF(8, 13, 600 - 8 - 13, 333)) << "400 - 13 - 28 - 18 - 8";
    EXPECT_FALSE(scene->Legend);
    EXPECT_TRUE(scene->ValueAxes.empty());
    ASSERT_TRUE(scene->ScrollBar);
    const double plotBottom = 13 + 333;
    EXPECT_EQ(scene->ScrollBar->Track, QRectF(8, plotBottom + 28 + 6, 579, 12));
    EXPECT_EQ(scene->ScrollBar->Band, QRectF(8, plotBottom + 28 + 2, 579, 20));
    EXPECT_EQ(scene->ScrollBar->Thumb.height(), 8);
    EXPECT_TRUE(scene->ScrollBar->IsScrollable);
    EXPECT_EQ(scene->TimeAxisBand, QRectF(8, plotBottom, 579, 28));
}

TEST(GraphLayoutEngine, ScrollBarVisibility)
{
    const auto data = MakeData({}, {}, MakeTimeAxis(J2000, J2000 + 100));
    struct Case
    {
        const char *name;
        GraphScrollBarVisibility visibility;
        GraphViewport viewport;
        double height;
        bool hasBar;
        bool scrollable;
        double plotHeight;
    };
    const GraphViewport whole(J2000, J2000 + 100);
    const GraphViewport half(J2000, J2000 + 50);
    const Case cases[] = {
        {"never", GraphScrollBarVisibility::Never, half, 400, false, false, 351},
        {"auto, all visible", GraphScrollBarVisibility::Auto, whole, 400, false, false, 351},
        {"auto, scrollable", GraphScrollBarVisibility::Auto, half, 400, true, true, 333},
        {"always, all visible", GraphScrollBarVisibility::Always, whole, 400, true, false, 333},
        {"given up when the plot would be 10 high", GraphScrollBarVisibility::Always, half, 77,
         false, false, 28},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        Fixture f;
        const auto scene = f.Layout(data, c.viewport, {600, c.height}, c.visibility);
        ASSERT_TRUE(scene);
        EXPECT_EQ(scene->ScrollBar.has_value(), c.hasBar);
        if (scene->ScrollBar) {
            EXPECT_EQ(scene->ScrollBar->IsScrollable, c.scrollable);
        }
        EXPECT_EQ(scene->PlotArea.height(), c.plotHeight);
    }
    Fixture f;
    EXPECT_FALSE(f.Layout(data, half, {600, 60})) << "too low even without the scroll bar";
    EXPECT_FALSE(f.Layout(data, half, {30, 400})) << "too narrow";
}

TEST(GraphLayoutEngine, EmptyWindowHasNoSceneAndTouchesNoCache)
{
    Fixture f;
    EXPECT_FALSE(f.Layout(TwoSeriesData(), GraphViewport(J2000, J2000)));
    EXPECT_FALSE(f.Layout(TwoSeriesData(), GraphViewport(J2000 + 1, J2000)));
    EXPECT_EQ(f.Shaper->Calls, 0);
}

TEST(GraphLayoutEngine, AxesBandsGridlinesAndSeries)
{
    Fixture f;
    const auto data = TwoSeriesData(2);
    const auto scene = f.Layout(data, GraphViewport(J2000, J2000 + 100), {600, 400},
                                GraphScrollBarVisibility::Never);
    ASSERT_TRUE(scene);
    ASSERT_EQ(scene->ValueAxes.size(), 2u);
    const ValueAxisLayout &first = scene->ValueAxes[0];
    const ValueAxisLayout &second = scene->ValueAxes[1];
    // Labels "0", "2", … "10": widest 14 px; title 15 high + 6; band = 21 + 14 + 9 = 44 (first),
    // 14 + 9 = 23 (second, untitled). The leftmost band starts 8 from the edge.
    EXPECT_EQ(first.Band.width(), 44);
    EXPECT_EQ(second.Band.width(), 23);
    EXPECT_EQ(second.Band.left(), 8);
    EXPECT_EQ(first.Band.left(), 8 + 23);
    EXPECT_EQ(scene->PlotArea.left(), 8 + 23 + 44);
    EXPECT_EQ(first.Band.right(), scene->PlotArea.left());

    // Only the first axis draws horizontal gridlines across the plot.
    int horizontal = 0;
    for (const QLineF &line : *scene->Gridlines.Geometry) {
        if (line.y1() == line.y2()) {
            ++horizontal;
            EXPECT_EQ(line.x1(), scene->PlotArea.left());
        }
    }
    EXPECT_EQ(horizontal, 11) << "0 to 10 in steps of 1";
    // The second axis line sits at plotLeft minus the first band, snapped.
    const double secondAxisX = GraphLayoutEngine::Snap(scene->PlotArea.left() - 44, 1, 1);
    const bool found = std::any_of(
        scene->AxisLines.Geometry->begin(), scene->AxisLines.Geometry->end(),
        [&](const QLineF &l) { return l.x1() == secondAxisX && l.x2() == secondAxisX; });
    EXPECT_TRUE(found);

    ASSERT_EQ(scene->SeriesPolylines.size(), 2u);
    EXPECT_EQ(scene->SeriesPolylines[0].Series.SeriesId, "a");
    EXPECT_EQ(scene->SeriesPolylines[0].Pen.capStyle(), Qt::RoundCap);
    EXPECT_EQ(scene->SeriesPolylines[0].Pen.color(), QColor(Qt::blue));
    EXPECT_FALSE(scene->EmphasizedGridlines);

    // The title is turned: its origin is (0, 0) and its transform places it in the band.
    const auto title = std::find_if(scene->AxisTexts.begin(), scene->AxisTexts.end(),
                                    [](const TextElement &t) { return t.Text->Text() == "Value"; });
    ASSERT_NE(title, scene->AxisTexts.end());
    ASSERT_TRUE(title->Transform);
    EXPECT_EQ(
        title->Transform->map(QPointF(0, 0)),
        QPointF(first.Band.left(), scene->PlotArea.top() + (scene->PlotArea.height() + 35) / 2));
    EXPECT_EQ(title->Transform->map(QPointF(35, 15)),
              QPointF(first.Band.left() + 15,
                      scene->PlotArea.top() + (scene->PlotArea.height() - 35) / 2));
}

TEST(GraphLayoutEngine, SeriesWithoutAxisOrSamplesKeepTheirLegendEntries)
{
    Fixture f;
    const auto x = Ramp(10, J2000, 1);
    const auto data = MakeData({MakeSeries("lost", "0", "nowhere", x, Ramp(10, 0, 1)),
                                MakeSeries("single", "1", "v", Samples({J2000}), Samples({5})),
                                MakeSeries("fine", "2", "v", x, Ramp(10, 0, 1))},
                               {MakeAxis("v", 0, 10)}, MakeTimeAxis(J2000, J2000 + 9));
    const auto scene = f.Layout(data, GraphViewport(J2000, J2000 + 9));
    ASSERT_TRUE(scene);
    ASSERT_EQ(scene->SeriesPolylines.size(), 1u);
    EXPECT_EQ(scene->SeriesPolylines[0].Series.SeriesId, "fine");
    ASSERT_TRUE(scene->Legend);
    EXPECT_EQ(scene->Legend->Swatches.size(), 3u);
    EXPECT_EQ(scene->PlotArea.top(), 22 + 6 + 8);

    const auto noAxes = MakeData({MakeSeries("s", "0", "v", x, Ramp(10, 0, 1))}, {},
                                 MakeTimeAxis(J2000, J2000 + 9));
    const auto bare = f.Layout(noAxes, GraphViewport(J2000, J2000 + 9));
    ASSERT_TRUE(bare);
    EXPECT_EQ(bare->PlotArea.left(), 8);
    EXPECT_TRUE(bare->SeriesPolylines.empty());
    EXPECT_TRUE(bare->Legend);
}

TEST(GraphLayoutEngine, TimeLabelsStayWithinEightPixelsOfThePlot)
{
    Fixture f;
    const auto data = TwoSeriesData(1);
    const auto scene = f.Layout(data, GraphViewport(J2000, J2000 + 100));
    ASSERT_TRUE(scene);
    const QRectF plot = scene->PlotArea;
    int timeLabels = 0;
    for (const TextElement &t : scene->AxisTexts) {
        if (t.Origin.y() != plot.bottom() + 9)
            continue;
        ++timeLabels;
        EXPECT_GE(t.Origin.x(), plot.left() - 8);
        EXPECT_LE(t.Origin.x() + t.Text->Width(), plot.right() + 8);
    }
    EXPECT_GE(timeLabels, 2);
    // The first label ("1 Jan 2000", 70 px) is centred on the left edge, so it is clamped.
    EXPECT_EQ(scene->AxisTexts.front().Origin.x(), plot.left() - 8);
}

TEST(GraphLayoutEngine, NoTwoTimeLabelsOverlapWhereverTheWindowStands)
{
    // Labels such as "11 Jan 03:00" about as wide as Inter draws them, ticks 82 to 95 px apart.
    const auto shaper = std::make_shared<FakeTextShaper>(5.6);
    GraphLayoutEngine engine(shaper);
    const auto appearance
        = GraphAppearance::Create(GraphThemePalette::Default(), "Inter", {}, QBrush(Qt::blue), {});
    const auto data = MakeData({}, {MakeAxis("v", 0, 10)},
                               MakeTimeAxis(J2000, J2000 + 30, TimeLabelMode::DateAndTime));
    int endLabelsDropped = 0;
    for (double hoursShown : {37.0, 38.5, 40.0, 41.0}) {
        for (int step = 0; step < 200; ++step) {
            const double start = J2000 + step * 0.0173;
            const auto scene
                = engine.Layout(data, appearance, GraphViewport(start, start + hoursShown / 24),
                                {600, 300}, 1, GraphScrollBarVisibility::Always);
            ASSERT_TRUE(scene);
            std::vector<const TextElement *> labels;
            for (const TextElement &t : scene->AxisTexts) {
                if (t.Origin.y() == scene->PlotArea.bottom() + 9)
                    labels.push_back(&t);
            }
            for (std::size_t i = 1; i < labels.size(); ++i) {
                const TextElement &a = *labels[i - 1], &b = *labels[i];
                ASSERT_LE(a.Origin.x() + a.Text->Width(), b.Origin.x())
                    << a.Text->Text().toStdString() << " runs into " << b.Text->Text().toStdString()
                    << " at " << hoursShown << " h, step " << step;
            }
            const double bottom = scene->PlotArea.bottom();
            const auto ticks = std::count_if(
                scene->AxisLines.Geometry->begin(), scene->AxisLines.Geometry->end(),
                [&](const QLineF &l) { return l.y1() == bottom && l.y2() == bottom + 5; });
            endLabelsDropped += static_cast<int>(ticks) - static_cast<int>(labels.size());
        }
    }
    EXPECT_GT(endLabelsDropped, 0) << "the windows do push end labels into their neighbours";
}

TEST(GraphLayoutEngine, PanningReusesPlansAndShapedLabels)
{
    Fixture f;
    const auto data = TwoSeriesData(1, 1000);
    const auto first = f.Layout(data, GraphViewport(J2000, J2000 + 400));
    const int shapesAfterFirst = f.Shaper->Calls;
    const auto second = f.Layout(data, GraphViewport(J2000 + 1, J2000 + 401));
    ASSERT_TRUE(first && second);
    EXPECT_EQ(f.Shaper->Calls, shapesAfterFirst) << "every label was shaped before";
    // A label visible in both scenes is the same shaped object.
    int shared = 0;
    for (const TextElement &a : first->AxisTexts) {
        for (const TextElement &b : second->AxisTexts) {
            if (a.Text->Text() == b.Text->Text()) {
                EXPECT_EQ(a.Text, b.Text) << a.Text->Text().toStdString();
                ++shared;
            }
        }
    }
    EXPECT_GT(shared, 5);

    // An equal but new appearance object resets the caches.
    f.Appearance
        = GraphAppearance::Create(GraphThemePalette::Default(), "Inter", {}, QBrush(Qt::blue), {});
    f.Layout(data, GraphViewport(J2000 + 1, J2000 + 401));
    EXPECT_GT(f.Shaper->Calls, shapesAfterFirst);

    // An equal but new data object rebuilds the legend entries (their texts are reshaped).
    const int before = f.Shaper->Calls;
    const auto copy = std::make_shared<const GraphData>(*data);
    f.Layout(copy, GraphViewport(J2000 + 1, J2000 + 401));
    EXPECT_EQ(f.Shaper->Calls, before + 3) << "two colour entries and the one style";
}

TEST(GraphLayoutEngine, EmphasizedAndMinorGridlines)
{
    Fixture f;
    ValueAxisDefinition lon = MakeAxis("v", 0, 360);
    lon.PreferredStep = 30;
    lon.EmphasisStep = 90;
    const auto x = Ramp(11, J2000, 1);
    const auto data = MakeData({MakeSeries("a", "0", "v", x, Ramp(11, 0, 30))}, {lon},
                               MakeTimeAxis(J2000, J2000 + 10));
    const auto scene = f.Layout(data, GraphViewport(J2000, J2000 + 10), {800, 800});
    ASSERT_TRUE(scene);
    ASSERT_TRUE(scene->EmphasizedGridlines);
    EXPECT_EQ(scene->EmphasizedGridlines->Geometry->size(), 3u) << "90, 180, 270";
    EXPECT_EQ(scene->EmphasizedGridlines->Pen.widthF(), 1.5);
    ASSERT_TRUE(scene->MinorGridlines);
}

// Series decimated on several threads come out as on one, in the data's order, the series
// without an axis or a visible sample still left out.
TEST(GraphLayoutEngine, SeriesDecimatedOnThreadsMatchOneThread)
{
    const auto x = Ramp(20000, J2000, 0.01);
    std::vector<GraphSeries> series;
    for (int s = 0; s < 9; ++s) {
        std::vector<double> y(20000);
        for (std::size_t i = 0; i < y.size(); ++i)
            y[i] = 5 + 4 * std::sin(static_cast<double>(i) * (0.001 + 0.0007 * s));
        series.push_back(MakeSeries(QString::number(s), QString::number(s),
                                    s == 4 ? "nowhere" : "v", s == 6 ? Samples({J2000}) : x,
                                    SampleArray::Create(std::move(y))));
    }
    const auto data = MakeData(series, {MakeAxis("v", 0, 10)}, MakeTimeAxis(J2000, J2000 + 200));
    ForkJoinPool pool(4);
    Fixture threads, single;
    threads.Engine.SetPool(&pool);
    single.Engine.SetPool(nullptr);
    const GraphViewport window(J2000 + 20, J2000 + 150);
    const auto a = threads.Layout(data, window);
    const auto b = single.Layout(data, window);
    ASSERT_TRUE(a && b);
    ASSERT_EQ(a->SeriesPolylines.size(), 7u);
    ASSERT_EQ(a->SeriesPolylines.size(), b->SeriesPolylines.size());
    for (std::size_t i = 0; i < a->SeriesPolylines.size(); ++i) {
        EXPECT_EQ(a->SeriesPolylines[i].Series.SeriesId, b->SeriesPolylines[i].Series.SeriesId);
        EXPECT_EQ(a->SeriesPolylines[i].Geometry->Points(),
                  b->SeriesPolylines[i].Geometry->Points())
            << i;
    }
}
