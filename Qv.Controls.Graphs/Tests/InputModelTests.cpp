#include "TestData.h"

#include <Qv.Controls.Graphs/GraphHitResult.h>

#include <gmock/gmock.h>

#include <cmath>
#include <limits>

using namespace Qv::Controls::Graphs;
using namespace Qv::Controls::Graphs::Tests;

namespace {

class FixedFormatter final : public IGraphValueFormatter
{
public:
    explicit FixedFormatter(int decimals)
        : m_Decimals(decimals)
    { }
    std::optional<QString> FormatValue(double value) const override
    {
        return QString::number(value, 'f', m_Decimals);
    }
    bool Equals(const IGraphValueFormatter &other) const override
    {
        auto *o = dynamic_cast<const FixedFormatter *>(&other);
        return o && o->m_Decimals == m_Decimals;
    }

private:
    int m_Decimals;
};

} // namespace

TEST(GraphViewport, AbsentAndEmptyOverridesShareOneEmptyDictionary)
{
    const GraphViewport none(1, 2);
    const GraphViewport emptyHash(1, 2, QHash<QString, AxisRange>{});
    const GraphViewport emptyEquatable(1, 2, std::make_shared<const AxisRangeDictionary>());
    EXPECT_EQ(none, emptyHash);
    EXPECT_EQ(none, emptyEquatable);
    EXPECT_EQ(none.ValueAxisRanges(), GraphViewport::EmptyOverrides());
    EXPECT_EQ(emptyHash.ValueAxisRanges(), GraphViewport::EmptyOverrides());
    EXPECT_EQ(emptyEquatable.ValueAxisRanges(), GraphViewport::EmptyOverrides());
}

TEST(GraphViewport, EqualityFollowsContentNotInsertionOrder)
{
    QHash<QString, AxisRange> first;
    first.insert("a", {0, 1});
    first.insert("b", {NaN, NaN});
    QHash<QString, AxisRange> second;
    second.insert("b", {NaN, NaN});
    second.insert("a", {0, 1});
    const GraphViewport v1(NaN, 5, first);
    const GraphViewport v2(NaN, 5, second);
    EXPECT_EQ(v1, v2);
    EXPECT_EQ(v1.Hash(), v2.Hash());

    struct Case
    {
        const char *name;
        GraphViewport other;
    };
    const Case unequal[] = {
        {"time min", GraphViewport(0, 5, first)},
        {"time max", GraphViewport(NaN, 6, first)},
        {"override value", v1.WithAxisRange("a", {0, 2})},
        {"extra override", v1.WithAxisRange("c", {0, 1})},
        {"missing override", v1.WithoutAxisRange("b")},
    };
    for (const Case &c : unequal) {
        SCOPED_TRACE(c.name);
        EXPECT_FALSE(v1 == c.other);
    }
}

TEST(GraphViewport, AxisRangeOperations)
{
    const GraphViewport plain(10, 20);
    const ValueAxisDefinition axis = MakeAxis("lon", 0, 360);
    EXPECT_EQ(plain.EffectiveRange(axis), (AxisRange{0, 360}));

    const GraphViewport narrowed = plain.WithAxisRange("lon", {90, 180});
    EXPECT_EQ(narrowed.EffectiveRange(axis), (AxisRange{90, 180}));
    const GraphViewport replaced = narrowed.WithAxisRange("lon", {100, 120});
    EXPECT_EQ(replaced.EffectiveRange(axis), (AxisRange{100, 120}));
    EXPECT_EQ(narrowed.EffectiveRange(axis), (AxisRange{90, 180})) << "the source is unchanged";

    // No override for the axis: the very same overrides object comes back.
    const GraphViewport same = narrowed.WithoutAxisRange("lat");
    EXPECT_EQ(same.ValueAxisRanges(), narrowed.ValueAxisRanges());
    const GraphViewport cleared = narrowed.WithoutAxisRange("lon");
    EXPECT_EQ(cleared.ValueAxisRanges(), GraphViewport::EmptyOverrides());
    EXPECT_EQ(cleared, plain);
    EXPECT_DOUBLE_EQ(cleared.TimeSpanDays(), 10);
}

