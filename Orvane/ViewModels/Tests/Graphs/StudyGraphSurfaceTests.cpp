/*
 * Checks the object that holds a study's graph data, window and look. SurfaceFixture plays the
 * study: the surface pulls data from a callback, reads and writes value ranges through the store,
 * and reports edits through a dirty callback that is counted. The tests go from the default window
 * through window edits and data rebuilds to the look, which follows the graph settings and the
 * ambient theme until the surface is disposed.
 */
#include "GraphTestDoubles.h"

#include <Orvane/Presentation/Graphs/EphemerisGraphDataFactory.h>
#include <Orvane/Presentation/Graphs/EphemerisMetricLineStyles.h>
#include <Orvane/ViewModels/Graphs/AxisRangeOverrideStore.h>
#include <Orvane/ViewModels/Graphs/StudyGraphSurface.h>
#include <Qv.AppServices.SwissEph/TestSupport/InMemoryGraphSettingsService.h>
#include <Qv.Controls.Graphs/Layout/GraphThemePalette.h>
#include <Qv.TestSupport/AsyncTest.h>

#include <QSignalSpy>
#include <QThread>

#include <gmock/gmock.h>

namespace {

using Orvane::Models::AxisRange;
using Orvane::Presentation::Graphs::EphemerisGraphDataFactory;
using Orvane::Presentation::Graphs::EphemerisMetricLineStyles;
using Orvane::ViewModels::Graphs::AxisRangeOverrideStore;
using Orvane::ViewModels::Graphs::StudyGraphSurface;
using Orvane::ViewModels::Tests::AmbientContainer;
using Orvane::ViewModels::Tests::SwitchableTheme;
using Qv::Controls::Graphs::GraphData;
using Qv::Controls::Graphs::GraphViewport;
using Qv::Controls::Graphs::TimeAxisDefinition;
using Qv::SwissEphemeris::EphemerisMetric;
using Qv::TestSupport::InMemoryGraphSettingsService;
using Store = AxisRangeOverrideStore<EphemerisMetric>;
using GraphRange = Qv::Controls::Graphs::AxisRange;

constexpr double Start = 2451545.0;

// A surface over a time axis of the given length, a study's overrides and a dirty count.
class SurfaceFixture
{
public:
    explicit SurfaceFixture(double spanDays = 400, Store::Map overrides = {},
                            std::shared_ptr<InMemoryGraphSettingsService> settings = nullptr)
        : Overrides(std::move(overrides))
        , SpanDays(spanDays)
    {
        // Made in the body, after the other members have their values, because the surface already
        // has a window built from them when construction ends. The callbacks capture this, so a
        // fixture must not be moved or copied.
        Surface = std::make_unique<StudyGraphSurface>(
            [this] { return Data(); }, EphemerisMetricLineStyles::Styles(), std::move(settings),
            std::make_shared<Store>([this] { return Overrides; },
                                    [this](Store::Map value) { Overrides = std::move(value); },
                                    &EphemerisGraphDataFactory::AxisIdFor,
                                    &EphemerisGraphDataFactory::TryParseAxisId),
            [this] { ++DirtyCalls; });
    }

    GraphData Data() const
    {
        // Built from SpanDays at the time of the call, so a test changes the span and asks for a
        // rebuild to get different data. Two calls with the same span give equal data in separate
        // objects.
        GraphData data;
        TimeAxisDefinition axis;
        axis.MinX = Start;
        axis.MaxX = Start + SpanDays;
        data.Axes.TimeAxis = axis;
        data.Series = std::make_shared<std::vector<Qv::Controls::Graphs::GraphSeries>>();
        return data;
    }

