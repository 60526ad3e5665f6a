/*
 * Runs one whole graphic ephemeris study, from ticked bodies and metrics through the generate
 * command to the finished graph. The test pins the default locale, starts recording announcements
 * while the graph is still empty, waits for the command, then checks the record count, the order
 * of the series, the clock of the time axis and the opening window.
 */
#include "StudyKindsFixture.h"

#include <Orvane/ViewModels/GraphicEphemeridesStudyViewModel.h>
#include <Qv.SwissEphemeris/TestSupport/PoolEnvironment.h>
#include <Qv.TestSupport/AsyncTest.h>
#include <Qv.TestSupport/QtPrinters.h>

#include <QLocale>

#include <gmock/gmock.h>

namespace {

using namespace Orvane::ViewModels;
using namespace Orvane::ViewModels::Tests;
using Qv::SwissEphemeris::EphemerisMetric;

// Runs before main, because googletest wants environments registered ahead of RUN_ALL_TESTS. The
// framework takes ownership and deletes the object; the variable exists only to hold the call.
[[maybe_unused]] testing::Environment *const s_Pool
    = testing::AddGlobalTestEnvironment(new Qv::TestSupport::PoolEnvironment);

TEST(GraphicStudyRun, AYearOfTheSunToPlutoBecomesTheGraphOfTheStudy)
{
    const QLocale previous;
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    StudyKindsFixture fixture;
    const auto model = NewModel<Orvane::Models::GraphicEphemeridesStudy>();
    GraphicEphemeridesStudyViewModel study(model, fixture.Fakes.Bundle());
    TickOnly(*study.Bodies(), {0, 1, 2, 3, 4, 5, 6, 7, 8, 9});
    study.Metrics()->Items()->At(3)->SetIsSelected(true); // Speed beside Longitude
    ASSERT_EQ(study.GraphData()->SeriesItems().size(), 0u);
    fixture.Record(study);

    Qv::TestSupport::RunUntilDone(study.GenerateCmd()->ExecuteAsync(), nullptr,
                                  std::chrono::seconds(120));
    EXPECT_EQ(fixture.Fakes.Dialogs->Texts(), QStringList());
    EXPECT_TRUE(study.IsRunComplete());
    EXPECT_EQ(study.RecordCount(), "366");
    EXPECT_TRUE(fixture.Changes.contains("GraphData"));

    const auto &data = *study.GraphData();
    // All longitudes first, then all speeds.
    QStringList ids;
    for (const auto &series : data.SeriesItems())
        ids << series.SeriesId;
    // Ten bodies times two metrics give twenty series. A filter that keeps ten of ten ids shows
    // that a half holds one metric only.
    ASSERT_EQ(ids.size(), 20);
    EXPECT_EQ(ids.mid(0, 10).filter(":Longitude").size(), 10);
    EXPECT_EQ(ids.mid(10).filter(":Speed").size(), 10);
    EXPECT_TRUE(ids.contains("0:Longitude"));
    EXPECT_TRUE(ids.contains("9:Speed"));
    // The axis runs on the clock of New York: its first sample is local midnight, 05:00 UT.
    const auto &axis = data.TimeAxis();
    // Read as UT, this moment would have Hour 5 instead of 0.
    const auto local = axis.Calendar->ToMoment(axis.MinX);
    EXPECT_EQ(local.Hour, 0);
    EXPECT_EQ(local.Day, 1);
    EXPECT_TRUE(study.GraphViewport() == study.Lifecycle()->Surface()->BuildDefaultViewport());
    study.Dispose();
    QLocale::setDefault(previous);
}

} // namespace