TEST(EquatableDictionary, ComparesWithAnOrdinaryHashByContent)
{
    QHash<QString, AxisRange> inner{{"x", {1, 2}}};
    const EquatableDictionary<QString, AxisRange> wrapped(inner);
    QHash<QString, AxisRange> separate;
    separate.insert("x", {1, 2});
    EXPECT_TRUE(wrapped == separate);
    separate.insert("y", {1, 2});
    EXPECT_FALSE(wrapped == separate);
}

TEST(GraphSeries, SampleArraysCompareByIdentity)
{
    const auto x = Ramp(3, 0, 1);
    const auto y = Ramp(3, 5, 1);
    const GraphSeries a = MakeSeries("s", "0", "v", x, y);
    GraphSeries b = MakeSeries("s", "0", "v", x, y);
    EXPECT_EQ(a, b);
    b.X = Ramp(3, 0, 1);
    EXPECT_FALSE(a == b) << "equal contents in another array";

    GraphSeries wrapped = a;
    wrapped.WrapRange = WrapRange{0, 360};
    EXPECT_FALSE(a == wrapped);
    GraphSeries labelled = a;
    labelled.SeriesLabel = QStringLiteral("Sun");
    EXPECT_FALSE(a == labelled);
}

TEST(SampleArray, SharedValuesAreNotCopiedAndGiveOneArrayWhileItLives)
{
    auto owner = std::make_shared<const std::vector<double>>(std::vector<double>{1, 2, 3});
    const std::weak_ptr<const std::vector<double>> watch = owner;
    SampleArrayPtr first = SampleArray::Share(owner);
    EXPECT_EQ(first->Data(), owner->data());
    EXPECT_EQ(first->Size(), 3u);
    EXPECT_EQ(SampleArray::Share(owner), first);
    const auto other = std::make_shared<const std::vector<double>>(*owner);
    EXPECT_NE(SampleArray::Share(other), first);

    // The array keeps its values alive, and lets them go with it.
    owner.reset();
    EXPECT_FALSE(watch.expired());
    EXPECT_EQ((*first)[2], 3);
    first.reset();
    EXPECT_TRUE(watch.expired());
}

TEST(GraphData, SeriesListsCompareByIdentityAxesByValue)
{
    const auto x = Ramp(3, 0, 1);
    const auto y = Ramp(3, 5, 1);
    const auto data
        = MakeData({MakeSeries("s", "0", "v", x, y)}, {MakeAxis("v", 0, 1)}, MakeTimeAxis(0, 2));
    const auto rebuilt
        = MakeData({MakeSeries("s", "0", "v", x, y)}, {MakeAxis("v", 0, 1)}, MakeTimeAxis(0, 2));
    EXPECT_EQ(*data, *data);
    EXPECT_FALSE(*data == *rebuilt) << "separately built lists";

    GraphData sharing;
    sharing.Series = data->Series;
    sharing.Axes.ValueAxes = data->Axes.ValueAxes;
    sharing.Axes.TimeAxis = MakeTimeAxis(0, 2);
    EXPECT_EQ(sharing, *data);
    sharing.Axes.TimeAxis->DefaultVisibleSpanDays = NaN;
    EXPECT_FALSE(sharing == *data);
}

TEST(DefinitionEquality, OptionalsFormattersAndNaN)
{
    ValueAxisDefinition a = MakeAxis("v", NaN, 1);
    a.PreferredStep = NaN;
    ValueAxisDefinition b = a;
    EXPECT_EQ(a, b);

    a.ValueFormatter = std::make_shared<FixedFormatter>(2);
    b.ValueFormatter = std::make_shared<FixedFormatter>(2);
    EXPECT_EQ(a, b) << "formatters equal by their own equality";
    b.ValueFormatter = std::make_shared<FixedFormatter>(3);
    EXPECT_FALSE(a == b);

    ValueAxisDefinition c = MakeAxis("v", 0, 1);
    ValueAxisDefinition d = c;
    d.EmphasisStep = 30;
    EXPECT_FALSE(c == d) << "absent against present";
    d = c;
    d.ValueSuffix = QString();
    EXPECT_FALSE(c == d) << "an empty suffix is not an absent one";

    TimeAxisDefinition t1 = MakeTimeAxis(0, 1);
    TimeAxisDefinition t2 = t1;
    t2.DefaultVisibleSpanDays = 1;
    EXPECT_FALSE(t1 == t2);
    t1.DefaultVisibleSpanDays = 1;
    EXPECT_EQ(t1, t2);
    t2.LabelMode = TimeLabelMode::DateAndTime;
    EXPECT_FALSE(t1 == t2);
}

