#include "GraphControlFixture.h"

#include <Qv.Controls.Graphs/GraphViewportMath.h>
#include <Qv.Controls.Graphs/Tests/RenderSupport.h>

#include <QSignalSpy>

#include <cmath>

using namespace Qv::Controls::Graphs;
using namespace Qv::Controls::Graphs::Tests;
using namespace std::chrono_literals;

namespace {

std::shared_ptr<const GraphData> WithDefaultSpan(std::optional<double> span, double days = 100)
{
    auto data = std::make_shared<GraphData>(*DailyData());
    data->Axes.TimeAxis = MakeTimeAxis(J2000, J2000 + days);
    data->Axes.TimeAxis->DefaultVisibleSpanDays = span;
    return data;
}

// Counts the paints a widget receives.
class PaintCounter final : public QObject
{
public:
    explicit PaintCounter(QWidget *widget) { widget->installEventFilter(this); }
    int Paints = 0;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        Paints += event->type() == QEvent::Paint ? 1 : 0;
        return QObject::eventFilter(watched, event);
    }
};

} // namespace

TEST(GraphControl, ABurstOfChangesGivesOneLayout)
{
    GraphFixture f;
    PaintCounter paints(&f.Control);
    const quint64 before = f.Control.LayoutCount();
    f.Control.SetData(DailyData(2));
    f.Control.SetAppearance(Layout::GraphAppearance::Create(Layout::GraphThemePalette::Default(),
                                                            "Inter", {}, QBrush(Qt::red), {}));
    f.Control.SetViewport(GraphViewport(J2000 + 10, J2000 + 20));
    f.Control.SetScrollBarVisibility(GraphScrollBarVisibility::Auto);
    EXPECT_EQ(f.Control.LayoutCount(), before) << "nothing before the next frame";
    ASSERT_TRUE(QTest::qWaitFor([&] { return f.Control.LayoutCount() > before; }, 2000));
    EXPECT_FALSE(QTest::qWaitFor([&] { return paints.Paints > 1; }, 100)) << "one paint";
    EXPECT_EQ(f.Control.LayoutCount(), before + 1);
    EXPECT_EQ(f.Scene().TimeMin, J2000 + 10);

    f.Control.resize(700, 400);
    EXPECT_EQ(f.Control.LayoutCount(), before + 2) << "a new size lays out at once";
    EXPECT_EQ(f.Scene().Size, QSizeF(700, 400));

    f.MoveTo(f.SamplePoint("a", 15));
    EXPECT_TRUE(f.Control.HoverResult());
    f.Settle();
    EXPECT_EQ(f.Control.LayoutCount(), before + 2) << "a hover lays nothing out";
}

TEST(GraphControl, WithoutViewportShowsTheLastDefaultSpan)
{
    struct Case
    {
        const char *name;
        std::optional<double> span;
        double shownDays;
    };
    const Case cases[] = {
        {"thirty days", 30, 30},
        {"absent: everything", std::nullopt, 100},
        {"NaN: everything", std::nan(""), 100},
        {"longer than the data: everything", 500, 100},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const auto data = WithDefaultSpan(c.span);
        const GraphViewport v = GraphControl::DefaultViewportFor(*data);
        EXPECT_EQ(v.TimeMax(), J2000 + 100);
        EXPECT_NEAR(v.TimeMax() - v.TimeMin(), c.shownDays, 1e-9);
    }
    GraphFixture f(WithDefaultSpan(30), std::nullopt);
    EXPECT_NEAR(f.Scene().TimeMin, J2000 + 70, 1e-9);
    EXPECT_EQ(f.Scene().TimeMax, J2000 + 100);
}

