/*
 * Checks how a graphic study keeps its graph data, time window, value ranges and sample count in
 * step with its settings and results. A typical test moves the window away from its default,
 * changes one thing, then looks at whether the window was reset and which properties were
 * announced. Value ranges travel both ways: the graph hands them to the study's model, and some
 * settings remove them from it again.
 */
#include "../StudyKindsFixture.h"

#include <Orvane/ViewModels/GraphicAspectEphemeridesStudyViewModel.h>
#include <Orvane/ViewModels/GraphicEphemeridesStudyViewModel.h>
#include <Qv.Platform/Exceptions.h>
#include <Qv.TestSupport/AsyncTest.h>
#include <Qv.TestSupport/QtPrinters.h>

#include <QCoreApplication>
#include <QLocale>

#include <gmock/gmock.h>

#include <functional>

namespace {

using namespace Orvane::ViewModels;
using namespace Orvane::ViewModels::Tests;
using Orvane::Models::AxisRange;
using Orvane::Models::GraphicAspectEphemeridesStudy;
using Orvane::Models::GraphicEphemeridesStudy;
using Qv::Controls::Graphs::GraphViewport;
using Qv::Platform::DateTime;
using Qv::SwissEphemeris::AspectMetric;
using Qv::SwissEphemeris::CoordinateOrigin;
using Qv::SwissEphemeris::EphemerisMetric;
using Qv::SwissEphemeris::ReferencePlane;
using Qv::SwissEphemeris::TimeUnit;
using Qv::SwissEphemeris::ZodiacSystem;
using testing::ElementsAre;
using testing::Key;

// A graphic ephemeris study over a model, its announcements recorded.
struct GraphStudy : StudyKindsFixture
{
    // The base class is built first, so Fakes is ready when the study asks for its bundle.
    // Recording begins after the study exists, which keeps announcements made during construction
    // out of the list.
    explicit GraphStudy(std::shared_ptr<GraphicEphemeridesStudy> model
                        = NewModel<GraphicEphemeridesStudy>())
        : Model(std::move(model))
        , Study(std::make_unique<GraphicEphemeridesStudyViewModel>(Model, Fakes.Bundle()))
    {
        Record(*Study);
    }

    // A window of ten days, no overrides: what the graph hands back after a zoom.
    void Zoom()
    {
        const auto &axis = Study->GraphData()->TimeAxis();
        // The window carries no ranges, so on a study that holds overrides this call would remove
        // them as well. Dropping the recorded changes afterwards leaves a test with only what its
        // own step announces.
        Study->SetGraphViewport(GraphViewport(axis.MinX, axis.MinX + 10));
        TakeChanges();
    }
    bool IsAtDefaultWindow() const
    {
        // The default is built anew on each call, so the comparison follows the present time axis
        // and overrides, not those the study started with.
        return Study->GraphViewport() == Study->Lifecycle()->Surface()->BuildDefaultViewport();
    }

