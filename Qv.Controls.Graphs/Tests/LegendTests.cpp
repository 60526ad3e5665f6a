#include "FakeTextShaper.h"
#include "TestData.h"

#include <Qv.Controls.Graphs/Layout/GraphLayoutEngine.h>

#include <gmock/gmock.h>

using namespace Qv::Controls::Graphs;
using namespace Qv::Controls::Graphs::Layout;
using namespace Qv::Controls::Graphs::Tests;
using Entries = GraphLayoutEngine::LegendEntries;

namespace {

GraphSeries Series(const QString &colour, const QString &style, const QString &colourLabel = {},
                   const QString &styleLabel = {})
{
    GraphSeries s = MakeSeries(colour + style, colour, "v", Ramp(2, 0, 1), Ramp(2, 0, 1), style);
    if (!colourLabel.isEmpty())
        s.ColorLabel = colourLabel;
    if (!styleLabel.isEmpty())
        s.StyleLabel = styleLabel;
    return s;
}

Entries EntriesOf(std::vector<GraphSeries> series, const FakeTextShaper &shaper)
{
    const auto data = MakeData(std::move(series), {}, MakeTimeAxis(0, 1));
    return GraphLayoutEngine::BuildLegendEntries(*data, *GraphAppearance::Default(), shaper);
}

// An entry exactly `width` wide: mark + gap + label at 1 px per character.
GraphSeries OfWidth(const QString &key, double width)
{
    return Series(key, "S", QString(static_cast<int>(width - 14), QLatin1Char('x')));
}

} // namespace

TEST(Legend, EntriesPerDistinctColourAndStyle)
{
    const FakeTextShaper shaper;
    struct Case
    {
        const char *name;
        std::vector<GraphSeries> series;
        std::vector<QString> labels;
        int swatches;
    };
    const std::vector<Case> cases{
        {"colours A B A, one style",
         {Series("A", "S", "first A"), Series("B", "S"), Series("A", "S", "second A")},
         {"first A", "Colour B"},
         2},
        {"one colour, styles S and T",
         {Series("A", "S"), Series("A", "T")},
         {"Colour A", "S", "T"},
         1},
        {"styles S S T",
         {Series("A", "S", {}, "first S"), Series("B", "S", {}, "second S"), Series("C", "T")},
         {"Colour A", "Colour B", "Colour C", "first S", "T"},
         3},
        {"no series", {}, {}, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const Entries entries = EntriesOf(c.series, shaper);
        std::vector<QString> labels;
        int swatches = 0;
        for (const auto &e : entries) {
            labels.push_back(e->Label);
            swatches += e->SwatchFill ? 1 : 0;
            EXPECT_NE(e->SwatchFill.has_value(), e->SamplePen.has_value());
        }
        EXPECT_EQ(labels, c.labels);
        EXPECT_EQ(swatches, c.swatches);
    }
    EXPECT_EQ(GraphLayoutEngine::CountLegendRows({}, 400), 0);
}

TEST(Legend, RowsAndPlacement)
{
    const auto shaper = std::make_shared<FakeTextShaper>(1, 15);
    GraphLayoutEngine engine(shaper);
    const Entries entries
        = EntriesOf({OfWidth("A", 100), OfWidth("B", 100), OfWidth("C", 100)}, *shaper);
    EXPECT_EQ(GraphLayoutEngine::CountLegendRows(entries, 400), 1);
    EXPECT_EQ(GraphLayoutEngine::CountLegendRows(entries, 336), 1);
    EXPECT_EQ(GraphLayoutEngine::CountLegendRows(entries, 300), 2);
    EXPECT_EQ(GraphLayoutEngine::CountLegendRows(entries, 0), 0);

    const auto legend
        = engine.BuildLegend(entries, 2, 300, QRectF(50, 8, 300, 38), *GraphAppearance::Default());
    ASSERT_TRUE(legend);
    ASSERT_EQ(legend->Swatches.size(), 3u);
    EXPECT_EQ(legend->Swatches[1].SwatchRect, QRectF(50 + 118, 8 + 6, 10, 10));
    EXPECT_EQ(legend->Swatches[2].SwatchRect, QRectF(50, 8 + 22 + 6, 10, 10)) << "new row";
    EXPECT_EQ(legend->Swatches[2].TextOrigin, QPointF(64, 8 + 22 + 11 - 7.5));
    EXPECT_FALSE(engine.BuildLegend(entries, 0, 300, QRectF(), *GraphAppearance::Default()));
}

TEST(Legend, AnEntryWiderThanTheBandSitsAloneAndIsShortened)
{
    const auto shaper = std::make_shared<FakeTextShaper>(1, 15);
    GraphLayoutEngine engine(shaper);
    const Entries entries
        = EntriesOf({OfWidth("A", 50), OfWidth("B", 400), OfWidth("C", 50)}, *shaper);
    EXPECT_EQ(GraphLayoutEngine::CountLegendRows(entries, 300), 3);
    const auto legend
        = engine.BuildLegend(entries, 3, 300, QRectF(0, 0, 300, 60), *GraphAppearance::Default());
    ASSERT_TRUE(legend);
    EXPECT_EQ(legend->Swatches[1].SwatchRect.top(), 22 + 6);
    EXPECT_EQ(legend->Swatches[1].SwatchRect.left(), 0);
    EXPECT_LE(legend->Swatches[1].Text->Width(), 300 - 14);
    EXPECT_TRUE(legend->Swatches[1].Text->Text().endsWith(QChar(0x2026)));
    EXPECT_EQ(legend->Swatches[2].SwatchRect.top(), 44 + 6);
}

TEST(Legend, FitLabelWithEllipsis)
{
    const auto tenPerChar = [](const QString &s) {
        return s.size() * 10.0;
    };
    struct Case
    {
        const char *name;
        QString label;
        double available;
        QString expected;
    };
    const Case cases[] = {
        {"space before the ellipsis trimmed", "Mean Node", 55, "Mean\u2026"},
        {"longer cut", "Mean Node", 75, "Mean N\u2026"},
        {"only the ellipsis", "Mean Node", 15, "\u2026"},
        {"too narrow for the ellipsis", "Mean Node", 9, ""},
        {"empty label", "", 100, ""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(GraphLayoutEngine::FitLabelWithEllipsis(c.label, c.available, tenPerChar),
                  c.expected);
    }
    // A base letter with a combining mark is never split: "e\u0301" is one element.
    const auto perElement = [](const QString &s) {
        return s.size() * 10.0;
    };
    EXPECT_EQ(GraphLayoutEngine::FitLabelWithEllipsis(QStringLiteral("Be\u0301la"), 35, perElement),
              QStringLiteral("B\u2026"));
}

TEST(Legend, FittedLabelsAreCachedPerEntryAndWidth)
{
    const auto shaper = std::make_shared<FakeTextShaper>(1, 15);
    GraphLayoutEngine engine(shaper);
    const Entries entries = EntriesOf({OfWidth("A", 400)}, *shaper);
    const auto &appearance = *GraphAppearance::Default();
    const auto first = engine.GetFittedLegendLabel(*entries[0], 100, appearance);
    EXPECT_EQ(engine.GetFittedLegendLabel(*entries[0], 100, appearance), first);
    const auto other = engine.GetFittedLegendLabel(*entries[0], 120, appearance);
    EXPECT_NE(other, first);
    EXPECT_NE(engine.GetFittedLegendLabel(*entries[0], 100, appearance), first) << "replaced";
}