TEST(GraphControl, WheelZoomsAboutThePointerAndScrollsOverTheScrollBar)
{
    GraphFixture f;
    const QRectF plot = f.Scene().PlotArea;
    const QPointF quarter(plot.left() + plot.width() * 0.25, plot.center().y());
    const double timeAtPointer = f.Scene().TimeFromX(quarter.x());

    EXPECT_TRUE(f.Wheel(quarter, 120));
    EXPECT_NEAR(f.View().TimeSpanDays(), 50 * std::exp(-0.12), 1e-9) << "one notch forward";
    f.Settle();
    EXPECT_NEAR(f.Scene().TimeFromX(quarter.x()), timeAtPointer, 1e-6) << "the time stays put";

    const GraphViewport before = f.View();
    EXPECT_TRUE(f.Wheel(quarter, -120 * 25));
    const double tenNotchesOut = f.View().TimeSpanDays();
    f.Control.SetViewport(before);
    EXPECT_TRUE(f.Wheel(quarter, -120 * 10));
    EXPECT_DOUBLE_EQ(f.View().TimeSpanDays(), tenNotchesOut) << "deltas beyond 10 act as 10";

    for (int i = 0; i < 60; ++i)
        f.Wheel(quarter, 120);
    EXPECT_NEAR(f.View().TimeSpanDays(), 10, 1e-9) << "stops at ten sample steps of one day";

    const GraphViewport atBand = f.View();
    const QRectF band = f.Scene().ValueAxes.front().Band;
    EXPECT_FALSE(f.Wheel(band.center(), 120)) << "left to the parent over a value band";
    EXPECT_EQ(f.View(), atBand);

    f.Control.SetViewport(GraphViewport(J2000 + 50, J2000 + 60));
    f.Settle();
    EXPECT_TRUE(f.Wheel(f.Scene().ScrollBar->Band.center(), 120 * 2));
    EXPECT_NEAR(f.View().TimeMin(), J2000 + 48, 1e-9) << "two units forward: 0.2 window earlier";
    EXPECT_NEAR(f.View().TimeSpanDays(), 10, 1e-9);
}

TEST(GraphControl, WheelCannotZoomBelowTheWholeAxisWithOneSamplePerSeries)
{
    GraphFixture f(DailyData(1, 1), std::nullopt);
    const GraphViewport before = f.View();
    EXPECT_TRUE(f.Wheel(f.Scene().PlotArea.center(), 120));
    EXPECT_EQ(f.View(), before);
}

TEST(GraphControl, DragsPanZoomAndScale)
{
    GraphFixture f;
    const QRectF plot = f.Scene().PlotArea;
    const double perPixel = 50 / plot.width();

    f.Drag(plot.center(), plot.center() + QPointF(100, 0));
    EXPECT_NEAR(f.View().TimeMin(), J2000 + 50 - 100 * perPixel, 1e-9) << "right shows earlier";
    EXPECT_EQ(f.Control.CurrentDragMode(), GraphControl::DragMode::None);

    f.Control.SetViewport(GraphViewport(J2000 + 50, J2000 + 80));
    f.Settle();
    const QPointF timeBand = f.Scene().TimeAxisBand.center();
    f.Drag(timeBand, timeBand + QPointF(50, 0));
    EXPECT_NEAR(f.View().TimeSpanDays(), 30 * std::exp(0.004 * 50), 1e-9);
    EXPECT_EQ(f.View().TimeMax(), J2000 + 80) << "the right edge stays";

    f.Settle();
    const QPointF valueBand = f.Scene().ValueAxes.front().Band.center();
    f.Drag(valueBand, valueBand + QPointF(0, 100));
    const AxisRange range = *f.View().ValueAxisRanges()->Find("v");
    EXPECT_EQ(range, GraphViewportMath::AdjustAxisRange({0, 10}, std::exp(0.4)))
        << "widened about its centre and snapped";
    EXPECT_EQ(range.Min, -3);
    EXPECT_EQ(range.Max, 13);

    f.Settle();
    const QRectF thumb = f.Scene().ScrollBar->Thumb;
    f.Press(thumb.center());
    f.MoveTo(thumb.center() - QPointF(40, 0), Qt::LeftButton);
    f.Settle();
    EXPECT_NEAR(f.Scene().ScrollBar->Thumb.left(), thumb.left() - 40, 1e-6)
        << "the thumb follows the pointer";
    f.Release(thumb.center() - QPointF(40, 0));
}

TEST(GraphControl, TrackPagingRepeatsAfter250AndThen50Milliseconds)
{
    GraphFixture f(DailyData(), GraphViewport(J2000 + 90, J2000 + 100));
    const QRectF track = f.Scene().ScrollBar->Track;
    // The thumb, 10 % of the track, passes this point on its way from 40 to 30 days.
    const QPointF pointer(track.left() + track.width() * 0.37, track.center().y());
    f.Press(pointer);
    std::vector<double> starts{f.View().TimeMin()};
    std::vector<std::chrono::milliseconds> when{f.Clock->Elapsed()};
    for (int i = 0; i < 100; ++i) {
        f.Clock->Advance(10ms);
        if (f.View().TimeMin() != starts.back()) {
            starts.push_back(f.View().TimeMin());
            when.push_back(f.Clock->Elapsed());
        }
    }
    EXPECT_THAT(when, testing::ElementsAre(0ms, 250ms, 300ms, 350ms, 400ms, 450ms));
    EXPECT_THAT(starts, testing::ElementsAre(J2000 + 80, J2000 + 70, J2000 + 60, J2000 + 50,
                                             J2000 + 40, J2000 + 30))
        << "a page each time, until the thumb reaches the pointer";
    EXPECT_EQ(f.Clock->PendingDelays(), 1) << "still waiting, in case the pointer moves on";
    f.MoveTo(QPointF(track.left() + 1, track.center().y()), Qt::LeftButton);
    f.Clock->Advance(200ms);
    EXPECT_EQ(f.View().TimeMin(), J2000) << "on toward the pointer, never past the start";
    f.Release(pointer);
    EXPECT_EQ(f.Clock->PendingDelays(), 0) << "release stops the repeat";
}