    // Declared before Study because members are initialised in this order: the study is built from
    // this member, the constructor's argument having been moved from by then.
    std::shared_ptr<GraphicEphemeridesStudy> Model;
    std::unique_ptr<GraphicEphemeridesStudyViewModel> Study;
};

QHash<QString, Qv::Controls::Graphs::AxisRange>
Overrides(std::initializer_list<std::pair<const char *, double>> maxima)
{
    // The lower bound is always 0, so {"Latitude", 5} becomes the range 0 to 5.
    QHash<QString, Qv::Controls::Graphs::AxisRange> ranges;
    for (const auto &[name, max] : maxima)
        ranges.insert(QString::fromLatin1(name), {0, max});
    return ranges;
}

TEST(GraphicStudyLifecycle, WithoutAmbientServicesNoGraphicStudyIsMade)
{
    // Only the fakes are made here, without the fixture the other tests rely on, so the
    // constructor finds no ambient services and has to throw.
    Qv::TestSupport::StudyServicesFakes fakes;
    EXPECT_THROW(
        GraphicEphemeridesStudyViewModel(NewModel<GraphicEphemeridesStudy>(), fakes.Bundle()),
        Qv::Platform::InvalidOperationError);
}

TEST(GraphicStudyLifecycle, ASettingThatMovesTheTimeAxisRebuildsUnlessLocked)
{
    struct Case
    {
        const char *Name;
        std::function<void(GraphicEphemeridesStudyViewModel &)> Change;
        bool Rebuilds;
    };
    // The first five settings move the ends of the axis or the clock it runs on, the last three
    // only what is computed along it. Tokyo counts as a move because its midnight falls at 15:00
    // UT of the day before, while New York's winter midnight is 05:00 UT.
    const std::vector<Case> cases = {
        {"StartDateTime", [](auto &s) { s.SetStartDateTime(DateTime(2023, 6, 1)); }, true},
        {"EndDateTime", [](auto &s) { s.SetEndDateTime(DateTime(2026, 1, 1)); }, true},
        {"StartTime", [](auto &s) { s.SetStartTime(std::chrono::hours(6)); }, true},
        {"TimeUnit", [](auto &s) { s.SetTimeUnit(TimeUnit::Hours); }, true},
        {"Location",
         [](auto &s) {
             s.SetLocation(std::make_shared<Qv::SwissEphemeris::Location>(
                 QStringLiteral("Tokyo"), QStringLiteral("Asia/Tokyo"), 35.68, 139.69, 40.0));
         },
         true},
        {"Interval", [](auto &s) { s.SetInterval(7); }, false},
        {"ZodiacSystem", [](auto &s) { s.SetZodiacSystem(ZodiacSystem::Sidereal); }, false},
        {"CoordinateOrigin", [](auto &s) { s.SetCoordinateOrigin(CoordinateOrigin::Topocentric); },
         false},
    };
    for (const bool locked : {false, true}) {
        for (const Case &c : cases) {
            SCOPED_TRACE(std::string(c.Name) + (locked ? ", locked" : ""));
            GraphStudy graph;
            // Locked before the zoom, so that the announcement of the lock is thrown away together
            // with those of the zoom.
            graph.Study->SetIsLocked(locked);
            graph.Zoom();
            c.Change(*graph.Study);
            // A lock wins over the setting: StartDateTime resets the window of an unlocked study
            // and leaves a locked one zoomed. Interval leaves both zoomed.
            const bool rebuilt = c.Rebuilds && !locked;
            EXPECT_EQ(graph.IsAtDefaultWindow(), rebuilt);
            EXPECT_EQ(
                graph.TakeChanges().contains(Graphs::GraphicStudyLifecycle::GraphViewportProperty),
                rebuilt);
        }
    }
}

TEST(GraphicStudyLifecycle, SelectionsRebuildTheDataButKeepTheWindow)
{
    const auto model = NewModel<GraphicEphemeridesStudy>();
    // Bodies and series go into the model before the view model is made, so the study opens with a
    // graph: two bodies and one metric give two series.
    model->SetBodies(BodiesOf(*model, {Sun, Moon}));
    model->SetSeries(DailySeries(30, {Sun, Moon}));
    GraphStudy graph(model);
    EXPECT_EQ(graph.Study->GraphData()->SeriesItems().size(), 2u);
    graph.Zoom();

    graph.Study->Metrics()->Items()->At(3)->SetIsSelected(true); // Speed
    // Two bodies times two metrics. Speed has its own scale, so it also brings a second value
    // axis.
    EXPECT_EQ(graph.Study->GraphData()->SeriesItems().size(), 4u);
    EXPECT_EQ(graph.Study->GraphData()->Axes.ValueAxes->size(), 2u);
    EXPECT_FALSE(graph.IsAtDefaultWindow());
    // The filter keeps any property with Graph in its name. One entry left means the data was
    // announced once and the viewport not at all.
    EXPECT_EQ(graph.TakeChanges().filter("Graph"),
              QStringList({Graphs::GraphicStudyLifecycle::GraphDataProperty}));
}

TEST(GraphicStudyLifecycle, TheGraphWritesItsValueRangesBackAsTheStudysOverrides)
{
    GraphStudy graph;
    // A copy, since the study's own viewport is replaced by the steps below while their times are
    // still worked out from this one.
    const GraphViewport start = *graph.Study->GraphViewport();
    const double from = start.TimeMin();
    const double to = start.TimeMax();
    struct Case
    {
        const char *Name;
        GraphViewport Viewport;
        bool Notifies;
        bool Dirties;
        std::vector<EphemerisMetric> Stored;
    };
    // The order matters, because one study goes through the whole list and a case starts from what
    // the case before it left. "The same range again" moves the start from from + 1 to from + 2
    // and so notifies, but Latitude is already stored as 0 to 5 and the study stays clean. The
    // last case passes no ranges, which takes Latitude out again and dirties the study.
    const std::vector<Case> cases = {
        {"the same window", GraphViewport(from, to), false, false, {}},
        {"another time window", GraphViewport(from + 1, to), true, false, {}},
        {"a range that names no plotted metric",
         GraphViewport(from + 1, to, Overrides({{"Phase", 1}, {"SignPosition", 2}})),
         true,
         false,
         {}},
        {"a latitude range",
         GraphViewport(from + 1, to, Overrides({{"Latitude", 5}})),
         true,
         true,
         {EphemerisMetric::Latitude}},
        {"the same range again",
         GraphViewport(from + 2, to, Overrides({{"Latitude", 5}})),
         true,
         false,
         {EphemerisMetric::Latitude}},
        {"ranges removed", GraphViewport(from + 2, to), true, true, {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.Name);
        // Cleared before each step, so Dirties tells what this step did and not an earlier one.
        graph.Study->SetIsDirty(false);
        graph.TakeChanges();
        graph.Study->SetGraphViewport(c.Viewport);
        const QStringList changes = graph.TakeChanges();
        EXPECT_EQ(changes.contains(Graphs::GraphicStudyLifecycle::GraphViewportProperty),
                  c.Notifies);
        EXPECT_EQ(graph.Study->IsDirty(), c.Dirties);
        std::vector<EphemerisMetric> stored;
        for (const auto &[metric, range] : graph.Model->AxisRangeOverrides())
            stored.push_back(metric);
        EXPECT_EQ(stored, c.Stored);
    }
}

TEST(GraphicStudyLifecycle, ClearingSeriesEmptiesTheCountAndResetsTheGraphOnlyWhenThereWereAny)
{
    GraphStudy empty;
    // A marker text that no count could produce: if clearing wrote to the property at all, even an
    // empty string, it would show.
    empty.Study->SetRecordCount(QStringLiteral("unchanged"));
    empty.Zoom();
    empty.Study->Lifecycle()->ClearSeries();
    EXPECT_EQ(empty.Study->RecordCount(), "unchanged");
    // With no series to drop, the zoomed window has to survive.
    EXPECT_FALSE(empty.IsAtDefaultWindow());

    const auto model = NewModel<GraphicEphemeridesStudy>();
    model->SetBodies(BodiesOf(*model, {Sun}));
    model->SetSeries(DailySeries(30, {Sun}));
    GraphStudy full(model);
    full.Study->SetRecordCount(QStringLiteral("30"));
    full.Zoom();
    // Clearing through the study has to reach four places: the model's series, the count text, the
    // graph data and the window.
    full.Study->ClearResults();
    EXPECT_FALSE(model->Series());
    EXPECT_EQ(full.Study->RecordCount(), "");
    EXPECT_TRUE(full.Study->GraphData()->SeriesItems().empty());
    EXPECT_TRUE(full.IsAtDefaultWindow());
}

TEST(GraphicStudyLifecycle, AStudyOpenedWithSeriesIsLockedCompleteAndCountsItsSamples)
{
    const QLocale previous;
    // The count is expected with a comma between thousands, which depends on the default locale.
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    const auto model = NewModel<GraphicEphemeridesStudy>();
    model->SetBodies(BodiesOf(*model, {Sun}));
    model->SetSeries(DailySeries(12345, {Sun}));
    GraphStudy graph(model);
    EXPECT_TRUE(graph.Study->IsLocked());
    EXPECT_TRUE(graph.Study->IsRunComplete());
    // Locking the study and marking it complete are part of opening it, not edits by the user.
    EXPECT_FALSE(graph.Study->IsDirty());
    // Counted on the event loop.
    EXPECT_EQ(graph.Study->RecordCount(), "");
    // Runs the queued count. Until then the text is empty, although the series are already in the
    // model.
    QCoreApplication::processEvents();
    EXPECT_EQ(graph.Study->RecordCount(), "12,345");
    QLocale::setDefault(previous);
}

TEST(GraphicStudyLifecycle, AnotherPlaneOrBodySetDropsTheOverridesItInvalidates)
{
    const auto allRanges = [] {
        // Returns a new map on each call, so the two models below start from equal but separate
        // overrides.
        return GraphicEphemeridesStudy::AxisRangeMap{{EphemerisMetric::Longitude, {0, 90}},
                                                     {EphemerisMetric::Latitude, {-1, 1}},
                                                     {EphemerisMetric::Distance, {0, 2}},
                                                     {EphemerisMetric::Speed, {-1, 2}}};
    };
    const auto planeModel = NewModel<GraphicEphemeridesStudy>();
    planeModel->SetAxisRangeOverrides(allRanges());
    GraphStudy plane(planeModel);
    // Zoomed in time, the graph handing back all four ranges.
    plane.Study->SetGraphViewport(GraphViewport(
        2460400, 2460410,
        Overrides({{"Longitude", 90}, {"Latitude", 1}, {"Distance", 2}, {"Speed", 2}})));
    // Makes sure the write-back kept four entries, so that the check below measures the change of
    // plane. The bounds did change: Overrides starts at 0, so Latitude went from -1..1 to 0..1.
    ASSERT_EQ(plane.Model->AxisRangeOverrides().size(), 4u);
    plane.Study->SetReferencePlane(ReferencePlane::Equatorial);
    // On the equator the angles are right ascension and declination, so ranges chosen for
    // longitude, latitude and their speed no longer fit. A distance is the same in either plane
    // and keeps its range.
    EXPECT_THAT(plane.Model->AxisRangeOverrides(), ElementsAre(Key(EphemerisMetric::Distance)));
    EXPECT_TRUE(plane.IsAtDefaultWindow());
    EXPECT_EQ(plane.Study->GraphData()->Axes.ValueAxes->front().Title, "Right Ascension (°)");

    const auto originModel = NewModel<GraphicEphemeridesStudy>();
    originModel->SetAxisRangeOverrides(allRanges());
    GraphStudy origin(originModel);
    origin.Study->SetCoordinateOrigin(CoordinateOrigin::Heliocentric);
    // From the Sun as centre, latitudes, distances and speeds take other values, while a longitude
    // still runs round the same circle.
    EXPECT_THAT(origin.Model->AxisRangeOverrides(), ElementsAre(Key(EphemerisMetric::Longitude)));

    StudyKindsFixture fixture;
    const auto aspectModel = NewModel<GraphicAspectEphemeridesStudy>();
    aspectModel->SetAxisRangeOverrides(
        {{AspectMetric::CycleAngle, {0, 90}}, {AspectMetric::Separation, {0, 30}}});
    GraphicAspectEphemeridesStudyViewModel aspect(aspectModel, fixture.Fakes.Bundle());
    aspect.SetReferencePlane(ReferencePlane::Equatorial);
    // Both aspect ranges are angles measured in the old plane, so none is left.
    EXPECT_TRUE(aspectModel->AxisRangeOverrides().empty());
}

} // namespace
