#include <Qv.Controls.SwissEph/ViewModels/MetricPlaneGate.h>
#include <Qv.Controls.SwissEph/ViewModels/MetricSelectionFacet.h>
#include <Qv.Controls.SwissEph/ViewModels/SelectableAspectMetric.h>
#include <Qv.Controls.SwissEph/ViewModels/SelectableItemsCommandManager.h>
#include <Qv.TestSupport/QtPrinters.h>

#include <QSignalSpy>

#include <gmock/gmock.h>

using namespace Qv::Controls::SwissEph::ViewModels;
using Qv::RecordGenerators::Records::RecordMetric;
using Qv::RecordGenerators::Records::RecordMetricType;
using Qv::SwissEphemeris::AspectMetric;
using Qv::SwissEphemeris::EphemerisMetric;
using Qv::SwissEphemeris::ReferencePlane;

namespace {

using MetricFacet = MetricSelectionFacet<SelectableEphemerisMetric, EphemerisMetric>;

std::shared_ptr<SelectableEphemerisMetric> Item(EphemerisMetric metric, bool selected = false)
{
    auto item = std::make_shared<SelectableEphemerisMetric>(
        metric, SelectableEphemerisMetric::GetDisplayName(metric, false));
    item->SetIsSelected(selected);
    return item;
}

// Longitude and Sign Position, as the gate sees them.
struct GatePair
{
    std::shared_ptr<SelectableEphemerisMetric> Longitude = Item(EphemerisMetric::Longitude);
    std::shared_ptr<SelectableEphemerisMetric> SignPosition = Item(EphemerisMetric::SignPosition);
    MetricPlaneGate::MetricList List() const { return {Longitude, SignPosition}; }
};

// The column descriptions of one body as the record factory gives them.
std::vector<RecordMetric> OneBodySpec(std::int32_t signMode = 0)
{
    return {RecordMetric(QStringLiteral("Sun Lon"), RecordMetricType::Longitude),
            RecordMetric(QStringLiteral("Sun Sign"), RecordMetricType::SignCoordinate, signMode),
            RecordMetric(QStringLiteral("Sun Lat"), RecordMetricType::Latitude)};
}

QString State(const SelectableEphemerisMetric &item)
{
    const auto held = item.OverriddenSelection();
    return QStringLiteral("%1%2%3")
        .arg(item.IsAvailable() ? "" : "unavailable ")
        .arg(item.IsSelected() ? "ticked" : "unticked")
        .arg(held ? (*held ? " held(ticked)" : " held(unticked)") : "");
}

} // namespace

TEST(SelectableMetrics, DisplayNamesFollowThePlane)
{
    struct Case
    {
        EphemerisMetric Metric;
        const char *Ecliptic;
        const char *Equatorial;
    };
    const Case cases[] = {
        {EphemerisMetric::Longitude, "Longitude", "Right Asc"},
        {EphemerisMetric::SignPosition, "Sign Position", "Sign Position"},
        {EphemerisMetric::Latitude, "Latitude", "Declination"},
        {EphemerisMetric::Distance, "Distance", "Distance"},
        {EphemerisMetric::Speed, "Speed", "Speed"},
        {static_cast<EphemerisMetric>(9), "9", "9"},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(SelectableEphemerisMetric::GetDisplayName(c.Metric, false), c.Ecliptic);
        EXPECT_EQ(SelectableEphemerisMetric::GetDisplayName(c.Metric, true), c.Equatorial);
    }
    EXPECT_EQ(SelectableAspectMetric::GetDisplayName(AspectMetric::CycleAngle), "Cycle Angle");
    EXPECT_EQ(SelectableAspectMetric::GetDisplayName(AspectMetric::Phase), "Phase");
    EXPECT_EQ(SelectableAspectMetric::GetDisplayName(AspectMetric::Separation), "Separation");
}

TEST(SelectableMetrics, ARequestOnAnUnavailableItemIsRememberedAndAnnouncedOnce)
{
    const auto item = Item(EphemerisMetric::SignPosition);
    item->SetIsAvailable(false);
    item->Hold(false);
    QSignalSpy selected(item.get(), &SelectableEphemerisMetric::IsSelectedChanged);

    item->SetIsSelected(true);
    EXPECT_EQ(State(*item), "unavailable unticked held(ticked)");
    EXPECT_EQ(selected.count(), 1) << "announced although the tick did not change";
    item->SetIsSelected(true);
    EXPECT_EQ(selected.count(), 1) << "the same request again announces nothing";
}

TEST(SelectableMetrics, HoldRemembersTheFirstChoiceAndReleaseRestoresIt)
{
    const auto item = Item(EphemerisMetric::Longitude, false);
    item->Hold(true);
    item->Hold(false);
    EXPECT_EQ(State(*item), "ticked held(unticked)") << "a second hold changes nothing";

    item->SetIsSelected(false);
    EXPECT_EQ(State(*item), "unticked held(unticked)") << "a held item shows the request";
    item->SetIsSelected(true);
    item->Release();
    EXPECT_EQ(State(*item), "ticked");
    item->Release();
    EXPECT_EQ(State(*item), "ticked");
}

