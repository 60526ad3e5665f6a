/*
 * Checks the store that translates between a study's ranges, keyed by metric, and the graph's
 * ranges, keyed by axis id. Model plays the study: the store reaches its map only through a getter
 * and a setter, so a test sees both what was written and whether anything was. Bounds may be NaN,
 * and two NaN bounds have to count as the same.
 */
#include <Orvane/Presentation/Graphs/EphemerisGraphDataFactory.h>
#include <Orvane/ViewModels/Graphs/AxisRangeOverrideStore.h>
#include <Qv.TestSupport/QtPrinters.h>

#include <gmock/gmock.h>

#include <limits>

namespace {

using Orvane::Models::AxisRange;
using Orvane::Presentation::Graphs::EphemerisGraphDataFactory;
using Orvane::ViewModels::Graphs::AxisRangeOverrideStore;
using Qv::Controls::Graphs::AxisRangeDictionary;
using Qv::SwissEphemeris::EphemerisMetric;
using Store = AxisRangeOverrideStore<EphemerisMetric>;
using GraphRange = Qv::Controls::Graphs::AxisRange;

// NaN is unequal to itself under ==, so a plain comparison of bounds would find a change on every
// replace.
constexpr double NaN = std::numeric_limits<double>::quiet_NaN();

// A study's overrides, with a count of the writes that reached it.
struct Model
{
    Store::Map Overrides;
    int Writes = 0;

    Store MakeStore()
    {
        // Both callbacks capture this, so the store must not outlive the Model, and the Model must
        // stay where it is while the store is in use.
        return Store([this] { return Overrides; },
                     [this](Store::Map value) {
                         // Counts a write even when the new map equals the old one; a count of
                         // zero therefore means the store itself held the write back.
                         Overrides = std::move(value);
                         ++Writes;
                     },
                     &EphemerisGraphDataFactory::AxisIdFor,
                     &EphemerisGraphDataFactory::TryParseAxisId);
    }
};

Qv::Controls::Graphs::AxisRangeOverrides Ranges(QHash<QString, GraphRange> ranges)
{
    return std::make_shared<const AxisRangeDictionary>(std::move(ranges));
}

TEST(AxisRangeOverrideStore, ReadsTheStudysOverridesByAxisId)
{
    Model model;
    model.Overrides = {{EphemerisMetric::Latitude, AxisRange(-3, 3)},
                       {EphemerisMetric::Distance, AxisRange(0.5, NaN)}};
    const auto ranges = model.MakeStore().Read();
    EXPECT_EQ(ranges.size(), 2);
    EXPECT_EQ(ranges.value("Latitude"), (GraphRange{-3, 3}));
    // Passes only if equality of graph ranges also treats two NaN bounds as equal.
    EXPECT_EQ(ranges.value("Distance"), (GraphRange{0.5, NaN}));
}

TEST(AxisRangeOverrideStore, ReplacesTheStudysOverridesOnlyWhenTheyChange)
{
    struct Case
    {
        // Changes serves twice: it is the expected result of Replace and, as one or zero, the
        // expected number of writes.
        const char *Name;
        QHash<QString, GraphRange> Viewport;
        bool Changes;
        Store::Map After;
    };
    const Store::Map stored{{EphemerisMetric::Latitude, AxisRange(-3, NaN)}};
    // In the last case Phase, SignPosition and the lower-case speed name no plotted metric and
    // fall away. What remains is Latitude from -3 to NaN, equal to the stored map, so nothing is
    // written.
    const std::vector<Case> cases = {
        {"the same ranges", {{"Latitude", {-3, NaN}}}, false, stored},
        {"another range",
         {{"Latitude", {-4, 4}}},
         true,
         {{EphemerisMetric::Latitude, AxisRange(-4, 4)}}},
        {"an added axis",
         {{"Latitude", {-3, NaN}}, {"Speed", {-1, 1}}},
         true,
         {{EphemerisMetric::Latitude, AxisRange(-3, NaN)},
          {EphemerisMetric::Speed, AxisRange(-1, 1)}}},
        {"every override removed", {}, true, {}},
        {"names that are no plotted metric are dropped",
         {{"Latitude", {-3, NaN}}, {"Phase", {0, 1}}, {"SignPosition", {0, 1}}, {"speed", {0, 1}}},
         false,
         stored},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.Name);
        // A fresh model for each case keeps a write in one from becoming the starting point of the
        // next.
        Model model;
        model.Overrides = stored;
        auto store = model.MakeStore();
        EXPECT_EQ(store.Replace(Ranges(c.Viewport)), c.Changes);
        EXPECT_EQ(model.Writes, c.Changes ? 1 : 0);
        EXPECT_TRUE(Store::ContentEquals(model.Overrides, c.After));
    }
    // Null ranges count as no overrides; against an already empty map that is no change.
    Model empty;
    EXPECT_FALSE(empty.MakeStore().Replace(nullptr));
    EXPECT_EQ(empty.Writes, 0);
}

TEST(AxisRangeOverrideStore, ContentEqualityIgnoresOrderAndTakesNaNAsEqual)
{
    const Store::Map a{{EphemerisMetric::Speed, AxisRange(NaN, 1)},
                       {EphemerisMetric::Latitude, AxisRange(-1, 1)}};
    EXPECT_TRUE(Store::ContentEquals(a, a));
    // The three unequal maps differ in one way each: fewer entries, then the same number with
    // another metric, then the same metrics with 0 in place of a NaN bound.
    EXPECT_FALSE(Store::ContentEquals(a, {{EphemerisMetric::Speed, AxisRange(NaN, 1)}}));
    EXPECT_FALSE(Store::ContentEquals(a, {{EphemerisMetric::Speed, AxisRange(NaN, 1)},
                                          {EphemerisMetric::Distance, AxisRange(-1, 1)}}));
    EXPECT_FALSE(Store::ContentEquals(a, {{EphemerisMetric::Speed, AxisRange(0, 1)},
                                          {EphemerisMetric::Latitude, AxisRange(-1, 1)}}));
}

} // namespace