TEST(ValueRecord, NaNFieldsCompareEqual)
{
    EXPECT_EQ((CalendarMoment{2000, 1, 1, 0, 0, NaN}), (CalendarMoment{2000, 1, 1, 0, 0, NaN}));
    EXPECT_FALSE((CalendarMoment{2000, 1, 1, 0, 0, 0}) == (CalendarMoment{2000, 1, 1, 0, 1, 0}));
    EXPECT_EQ(qHash(CalendarMoment{2000, 1, 1, 0, 0, 0.0}),
              qHash(CalendarMoment{2000, 1, 1, 0, 0, -0.0}));
    EXPECT_EQ((WrapRange{NaN, 360}), (WrapRange{NaN, 360}));
    GraphHitResult h1{"s", "c", "st", "a", 3, NaN, 1.5, "c"};
    GraphHitResult h2 = h1;
    EXPECT_EQ(h1, h2);
    h2.SampleIndex = 4;
    EXPECT_FALSE(h1 == h2);
    EXPECT_EQ((AxisRange{1, 3}).ToString(), QStringLiteral("AxisRange { Min = 1, Max = 3 }"));
}

TEST(ValueRecord, EqualValuesHashAlike)
{
    const auto x = Ramp(3, 0, 1);
    GraphSeries a = MakeSeries("s", "0", "v", x, x);
    a.WrapRange = WrapRange{0, NaN};
    GraphSeries b = a;
    b.WrapRange = WrapRange{0, NaN};
    EXPECT_EQ(qHash(a), qHash(b));
    ValueAxisDefinition axis = MakeAxis("v", NaN, -0.0);
    ValueAxisDefinition same = MakeAxis("v", NaN, 0.0);
    ASSERT_EQ(axis, same);
    EXPECT_EQ(qHash(axis), qHash(same));
    const GraphHitResult h{"s", "c", "st", "a", 3, NaN, 1.5, "c"};
    EXPECT_EQ(qHash(h), qHash(GraphHitResult(h)));
    const auto data = MakeData({a}, {axis}, MakeTimeAxis(0, 1));
    GraphData copy = *data;
    EXPECT_EQ(qHash(copy), qHash(*data));
}

TEST(ValueRecord, DiagnosticTextForms)
{
    ValueAxisDefinition axis = MakeAxis("lon", 0, 360, "Longitude");
    axis.PreferredStep = 30;
    EXPECT_EQ(axis.ToString(),
              "ValueAxisDefinition { AxisId = lon, Title = Longitude, Min = 0, Max = 360, "
              "PreferredStep = 30, ValueSuffix = , EmphasisStep = , EmphasizeZero = False, "
              "ValueFormatter =  }");
    const auto data = MakeData({}, {axis}, MakeTimeAxis(2451544.5, 2451545.25));
    EXPECT_EQ(data->ToString(),
              "GraphData { Series = List, Axes = GraphAxisSet { TimeAxis = TimeAxisDefinition { "
              "MinX = 2451544.5, MaxX = 2451545.25, LabelMode = DateOnly, "
              "DefaultVisibleSpanDays = , Calendar =  }, ValueAxes = List } }");
    EXPECT_EQ(GraphViewport(1, 2.5).ToString(),
              "GraphViewport { TimeMin = 1, TimeMax = 2.5, ValueAxisRanges = EquatableDictionary, "
              "TimeSpanDays = 1.5 }");
}