TEST(MetricPlaneGate, HoldsLongitudeInPlaceOfAnUnavailableSignPosition)
{
    struct Case
    {
        const char *Name;
        ReferencePlane Plane;
        bool SignChosen;
        bool LongitudeChosen;
        std::vector<RecordMetric> Columns;
        const char *Longitude;
        const char *SignPosition;
    };
    const Case cases[] = {
        {"ecliptic: nothing held", ReferencePlane::Ecliptic, true, false, OneBodySpec(), "unticked",
         "ticked"},
        {"equatorial, sign chosen", ReferencePlane::Equatorial, true, false, OneBodySpec(),
         "ticked held(unticked)", "unavailable unticked held(ticked)"},
        {"equatorial, both chosen", ReferencePlane::Equatorial, true, true, OneBodySpec(),
         "ticked held(ticked)", "unavailable unticked held(ticked)"},
        {"equatorial, sign not chosen", ReferencePlane::Equatorial, false, false, OneBodySpec(),
         "unticked", "unavailable unticked held(unticked)"},
        {"equatorial without bodies",
         ReferencePlane::Equatorial,
         true,
         false,
         {},
         "unticked",
         "ticked"},
        {"equatorial, sign columns kept", ReferencePlane::Equatorial, true, false, OneBodySpec(1),
         "unticked", "ticked"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.Name);
        GatePair pair;
        pair.Longitude->SetIsSelected(c.LongitudeChosen);
        pair.SignPosition->SetIsSelected(c.SignChosen);
        MetricPlaneGate::Apply(pair.List(), c.Columns, c.Plane);
        EXPECT_EQ(State(*pair.Longitude), c.Longitude);
        EXPECT_EQ(State(*pair.SignPosition), c.SignPosition);

        MetricPlaneGate::Apply(pair.List(), c.Columns, ReferencePlane::Ecliptic);
        EXPECT_EQ(State(*pair.Longitude), c.LongitudeChosen ? "ticked" : "unticked")
            << "back in the ecliptic the choices return";
        EXPECT_EQ(State(*pair.SignPosition), c.SignChosen ? "ticked" : "unticked");
    }
}

TEST(MetricSelectionFacet, TheModelKeepsWhatTheUserChoseNotWhatTheGateShows)
{
    std::vector<EphemerisMetric> model{EphemerisMetric::SignPosition};
    int callbacks = 0;
    MetricFacet facet(
        model, [](const SelectableEphemerisMetric &item) { return item.Metric(); },
        [&] { ++callbacks; });
    GatePair pair;
    const auto latitude = Item(EphemerisMetric::Latitude);
    facet.Populate({pair.Longitude, pair.SignPosition, latitude});
    facet.AssignSelectionsFromModel();
    facet.Activate();

    MetricPlaneGate::Apply(facet.Items()->Items(), OneBodySpec(), ReferencePlane::Equatorial);
    EXPECT_EQ(model, std::vector{EphemerisMetric::SignPosition});
    const int gateCallbacks = callbacks;

    latitude->SetIsSelected(true);
    EXPECT_EQ(model, (std::vector{EphemerisMetric::SignPosition, EphemerisMetric::Latitude}));
    EXPECT_EQ(callbacks, gateCallbacks + 1);
    latitude->SetName(QStringLiteral("Declination"));
    EXPECT_EQ(callbacks, gateCallbacks + 1) << "only IsSelected reaches the model";

    facet.Dispose();
    EXPECT_EQ(facet.Items()->Count(), 0);
    latitude->SetIsSelected(false);
    EXPECT_EQ(callbacks, gateCallbacks + 1) << "a disposed facet watches nothing";
}

TEST(SelectableItemsCommands, ActOnTheListTheViewGives)
{
    const auto a = Item(EphemerisMetric::Longitude);
    const auto b = Item(EphemerisMetric::Speed, true);
    QObject notAnItem;
    const QVariant both = SelectableItemsCommandManager::ToCommandParameter({a.get(), b.get()});
    const QVariant none = SelectableItemsCommandManager::ToCommandParameter({});
    const QVariant unselected = SelectableItemsCommandManager::ToCommandParameter({a.get()});
    const QVariant withStranger = QVariantList{QVariant::fromValue<QObject *>(&notAnItem),
                                               QVariant::fromValue<QObject *>(a.get())};
    const SelectableItemsCommandManager commands;

    struct Case
    {
        const char *Name;
        QVariant Parameter;
        bool Select;
        bool Deselect;
        bool ClearAll;
    };
    const Case cases[] = {
        {"no list", QVariant(), false, false, false},
        {"an empty list", none, false, false, false},
        {"nothing selected", unselected, true, true, false},
        {"one selected", both, true, true, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.Name);
        EXPECT_EQ(commands.CanExecuteSelectItemsCmd(c.Parameter), c.Select);
        EXPECT_EQ(commands.CanExecuteDeselectItemsCmd(c.Parameter), c.Deselect);
        EXPECT_EQ(commands.CanExecuteClearAllItemsCmd(c.Parameter), c.ClearAll);
    }

    commands.ExecuteSelectItemsCmd(withStranger);
    EXPECT_TRUE(a->IsSelected()) << "entries that are not items are skipped";
    commands.ExecuteClearAllItemsCmd(both);
    EXPECT_FALSE(a->IsSelected());
    EXPECT_FALSE(b->IsSelected());
}
