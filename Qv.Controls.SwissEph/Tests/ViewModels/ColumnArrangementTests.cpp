#include <Qv.Controls.SwissEph/TestSupport/InMemoryGridColumns.h>
#include <Qv.Controls.SwissEph/ViewModels/ColumnStateSnapshot.h>
#include <Qv.Controls.SwissEph/ViewModels/RecordColumnArrangement.h>
#include <Qv.Controls.SwissEph/ViewModels/RecordColumnPlaneGate.h>
#include <Qv.TestSupport/QtPrinters.h>

#include <gmock/gmock.h>

using namespace Qv::Controls::SwissEph::ViewModels;
using Qv::TestSupport::InMemoryGridColumns;

namespace {

const RecordColumnArrangement::WriteVisibility Write = [](GridColumn &column, bool visible) {
    column.SetIsVisible(visible);
};

// Shows the columns in this order (tags of the grid).
void Show(InMemoryGridColumns &grid, const QStringList &order)
{
    for (int i = 0; i < order.size(); ++i)
        grid.Find(order[i])->SetDisplayIndex(i);
}

} // namespace

TEST(RecordColumnPlaneGate, ResolvesVisibilityAndRemembersTheWish)
{
    struct Case
    {
        bool Available;
        bool Preferred;
        bool Wanted;
        bool Visible;
        std::optional<bool> Override;
    };
    const Case cases[] = {
        {false, true, true, false, true},       {false, false, false, false, std::nullopt},
        {true, true, true, true, std::nullopt}, {true, true, false, false, true},
        {true, false, true, true, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.Available << c.Preferred << c.Wanted);
        InMemoryGridColumns grid;
        GridColumn &column = *grid.AddColumn(QStringLiteral("RecordMetrics[0]"));
        EXPECT_EQ(RecordColumnPlaneGate::Resolve(column, c.Available, c.Preferred, c.Wanted),
                  c.Visible);
        EXPECT_EQ(column.IsAvailable(), c.Available);
        EXPECT_EQ(column.OverriddenVisibility(), c.Override);
        column.SetIsVisible(c.Visible);
        EXPECT_EQ(RecordColumnPlaneGate::ReadPreferredVisibility(column), c.Preferred);
    }
}

TEST(RecordColumnArrangement, ArrangesRegeneratedColumnsInTheUsersOrder)
{
    struct Case
    {
        const char *Name;
        QStringList Before;
        QStringList Shown;
        QStringList Regenerated;
        QStringList Expected;
    };
    const Case cases[] = {
        {"a new column follows its regenerated neighbour",
         {"A", "B", "C", "D"},
         {"D", "A", "B", "C"},
         {"A", "B", "X", "C", "D"},
         {"D", "A", "B", "X", "C"}},
        {"a new first column stays first",
         {"A", "B"},
         {"B", "A"},
         {"X", "A", "B"},
         {"X", "B", "A"}},
        {"vanished keys are skipped", {"A", "B", "C"}, {"C", "B", "A"}, {"A", "C"}, {"C", "A"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.Name);
        InMemoryGridColumns grid;
        grid.AddColumns(c.Before);
        Show(grid, c.Shown);
        RecordColumnArrangement::KeepAcross(
            grid, RecordColumnArrangement::ByHeader,
            [&] {
                grid.Clear();
                grid.AddColumns(c.Regenerated);
            },
            Write);
        EXPECT_EQ(grid.DisplayOrder(), c.Expected);
    }
}

TEST(RecordColumnArrangement, KeepsHandSetVisibilityOfColumnsWhoseKeySurvives)
{
    InMemoryGridColumns grid;
    grid.AddColumns({"A", "B", "C"});
    grid.Find("B")->SetIsVisible(false);
    grid.Find("C")->SetIsVisible(false);
    RecordColumnArrangement::KeepAcross(
        grid, RecordColumnArrangement::ByIdentifier,
        [&] {
            grid.Clear();
            grid.AddColumns({"A", "B", "X"});
        },
        Write);
    EXPECT_EQ(grid.DisplayOrder(), (QStringList{"A", "(B)", "X"}));
}

TEST(RecordColumnArrangement, ColumnsWithoutKeysKeepTheRegeneratedOrder)
{
    InMemoryGridColumns grid;
    grid.AddColumn(std::nullopt);
    grid.AddColumn(std::nullopt, std::nullopt, false);
    grid.At(1)->SetDisplayIndex(0);
    RecordColumnArrangement::KeepAcross(
        grid, RecordColumnArrangement::ByIdentifier,
        [&] {
            grid.Clear();
            grid.AddColumn(std::nullopt, QStringLiteral("first"));
            grid.AddColumn(std::nullopt, QStringLiteral("second"));
        },
        Write);
    EXPECT_EQ(grid.At(0)->DisplayIndex(), 0);
    EXPECT_EQ(grid.At(1)->DisplayIndex(), 1);
    EXPECT_TRUE(grid.At(1)->IsVisible()) << "no visibility is restored without a key";
}

TEST(ColumnStateSnapshot, MatchesOnlyAnUnchangedGrid)
{
    InMemoryGridColumns grid;
    grid.AddColumns({"DateTime", "RecordMetrics[0]", "RecordMetrics[1]"});
    const ColumnStateSnapshot snapshot(ColumnStateSnapshot::Read(grid));
    EXPECT_TRUE(snapshot.Matches(grid));

    grid.Find("RecordMetrics[1]")->SetIsVisible(false);
    EXPECT_FALSE(snapshot.Matches(grid));
    grid.Find("RecordMetrics[1]")->SetIsVisible(true);
    EXPECT_TRUE(snapshot.Matches(grid)) << "off and on again is no change";

    grid.Find("RecordMetrics[1]")->SetDisplayIndex(1);
    EXPECT_FALSE(snapshot.Matches(grid));
    grid.Find("RecordMetrics[1]")->SetDisplayIndex(2);

    grid.AddColumn(QStringLiteral("RecordMetrics[2]"));
    EXPECT_FALSE(snapshot.Matches(grid));
}