    Store::Map Overrides;
    double SpanDays;
    int DirtyCalls = 0;
    // Declared last and so destroyed first, while the members its callbacks use still exist.
    std::unique_ptr<StudyGraphSurface> Surface;
};

TEST(StudyGraphSurface, TheDefaultWindowShowsTheLastThreeYearsWithTheStudysOverrides)
{
    struct Case
    {
        const char *Name;
        double SpanDays;
        double WindowDays;
    };
    // Three years of 365.25 days are 1095.75 days. The 400-day series is shorter and fits whole;
    // the ten-year one spans 3652.5 days, so its window starts 2556.75 days after Start. These are
    // quarters of a day, which a double holds exactly, so the checks can ask for equality.
    const std::vector<Case> cases = {
        {"a 400-day series shows all of it", 400, 400},
        {"a ten-year series shows its last 1095.75 days", 3652.5, 1095.75},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.Name);
        SurfaceFixture fixture(c.SpanDays);
        const auto &viewport = fixture.Surface->Viewport();
        ASSERT_TRUE(viewport.has_value());
        EXPECT_EQ(viewport->TimeMax(), Start + c.SpanDays);
        EXPECT_EQ(viewport->TimeSpanDays(), c.WindowDays);
        EXPECT_EQ(viewport->ValueAxisRanges(), GraphViewport::EmptyOverrides());
    }
    SurfaceFixture withOverride(400, {{EphemerisMetric::Latitude, AxisRange(-2, 2)}});
    const auto *latitude = withOverride.Surface->Viewport()->ValueAxisRanges()->Find("Latitude");
    ASSERT_NE(latitude, nullptr);
    EXPECT_EQ(*latitude, (GraphRange{-2, 2}));
    // Reading stored overrides into the first window is no edit.
    EXPECT_EQ(withOverride.DirtyCalls, 0);
}

TEST(StudyGraphSurface, AWindowWithOtherValueRangesIsWrittenToTheStudyAndMakesItDirty)
{
    SurfaceFixture fixture(400, {{EphemerisMetric::Latitude, AxisRange(-2, 2)}});
    StudyGraphSurface &surface = *fixture.Surface;
    QSignalSpy viewportChanged(&surface, &StudyGraphSurface::ViewportChanged);
    // A copy of the first window. The steps below derive from it, not from one another, so each
    // begins with Latitude at -2 to 2.
    const GraphViewport initial = *surface.Viewport();

    struct Step
    {
        const char *Name;
        GraphViewport Viewport;
        // Notifications counts for one step, since the spy is cleared each time; DirtyCalls is a
        // running total, which is why it reads 1 and then 2 in the last two steps.
        int Notifications;
        int DirtyCalls;
        Store::Map Overrides;
    };
    const Store::Map latitude{{EphemerisMetric::Latitude, AxisRange(-2, 2)}};
    const std::vector<Step> steps = {
        {"the same window", initial, 0, 0, latitude},
        {"moved in time only", initial.WithTimes(Start + 10, Start + 20), 1, 0, latitude},
        {"a range no plotted metric has",
         initial.WithTimes(Start + 10, Start + 20)
             .WithAxisRange("Phase", {0, 1})
             .WithAxisRange("SignPosition", {0, 1}),
         1, 0, latitude},
        {"a changed range",
         initial.WithAxisRange("Latitude", {-5, 5}),
         1,
         1,
         {{EphemerisMetric::Latitude, AxisRange(-5, 5)}}},
        {"the range removed", initial.WithoutAxisRange("Latitude"), 1, 2, {}},
    };
    for (const Step &step : steps) {
        SCOPED_TRACE(step.Name);
        viewportChanged.clear();
        surface.SetViewport(step.Viewport);
        EXPECT_EQ(viewportChanged.count(), step.Notifications);
        // The surface keeps the window just as given. In the step with Phase and SignPosition it
        // therefore holds ranges that the study's map never receives.
        EXPECT_EQ(surface.Viewport(), step.Viewport);
        EXPECT_EQ(fixture.DirtyCalls, step.DirtyCalls);
        EXPECT_TRUE(Store::ContentEquals(fixture.Overrides, step.Overrides));
    }
    // A surface may have no window; taking it away is not counted as an edit.
    surface.SetViewport(std::nullopt);
    EXPECT_FALSE(surface.Viewport().has_value());
    EXPECT_EQ(fixture.DirtyCalls, 2);
}

TEST(StudyGraphSurface, EqualDataIsNotStoredAgain)
{
    SurfaceFixture fixture;
    QSignalSpy changed(fixture.Surface.get(), &StudyGraphSurface::PropertyChanged);
    const auto held = fixture.Surface->Data();
    // Same content in a new object. The surface has to keep the object it held, so the next check
    // compares with that one.
    fixture.Surface->SetData(std::make_shared<const GraphData>(*held));
    EXPECT_EQ(fixture.Surface->Data(), held);
    EXPECT_EQ(changed.count(), 0);
    // Shortening the span from 400 to 10 days moves MaxX, so this rebuild does yield different
    // data.
    fixture.SpanDays = 10;
    fixture.Surface->RebuildData();
    ASSERT_EQ(changed.count(), 1);
    EXPECT_EQ(changed.at(0).at(0).toString(), "Data");
    EXPECT_EQ(fixture.Surface->Data()->TimeAxis().MaxX, Start + 10);
}