TEST(GraphControl, DoubleClicksResetOrActivate)
{
    GraphFixture f(DailyData(2));
    QHash<QString, AxisRange> overrides{{"v", {1, 2}}, {"w", {-1, 1}}};
    f.Control.SetViewport(GraphViewport(J2000 + 20, J2000 + 30, overrides));
    f.Settle();
    QSignalSpy activated(&f.Control, &GraphControl::SeriesPointActivated);

    f.DoubleClick(f.Scene().TimeAxisBand.center());
    EXPECT_EQ(f.View(), GraphViewport(J2000, J2000 + 100, overrides))
        << "the default time window, overrides kept";

    f.Settle();
    f.DoubleClick(f.Scene().ValueAxes[1].Band.center());
    EXPECT_EQ(f.View(), GraphViewport(J2000, J2000 + 100, QHash<QString, AxisRange>{{"v", {1, 2}}}))
        << "only that axis returns to its own range";

    f.Control.SetViewport(GraphViewport(J2000 + 20, J2000 + 30));
    f.Settle();
    const QPointF sample = f.SamplePoint("b", 25);
    f.DoubleClick(sample + QPointF(2, 1));
    ASSERT_EQ(activated.size(), 1);
    EXPECT_EQ(activated[0][0].value<GraphControl *>(), &f.Control);
    const auto hit = activated[0][1].value<GraphHitResult>();
    EXPECT_EQ(hit.SeriesId, "b");
    EXPECT_EQ(hit.SampleIndex, 25);
    EXPECT_EQ(hit.X, J2000 + 25);
    EXPECT_EQ(hit.Y, 2.0);

    f.DoubleClick(QPointF(sample.x(), f.Scene().PlotArea.top() + 3));
    EXPECT_EQ(activated.size(), 1) << "away from every sample nothing is activated";
}

TEST(GraphControl, HoverIsClearedOnLeaveDragAndRebuild)
{
    GraphFixture f;
    QSignalSpy changed(&f.Control, &GraphControl::HoverResultChanged);
    const QPointF sample = f.SamplePoint("a", 60);
    const auto hover = [&] {
        f.MoveTo(sample);
        return f.Control.HoverResult().has_value();
    };
    ASSERT_TRUE(hover());
    EXPECT_EQ(f.Control.HoverResult()->SampleIndex, 60);
    f.MoveTo(sample + QPointF(1, 0));
    EXPECT_EQ(changed.size(), 1) << "the same sample raises no change";

    f.Leave();
    EXPECT_FALSE(f.Control.HoverResult()) << "leave";
    ASSERT_TRUE(hover());
    f.Press(sample);
    EXPECT_FALSE(f.Control.HoverResult()) << "drag start";
    f.Leave();
    EXPECT_EQ(f.Control.CurrentDragMode(), GraphControl::DragMode::Pan) << "leave ignored";
    f.Release(sample);
    ASSERT_TRUE(hover());
    f.Control.SetScrollBarVisibility(GraphScrollBarVisibility::Never);
    f.Settle();
    EXPECT_FALSE(f.Control.HoverResult()) << "rebuild";
    EXPECT_EQ(changed.size(), 6);
}

TEST(GraphControl, CursorFollowsWhatIsUnderThePointer)
{
    GraphFixture f;
    const auto &scene = f.Scene();
    struct Case
    {
        const char *name;
        QPointF at;
        Qt::CursorShape shape;
    };
    const Case cases[] = {
        {"scroll bar", scene.ScrollBar->Band.center(), Qt::ArrowCursor},
        {"time band", scene.TimeAxisBand.center(), Qt::SizeHorCursor},
        {"value band", scene.ValueAxes.front().Band.center(), Qt::SizeVerCursor},
        {"hovered sample", f.SamplePoint("a", 70), Qt::PointingHandCursor},
        {"plot", QPointF(scene.PlotArea.center().x(), scene.PlotArea.top() + 2), Qt::CrossCursor},
        {"elsewhere", QPointF(scene.PlotArea.right() + 5, 3), Qt::ArrowCursor},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        f.MoveTo(c.at);
        EXPECT_EQ(f.Control.cursor().shape(), c.shape);
    }
}

