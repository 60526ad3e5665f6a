#include "GraphControlFixture.h"

#include <Qv.Controls.Graphs.Widgets/Automation/GraphControlAutomationPeer.h>

#include <QAccessible>

using namespace Qv::Controls::Graphs;
using namespace Qv::Controls::Graphs::Automation;
using namespace Qv::Controls::Graphs::Tests;

namespace {

using Property = GraphScrollPropertyChangedEvent::Property;

struct Change
{
    Property What;
    QVariant Old;
    QVariant New;

    friend bool operator==(const Change &a, const Change &b)
    {
        return a.What == b.What && a.Old == b.Old && a.New == b.New;
    }
    friend void PrintTo(const Change &c, std::ostream *os)
    {
        *os << static_cast<int>(c.What) << ": " << c.Old.toString().toStdString() << " -> "
            << c.New.toString().toStdString();
    }
};

// Catches the graph's scroll property changes as an accessibility client would see them.
class CapturedChanges
{
public:
    CapturedChanges()
    {
        GraphControlAutomationPeer::SetEventSink([this](QAccessibleEvent *event) {
            if (auto *change = dynamic_cast<GraphScrollPropertyChangedEvent *>(event))
                m_Changes.push_back(
                    {change->ChangedProperty(), change->OldValue(), change->NewValue()});
        });
    }
    ~CapturedChanges() { GraphControlAutomationPeer::SetEventSink(nullptr); }
    std::vector<Change> Take() { return std::exchange(m_Changes, {}); }

private:
    std::vector<Change> m_Changes;
};

GraphControlAutomationPeer *PeerOf(GraphControl &control)
{
    return dynamic_cast<GraphControlAutomationPeer *>(
        QAccessible::queryAccessibleInterface(&control));
}

} // namespace

TEST(GraphControlAutomationPeer, ReportsTheWindowAsAHorizontalScrollPosition)
{
    GraphFixture f(DailyData(), GraphViewport(J2000 + 20, J2000 + 30));
    GraphControlAutomationPeer *peer = PeerOf(f.Control);
    ASSERT_TRUE(peer);
    EXPECT_EQ(peer->role(), QAccessible::Graphic);
    EXPECT_EQ(peer->ClassName(), "GraphControl");
    EXPECT_TRUE(peer->HorizontallyScrollable());
    EXPECT_NEAR(peer->HorizontalScrollPercent(), 20.0 / 90 * 100, 1e-9);
    EXPECT_NEAR(peer->HorizontalViewSize(), 10, 1e-9);
    EXPECT_FALSE(peer->VerticallyScrollable());
    EXPECT_EQ(peer->VerticalScrollPercent(), -1);
    EXPECT_EQ(peer->VerticalViewSize(), 100);
    EXPECT_NEAR(peer->currentValue().toDouble(), peer->HorizontalScrollPercent(), 1e-12);

    struct Case
    {
        const char *name;
        std::shared_ptr<const GraphData> data;
        GraphViewport viewport;
        GraphScrollBarVisibility bar;
    };
    const Case unscrollable[] = {
        {"no data", nullptr, GraphViewport(J2000, J2000 + 10), GraphScrollBarVisibility::Always},
        {"no scroll bar", DailyData(), GraphViewport(J2000, J2000 + 10),
         GraphScrollBarVisibility::Never},
        {"all of the data shown", DailyData(), GraphViewport(J2000, J2000 + 100),
         GraphScrollBarVisibility::Always},
    };
    for (const Case &c : unscrollable) {
        SCOPED_TRACE(c.name);
        f.Control.SetData(c.data);
        f.Control.SetViewport(c.viewport);
        f.Control.SetScrollBarVisibility(c.bar);
        f.Settle();
        EXPECT_FALSE(peer->HorizontallyScrollable());
        EXPECT_EQ(peer->HorizontalScrollPercent(), -1);
        EXPECT_EQ(peer->HorizontalViewSize(), 100);
        EXPECT_TRUE(peer->actionNames().isEmpty());
    }
}

TEST(GraphControlAutomationPeer, ScrollsAndSetsThePercent)
{
    GraphFixture f(DailyData(), GraphViewport(J2000 + 20, J2000 + 30));
    GraphControlAutomationPeer *peer = PeerOf(f.Control);
    ASSERT_TRUE(peer);
    struct Case
    {
        QString action;
        double start;
    };
    const Case steps[] = {
        {QAccessibleActionInterface::scrollRightAction(), 21},
        {QAccessibleActionInterface::nextPageAction(), 31},
        {QAccessibleActionInterface::scrollLeftAction(), 30},
        {QAccessibleActionInterface::previousPageAction(), 20},
    };
    EXPECT_EQ(peer->actionNames().size(), 4);
    for (const Case &c : steps) {
        SCOPED_TRACE(c.action.toStdString());
        EXPECT_TRUE(peer->actionNames().contains(c.action));
        peer->doAction(c.action);
        EXPECT_NEAR(f.View().TimeMin(), J2000 + c.start, 1e-9) << "small: a tenth, large: whole";
        EXPECT_NEAR(f.View().TimeSpanDays(), 10, 1e-9);
    }

    peer->SetScrollPercent(50, 0);
    EXPECT_NEAR(f.View().TimeMin(), J2000 + 45, 1e-9) << "centred in its scrollable range";
    peer->SetScrollPercent(-1, 0);
    EXPECT_NEAR(f.View().TimeMin(), J2000 + 45, 1e-9) << "-1 is ignored";
    peer->setCurrentValue(100.0);
    EXPECT_EQ(f.View().TimeMax(), J2000 + 100);
}

TEST(GraphControlAutomationPeer, RaisesThePropertyChangesInOrder)
{
    GraphFixture f(DailyData(), GraphViewport(J2000 + 20, J2000 + 30));
    GraphControlAutomationPeer *peer = PeerOf(f.Control);
    ASSERT_TRUE(peer);
    CapturedChanges changes;

    f.Control.SetViewport(GraphViewport(J2000 + 45, J2000 + 55));
    EXPECT_THAT(
        changes.Take(),
        testing::ElementsAre(Change{Property::HorizontallyScrollable, true, true},
                             Change{Property::HorizontalScrollPercent, 20.0 / 90 * 100, 50.0},
                             Change{Property::HorizontalViewSize, 10.0, 10.0}));

    f.Control.SetViewport(GraphViewport(J2000, J2000 + 100));
    EXPECT_THAT(changes.Take(),
                testing::ElementsAre(Change{Property::HorizontallyScrollable, true, false},
                                     Change{Property::HorizontalScrollPercent, 50.0, -1.0},
                                     Change{Property::HorizontalViewSize, 10.0, 100.0}));

    f.Control.SetViewport(GraphViewport(J2000 + 90, J2000 + 100));
    f.Settle();
    changes.Take();
    peer->Scroll(GraphControlAutomationPeer::ScrollAmount::SmallIncrement,
                 GraphControlAutomationPeer::ScrollAmount::NoAmount);
    EXPECT_EQ(f.View(), GraphViewport(J2000 + 90, J2000 + 100)) << "already at the end";
    EXPECT_TRUE(changes.Take().empty()) << "an unchanged window raises nothing";
}