TEST(StudyGraphSurface, TheLookFollowsTheGraphSettingsAndTheTheme)
{
    AmbientContainer ambient;
    auto theme = std::make_shared<SwitchableTheme>();
    // Added before the fixture is built, because the surface takes its first look from the ambient
    // theme.
    ambient.Container.AddInstance<Qv::Controls::Graphs::Layout::ObservableThemeResourceSource>(
        theme);
    auto settings = std::make_shared<InMemoryGraphSettingsService>();
    SurfaceFixture fixture(400, {}, settings);
    StudyGraphSurface &surface = *fixture.Surface;
    EXPECT_EQ(surface.Appearance()->PlotBackground.color(), SwitchableTheme::LightBackground);
    EXPECT_EQ(surface.Appearance()->DashStyleFor("Speed"),
              EphemerisMetricLineStyles::Styles().value("Speed"));

    // The spy is never cleared here, so the counts below are totals: 1 after the theme, 2 after
    // the settings.
    QSignalSpy appearanceChanged(&surface, &StudyGraphSurface::AppearanceChanged);
    theme->SetDark(true);
    EXPECT_EQ(appearanceChanged.count(), 1);
    EXPECT_EQ(surface.Appearance()->PlotBackground.color(), SwitchableTheme::DarkBackground);

    // Qt reads eight hex digits with alpha first, so #FF00FF00 is opaque green, the QColor(0, 255,
    // 0) expected below.
    Qv::TestSupport::RunUntilDone(settings->ApplyAsync(
        [](auto &document) { document.SetBodyColor(0, QStringLiteral("#FF00FF00")); }));
    Qv::TestSupport::ProcessPendingEvents();
    EXPECT_EQ(appearanceChanged.count(), 2);
    EXPECT_EQ(surface.Appearance()->SeriesBrushFor("0").color(), QColor(0, 255, 0));

    // An announcement that changes nothing replaces nothing.
    theme->SetDark(true);
    EXPECT_EQ(appearanceChanged.count(), 2);

    // From here on neither source may reach the surface: a light theme and a red body follow, and
    // both the count and the dark background stay.
    surface.Dispose();
    theme->SetDark(false);
    Qv::TestSupport::RunUntilDone(settings->ApplyAsync(
        [](auto &document) { document.SetBodyColor(0, QStringLiteral("#FFFF0000")); }));
    Qv::TestSupport::ProcessPendingEvents();
    EXPECT_EQ(appearanceChanged.count(), 2);
    EXPECT_EQ(surface.Appearance()->PlotBackground.color(), SwitchableTheme::DarkBackground);
}

TEST(StudyGraphSurface, BuiltOffTheUiThreadItTakesTheThemeOnceTheUiThreadRuns)
{
    AmbientContainer ambient;
    auto theme = std::make_shared<SwitchableTheme>();
    theme->SetDark(true);
    ambient.Container.AddInstance<Qv::Controls::Graphs::Layout::ObservableThemeResourceSource>(
        theme);
    std::unique_ptr<SurfaceFixture> fixture;
    // The lambda fills the local pointer by reference, so the test must wait for the thread to end
    // before reading it. QThread::create leaves the thread object to the caller, hence the delete.
    QThread *worker = QThread::create([&] { fixture = std::make_unique<SurfaceFixture>(); });
    worker->start();
    ASSERT_TRUE(worker->wait(10000));
    delete worker;
    const auto defaultBackground
        = Qv::Controls::Graphs::Layout::GraphThemePalette::Default().PlotBackground;
    // Off the UI thread the surface does not read the theme but starts with the default palette,
    // although a dark theme is registered.
    EXPECT_EQ(fixture->Surface->Appearance()->PlotBackground.color(), defaultBackground);
    // A QObject belongs to the thread that made it unless it is moved. Living on this thread, the
    // surface gets its queued work when the events here are processed, and only then turns dark.
    EXPECT_EQ(fixture->Surface->thread(), QThread::currentThread());
    Qv::TestSupport::ProcessPendingEvents();
    EXPECT_EQ(fixture->Surface->Appearance()->PlotBackground.color(),
              SwitchableTheme::DarkBackground);
}

} // namespace
