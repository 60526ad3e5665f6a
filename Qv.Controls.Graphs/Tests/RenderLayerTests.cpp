#include "FakeCalendars.h"
#include "FakeTextShaper.h"
#include "RenderSupport.h"
#include "TestData.h"
#include "ThemeFixture.h"

#include <gmock/gmock.h>

using namespace Qv::Controls::Graphs;
using namespace Qv::Controls::Graphs::Layout;
using namespace Qv::Controls::Graphs::Rendering;
using namespace Qv::Controls::Graphs::Tests;

TEST(OverlayLayer, TimestampsAndValues)
{
    TimeAxisDefinition dateOnly = MakeTimeAxis(0, 1);
    TimeAxisDefinition dateAndTime = MakeTimeAxis(0, 1, TimeLabelMode::DateAndTime);
    struct Case
    {
        const char *name;
        std::optional<TimeAxisDefinition> axis;
        double jd;
        QString expected;
    };
    const double march5 = JulianDayCalendar::FromCalendar(2024, 3, 5);
    const Case cases[] = {
        {"date only", dateOnly, march5 + 7.5 / 24, "5 Mar 2024"},
        {"date and time", dateAndTime, march5 + 7.5 / 24, "5 Mar 2024 07:30"},
        {"no time axis", std::nullopt, march5 + 7.5 / 24, "5 Mar 2024"},
        // A Julian day of 01:00 reads a hair early; the read-out still shows 01:00.
        {"whole hour without a calendar", dateAndTime, J2000 + 1.0 / 24, "1 Jan 2000 01:00"},
        {"07:20", dateAndTime, J2000 + 7 / 24.0 + 20 / 1440.0, "1 Jan 2000 07:20"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(OverlayLayer::FormatTimestamp(c.axis, c.jd), c.expected);
    }
    // Every hour of the dense hourly data set reads its own hour.
    for (int h = 0; h < 24 * 40; ++h) {
        const QString text = OverlayLayer::FormatTimestamp(dateAndTime, J2000 + h / 24.0);
        ASSERT_TRUE(text.endsWith(QStringLiteral(" %1:00").arg(h % 24, 2, 10, QLatin1Char('0'))))
            << text.toStdString();
    }
    TimeAxisDefinition refusing = dateAndTime;
    refusing.Calendar
        = std::make_shared<FunctionCalendar>([](const CalendarMoment &) -> TimeAxisInstants {
              throw std::runtime_error("never asked");
          });
    EXPECT_EQ(OverlayLayer::FormatTimestamp(refusing, J2000), "1 Jan 2000 00:00");

    const std::pair<double, QString> values[] = {
        {12.3456, "12.34560"},
        {-0.5, "-0.50000"},
        {std::numeric_limits<double>::quiet_NaN(), "NaN"},
        {std::numeric_limits<double>::infinity(), "Infinity"},
        {-std::numeric_limits<double>::infinity(), "-Infinity"},
    };
    for (const auto &[value, expected] : values)
        EXPECT_EQ(OverlayLayer::FormatValue(nullptr, value), expected);
    EXPECT_EQ(OverlayLayer::MonthName(0), "Dec");
    EXPECT_EQ(OverlayLayer::MonthName(13), "Dec");
    EXPECT_EQ(OverlayLayer::MonthName(7), "Jul");
}

TEST(OverlayLayer, ReadOutFlipsNearTheEdges)
{
    const QRectF plot(50, 20, 400, 300);
    const QSizeF text(100, 45);
    struct Case
    {
        const char *name;
        QPointF point;
        QRectF expected;
    };
    const Case cases[] = {
        {"right and above", {200, 200}, {214, 200 - 14 - 59, 114, 59}},
        {"near the right edge: left of the point",
         {400, 200},
         {400 - 14 - 114, 200 - 14 - 59, 114, 59}},
        {"near the top: below the point", {200, 40}, {214, 54, 114, 59}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(OverlayLayer::ReadOutBox(c.point, text, plot), c.expected);
    }
}

namespace {

struct SceneFixture
{
    std::shared_ptr<const GraphData> Data;
    GraphAppearancePtr Appearance;
    GraphScenePtr Scene;

    explicit SceneFixture(GraphAppearancePtr appearance = GraphAppearance::Default(),
                          double end = J2000 + 50)
        : Appearance(std::move(appearance))
    {
        const auto x = Ramp(101, J2000, 1);
        Data = MakeData(
            {MakeSeries("a", "known", "v", x, Generate(101, [](std::size_t) { return 5.0; })),
             MakeSeries("b", "unknown", "v", x, Generate(101, [](std::size_t) { return 2.0; }))},
            {MakeAxis("v", 0, 10)}, MakeTimeAxis(J2000, J2000 + 100));
        GraphLayoutEngine engine(std::make_shared<FakeTextShaper>());
        Scene = engine.Layout(Data, Appearance, GraphViewport(J2000, end), {400, 300}, 1,
                              GraphScrollBarVisibility::Always);
    }
};

} // namespace

TEST(OverlayLayer, MarkerUsesTheSeriesBrushOrTheDefault)
{
    const auto appearance = GraphAppearance::Create(GraphThemePalette::Default(), "Inter",
                                                    {{"known", QBrush(QColor(200, 0, 0))}},
                                                    QBrush(QColor(0, 160, 0)), {});
    SceneFixture f(appearance);
    ASSERT_TRUE(f.Scene);
    OverlayLayer overlay(std::make_shared<FakeTextShaper>());
    overlay.SetScene(f.Scene);
    overlay.SetAppearance(appearance);
    const auto marker = [&](const QString &seriesId, double value) {
        overlay.SetHover(GraphHitResult{seriesId, "", "", "v", 10, J2000 + 10, value, "label"});
        QImage image = MakeImage({400, 300}, 1);
        QPainter p(&image);
        overlay.Render(p);
        p.end();
        const QPointF point(f.Scene->XFromTime(J2000 + 10),
                            f.Scene->ValueAxes[0].YFromValue(value, f.Scene->PlotArea));
        // A pixel wholly inside the marker (its far corner within 3.2 of the centre).
        return QColor(image.pixel(qFloor(point.x() + 1.2), qFloor(point.y() + 1.2)));
    };
    EXPECT_EQ(marker("a", 5), QColor(200, 0, 0));
    EXPECT_EQ(marker("b", 2), QColor(0, 160, 0));

    overlay.SetHover(GraphHitResult{"a", "", "", "nowhere", 0, J2000, 1, ""});
    QImage untouched = MakeImage({400, 300}, 1);
    QPainter p(&untouched);
    overlay.Render(p);
    p.end();
    EXPECT_EQ(untouched, MakeImage({400, 300}, 1)) << "a hover on an unknown axis draws nothing";
}

TEST(ScrollBarLayer, ThumbBrushFollowsState)
{
    const auto appearance
        = GraphAppearance::Create(GraphThemePalette::Default(), "Inter", {}, QBrush(Qt::blue), {});
    struct Case
    {
        const char *name;
        double end;
        bool hot, pressed;
        QBrush expected;
    };
    const Case cases[] = {
        {"normal", J2000 + 50, false, false, appearance->ScrollBarThumbBrush},
        {"hot", J2000 + 50, true, false, appearance->ScrollBarThumbHotBrush},
        {"pressed wins", J2000 + 50, true, true, appearance->ScrollBarThumbPressedBrush},
        {"not scrollable", J2000 + 100, true, true, appearance->ScrollBarTrackBrush},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        SceneFixture f(appearance, c.end);
        ASSERT_TRUE(f.Scene && f.Scene->ScrollBar);
        ScrollBarLayer layer;
        layer.SetScene(f.Scene);
        layer.SetAppearance(appearance);
        layer.SetThumbHot(c.hot);
        layer.SetThumbPressed(c.pressed);
        QImage image = MakeImage({400, 300}, 1);
        QPainter p(&image);
        layer.Render(p);
        p.end();
        const QPointF centre = f.Scene->ScrollBar->Thumb.center();
        // The thumb lies over the track; both blend over white.
        QImage expected = MakeImage({1, 1}, 1);
        QPainter e(&expected);
        e.fillRect(0, 0, 1, 1, appearance->ScrollBarTrackBrush);
        e.fillRect(0, 0, 1, 1, c.expected);
        e.end();
        EXPECT_EQ(image.pixel(centre.toPoint()), expected.pixel(0, 0));
    }
}

namespace {

// A layer drawn alone on a transparent image: where it, and only it, paints.
QImage Alone(GraphRenderLayer &layer, QSize size, double dpr)
{
    QImage image(QSize(qRound(size.width() * dpr), qRound(size.height() * dpr)),
                 QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(dpr);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    layer.Render(painter);
    return image;
}

// A pixel of a premultiplied image as stored.
QRgb At(const QImage &image, QPoint p)
{
    return reinterpret_cast<const QRgb *>(image.constScanLine(p.y()))[p.x()];
}

// What a colour looks like drawn over another, as the raster engine blends it (premultiplied).
QRgb Over(const QColor &background, const QColor &colour)
{
    QImage pixel(1, 1, QImage::Format_ARGB32_Premultiplied);
    pixel.fill(background);
    QPainter painter(&pixel);
    painter.fillRect(0, 0, 1, 1, colour);
    painter.end();
    return At(pixel, {0, 0});
}

void ExpectColour(QRgb actual, QRgb expected, const char *what, QPoint at)
{
    const auto near = [](int a, int b) {
        return std::abs(a - b) <= 1;
    };
    EXPECT_TRUE(near(qRed(actual), qRed(expected)) && near(qGreen(actual), qGreen(expected))
                && near(qBlue(actual), qBlue(expected)))
        << what << " at " << at.x() << "," << at.y() << ": " << std::hex << actual << " instead of "
        << expected;
}

// The first device pixel, scanning the rectangle, that passes the test.
std::optional<QPoint> FindPixel(const QRect &area, const std::function<bool(QPoint)> &test)
{
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            if (test({x, y}))
                return QPoint(x, y);
    return std::nullopt;
}

} // namespace

TEST(Render, DrawsTheDataSetsInTheThemesColours)
{
    const QString folder = RenderOutputFolder();
    for (bool dark : {false, true}) {
        const ThemeFixture theme(dark);
        const auto appearance = DevAppearance(&theme.Source());
        for (const DataSet &set : DevDataSets()) {
            GraphLayoutEngine engine;
            for (double dpr : {1.0, 2.0}) {
                SCOPED_TRACE(testing::Message()
                             << set.Name.toStdString() << (dark ? " dark" : "") << " at " << dpr);
                const QSize size(1000, 620);
                const auto scene = engine.Layout(set.Data, appearance, DefaultViewport(*set.Data),
                                                 size, dpr, GraphScrollBarVisibility::Always);
                ASSERT_TRUE(scene);
                LayerStack layers;
                layers.SetScene(scene, appearance, set.Data->Axes.TimeAxis);
                // Hover a sample of the first series to show the read-out.
                const GraphSeries &first = set.Data->SeriesItems().front();
                const std::size_t middle = first.Count() * 3 / 4;
                layers.Overlay.SetHover(GraphHitResult{first.SeriesId, first.ColorLabel,
                                                       first.StyleLabel, first.AxisId,
                                                       static_cast<int>(middle), (*first.X)[middle],
                                                       (*first.Y)[middle], first.ColorLabel});
                QImage image = MakeImage(size, dpr);
                QPainter painter(&image);
                layers.Render(painter, scene->Background, size);
                painter.end();
                const QString name = QStringLiteral("%1/%2-%3-dpr%4.png")
                                         .arg(folder, set.Name, dark ? "dark" : "light")
                                         .arg(static_cast<int>(dpr));
                // Light compression: these are for a person to look at, and many.
                constexpr int FastPng = 90;
                ASSERT_TRUE(image.save(name, "PNG", FastPng)) << name.toStdString();
                // Known pixels are sampled in every data set at ratio 1, and in one at ratio 2.
                if (dpr != 1.0 && set.Name != QLatin1String("ephemeris-shape"))
                    continue;

                // Each layer alone shows where a known colour must appear in the whole.
                const QImage grid = Alone(layers.AxisGrid, size, dpr);
                const QImage series = Alone(layers.Series, size, dpr);
                const QImage overlay = Alone(layers.Overlay, size, dpr);
                const auto clear = [&](QPoint p, std::initializer_list<const QImage *> images) {
                    for (const QImage *i : images)
                        if (qAlpha(At(*i, p)) != 0)
                            return false;
                    return true;
                };
                const QRect plot(static_cast<int>(scene->PlotArea.left() * dpr) + 1,
                                 static_cast<int>(scene->PlotArea.top() * dpr) + 1,
                                 static_cast<int>(scene->PlotArea.width() * dpr) - 2,
                                 static_cast<int>(scene->PlotArea.height() * dpr) - 2);
                // The colours the theme gives, and the gridlines' share of its stroke colour.
                const QColor background = theme.Color("SystemChromeLowColor");
                const QColor gridlineColour
                    = GraphThemePalette::WithOpacity(theme.Color("ControlStrokeColorDefault"),
                                                     (dark ? GraphThemePalette::DarkFrameOpacities
                                                           : GraphThemePalette::LightFrameOpacities)
                                                         .Gridline);

                const auto empty = FindPixel(plot, [&](QPoint p) {
                    return clear(p, {&grid, &series, &overlay});
                });
                ASSERT_TRUE(empty) << "some of the plot shows its background";
                ExpectColour(At(image, *empty), background.rgba(), "plot background", *empty);

                const QRgb gridline = Over(Qt::transparent, gridlineColour);
                const auto onGridline = FindPixel(plot, [&](QPoint p) {
                    return At(grid, p) == gridline && clear(p, {&series, &overlay});
                });
                ASSERT_TRUE(onGridline) << "a gridline shows between the series";
                ExpectColour(At(image, *onGridline), Over(background, gridlineColour), "gridline",
                             *onGridline);

                // The series drawn last is on top of the others, in its colour key's colour.
                const QColor ink = SeriesColour(scene->SeriesPolylines.back().Series.ColorKey);
                const auto onSeries = FindPixel(plot, [&](QPoint p) {
                    return At(series, p) == ink.rgba() && clear(p, {&overlay});
                });
                ASSERT_TRUE(onSeries) << "the top series has a solid pixel";
                ExpectColour(At(image, *onSeries), ink.rgba(), "series", *onSeries);

                ASSERT_TRUE(scene->Legend && !scene->Legend->Swatches.empty());
                const auto &swatch = scene->Legend->Swatches.front();
                const QPoint swatchCentre = (swatch.SwatchRect.center() * dpr).toPoint();
                const QString firstKey = set.Data->SeriesItems().front().ColorKey;
                ExpectColour(At(image, swatchCentre), Over(background, SeriesColour(firstKey)),
                             "legend swatch", swatchCentre);
                EXPECT_TRUE(clear(swatchCentre, {&grid, &series, &overlay}));
            }
        }
    }
}

TEST(AxisGridLayer, DirectPixelFillsMatchQtsFills)
{
    // Premultiplied images take the direct path, other formats go through the painter; both must
    // give the same gridlines, also at a fractional pixel ratio where edges are partial.
    const auto appearance = DevAppearance();
    for (double dpr : {1.0, 1.5, 2.0}) {
        SCOPED_TRACE(dpr);
        GraphLayoutEngine engine(std::make_shared<FakeTextShaper>());
        const auto data = DevDataSets()[1].Data;
        const auto scene = engine.Layout(data, appearance, DefaultViewport(*data), {400, 300}, dpr,
                                         GraphScrollBarVisibility::Always);
        ASSERT_TRUE(scene);
        // Texts off: they are drawn by Qt either way.
        auto lines = std::make_shared<GraphScene>(*scene);
        lines->AxisTexts.clear();
        AxisGridLayer layer;
        layer.SetScene(lines);
        const auto render = [&](QImage::Format format) {
            QImage image = MakeImage({400, 300}, dpr).convertToFormat(format);
            QPainter p(&image);
            layer.Render(p);
            p.end();
            return image.convertToFormat(QImage::Format_ARGB32);
        };
        const QImage direct = render(QImage::Format_ARGB32_Premultiplied);
        const QImage painted = render(QImage::Format_ARGB32);
        int differing = 0;
        for (int y = 0; y < direct.height(); ++y)
            for (int x = 0; x < direct.width(); ++x) {
                const QRgb a = direct.pixel(x, y), b = painted.pixel(x, y);
                if (std::abs(qRed(a) - qRed(b)) > 2 || std::abs(qGreen(a) - qGreen(b)) > 2
                    || std::abs(qBlue(a) - qBlue(b)) > 2)
                    ++differing;
            }
        EXPECT_EQ(differing, 0);
        EXPECT_NE(direct, MakeImage({400, 300}, dpr).convertToFormat(QImage::Format_ARGB32))
            << "something was drawn";
    }
}