TEST(GraphControl, SuspendedShowsOnlyTheBackgroundAndIgnoresInput)
{
    GraphFixture f;
    const QRectF plot = f.Scene().PlotArea;
    const QPointF sample = f.SamplePoint("a", 70);
    f.Control.SetIsSuspended(true);
    f.Settle();
    EXPECT_FALSE(f.Control.Scene());
    const QImage image = f.Control.grab().toImage();
    const QColor background = Layout::GraphAppearance::Default()->PlotBackground.color();
    for (QPointF p : {sample, plot.topLeft() + QPointF(1, 1), QPointF(2, 2)})
        EXPECT_EQ(image.pixelColor(p.toPoint()), background);

    const GraphViewport before = f.View();
    f.MoveTo(sample);
    f.Drag(plot.center(), plot.center() + QPointF(80, 0));
    EXPECT_FALSE(f.Wheel(plot.center(), 120));
    EXPECT_EQ(f.View(), before);
    EXPECT_FALSE(f.Control.HoverResult());
}

TEST(GraphControl, AHiddenSuspendedControlCatchesUpOnceWhenShown)
{
    GraphFixture f;
    f.Control.hide();
    f.Control.SetIsSuspended(true);
    f.Settle();
    const quint64 before = f.Control.LayoutCount();
    for (int i = 1; i <= 3; ++i) {
        f.Control.SetData(DailyData(i % 2 + 1));
        f.Control.SetViewport(GraphViewport(J2000 + i, J2000 + 40));
        f.Settle();
    }
    EXPECT_EQ(f.Control.LayoutCount(), before) << "no layout while suspended";
    f.Control.show();
    f.Control.SetIsSuspended(false);
    f.Settle();
    EXPECT_EQ(f.Control.LayoutCount(), before + 1);
    EXPECT_EQ(f.Scene().TimeMin, J2000 + 3);
}

// A paint gives the layers drawn in order, to the pixel, whether the base layers are copied
// into the target pixel for pixel or through the painter (a translucent background, a target
// format of another kind), over the whole control or a part of it, at an offset.
TEST(GraphControl, PaintsItsLayersPixelForPixel)
{
    struct Case
    {
        const char *name;
        QImage::Format format;
        QColor background;
        QRect part;
    };
    const QColor opaque(0xF4, 0xF6, 0xF8);
    const QColor translucent(0x20, 0x60, 0x90, 0x80);
    const Case cases[] = {
        {"premultiplied", QImage::Format_ARGB32_Premultiplied, opaque, {}},
        {"rgb", QImage::Format_RGB32, opaque, {}},
        {"rgb, a part", QImage::Format_RGB32, opaque, QRect(37, 21, 200, 150)},
        {"translucent background", QImage::Format_ARGB32_Premultiplied, translucent, {}},
        {"not premultiplied", QImage::Format_ARGB32, opaque, QRect(0, 100, 600, 33)},
    };
    const QPoint offset(13, 7);
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        GraphFixture f(DailyData(2));
        auto appearance
            = std::make_shared<Layout::GraphAppearance>(*Layout::GraphAppearance::Default());
        appearance->PlotBackground = c.background;
        f.Control.SetAppearance(appearance);
        f.Settle();
        const QRect part = c.part.isNull() ? f.Control.rect() : c.part;

        QImage painted(700, 500, c.format);
        painted.fill(Qt::magenta);
        f.Control.render(&painted, offset + part.topLeft(), QRegion(part));

        QImage layers(f.Control.size(), QImage::Format_ARGB32_Premultiplied);
        layers.fill(Qt::transparent);
        {
            LayerStack stack;
            stack.SetScene(f.Control.Scene(), appearance, f.Control.Data()->Axes.TimeAxis);
            QPainter painter(&layers);
            stack.Render(painter, f.Scene().Background, f.Control.size());
        }
        QImage expected(painted.size(), c.format);
        expected.fill(Qt::magenta);
        {
            QPainter painter(&expected);
            painter.setCompositionMode(QPainter::CompositionMode_Source);
            painter.drawImage(offset + part.topLeft(), layers, part);
        }
        EXPECT_TRUE(painted == expected);
    }
}
