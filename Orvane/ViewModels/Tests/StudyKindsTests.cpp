#include "StudyKindsFixture.h"

#include <Orvane/ViewModels/AspectEphemeridesStudyViewModel.h>
#include <Orvane/ViewModels/EphemeridesStudyViewModel.h>
#include <Orvane/ViewModels/GraphicAspectEphemeridesStudyViewModel.h>
#include <Orvane/ViewModels/GraphicEphemeridesStudyViewModel.h>
#include <Orvane/ViewModels/StudyChartRequests.h>
#include <Qv.TestSupport/AsyncTest.h>
#include <Qv.TestSupport/QtPrinters.h>

#include <gmock/gmock.h>

namespace {

using namespace Orvane::ViewModels;
using namespace Orvane::ViewModels::Tests;
using Orvane::Models::AspectEphemeridesStudy;
using Orvane::Models::GraphicAspectEphemeridesStudy;
using Orvane::Models::GraphicEphemeridesStudy;
using Qv::RecordGenerators::Records::RecordMetricType;
using Qv::SwissEphemeris::AspectMetric;
using Qv::SwissEphemeris::BodyType;
using Qv::SwissEphemeris::CoordinateOrigin;
using Qv::SwissEphemeris::EphemerisMetric;
using Qv::SwissEphemeris::ReferencePlane;
using testing::ElementsAre;
using testing::IsEmpty;

template<typename Facet>
QStringList Names(const Facet &facet)
{
    QStringList names;
    for (const auto &item : *facet.Items())
        names << item->Name();
    return names;
}

template<typename Facet>
QStringList Ticked(const Facet &facet)
{
    QStringList names;
    for (const auto &item : *facet.Items()) {
        if (item->IsSelected())
            names << item->Name();
    }
    return names;
}

TEST(StudyKinds, NewStudiesStartWithTheirKindsMetricsAndStayClean)
{
    StudyKindsFixture fixture;

    const auto aspect = NewModel<AspectEphemeridesStudy>();
    AspectEphemeridesStudyViewModel aspectStudy(aspect, fixture.Fakes.Bundle());
    EXPECT_EQ(Names(*aspectStudy.AspectMetrics()),
              QStringList({"Cycle Angle", "Phase", "Separation"}));
    EXPECT_EQ(Ticked(*aspectStudy.AspectMetrics()), QStringList({"Phase", "Separation"}));
    EXPECT_THAT(aspect->AspectMetrics(),
                ElementsAre(AspectMetric::Phase, AspectMetric::Separation));
    EXPECT_EQ(Names(*aspectStudy.BodyMetrics()),
              QStringList({"Longitude", "Sign Position", "Latitude", "Distance", "Speed"}));
    EXPECT_THAT(aspect->BodyMetrics(), ElementsAre(EphemerisMetric::SignPosition));
    EXPECT_FALSE(aspectStudy.IsDirty());
    EXPECT_EQ(aspectStudy.ResultsNoun(), "Records");

    const auto graphicAspect = NewModel<GraphicAspectEphemeridesStudy>();
    GraphicAspectEphemeridesStudyViewModel graphicAspectStudy(graphicAspect,
                                                              fixture.Fakes.Bundle());
    EXPECT_EQ(Names(*graphicAspectStudy.AspectMetrics()),
              QStringList({"Cycle Angle", "Separation"}));
    EXPECT_THAT(graphicAspect->AspectMetrics(), ElementsAre(AspectMetric::Separation));
    EXPECT_FALSE(graphicAspectStudy.IsDirty());
    EXPECT_EQ(graphicAspectStudy.ResultsNoun(), "Graph Data");

    const auto graphic = NewModel<GraphicEphemeridesStudy>(ReferencePlane::Equatorial);
    GraphicEphemeridesStudyViewModel graphicStudy(graphic, fixture.Fakes.Bundle());
    EXPECT_EQ(Names(*graphicStudy.Metrics()),
              QStringList({"Right Asc", "Declination", "Distance", "Speed"}));
    EXPECT_THAT(graphic->Metrics(), ElementsAre(EphemerisMetric::Longitude));
    EXPECT_FALSE(graphicStudy.IsDirty());
    EXPECT_EQ(graphicStudy.ResultsNoun(), "Graph Data");

    const auto table = NewModel<Qv::RecordGenerators::Studies::EphemeridesStudy>();
    EphemeridesStudyViewModel tableStudy(table, fixture.Fakes.Bundle());
    EXPECT_THAT(table->Metrics(), ElementsAre(EphemerisMetric::SignPosition));
    EXPECT_FALSE(tableStudy.IsDirty());

    // From now on a selection is an edit.
    aspectStudy.AspectMetrics()->Items()->At(0)->SetIsSelected(true);
    EXPECT_TRUE(aspectStudy.IsDirty());
    EXPECT_THAT(aspect->AspectMetrics(), ElementsAre(AspectMetric::CycleAngle, AspectMetric::Phase,
                                                     AspectMetric::Separation));
}

TEST(StudyKinds, StoredMetricsAreKeptWithoutDefaults)
{
    StudyKindsFixture fixture;
    const auto aspect = NewModel<AspectEphemeridesStudy>();
    aspect->SetAspectMetrics({AspectMetric::CycleAngle});
    aspect->SetBodyMetrics({EphemerisMetric::Speed});
    AspectEphemeridesStudyViewModel study(aspect, fixture.Fakes.Bundle());
    EXPECT_EQ(Ticked(*study.AspectMetrics()), QStringList({"Cycle Angle"}));
    EXPECT_EQ(Ticked(*study.BodyMetrics()), QStringList({"Speed"}));
    EXPECT_THAT(aspect->AspectMetrics(), ElementsAre(AspectMetric::CycleAngle));
    EXPECT_THAT(aspect->BodyMetrics(), ElementsAre(EphemerisMetric::Speed));
}

TEST(StudyKinds, OnlyTheInnerListOffersTheChartAngles)
{
    StudyKindsFixture fixture;
    AspectEphemeridesStudyViewModel study(NewModel<AspectEphemeridesStudy>(),
                                          fixture.Fakes.Bundle());
    const auto angles = [](const auto &facet) {
        int count = 0;
        for (const auto &item : *facet.Items())
            count += item->Body().BodyType() == BodyType::DiurnalAngle;
        return count;
    };
    EXPECT_GT(angles(*study.InnerBodies()), 0);
    EXPECT_EQ(angles(*study.OuterBodies()), 0);
    EXPECT_GT(study.OuterBodies()->Items()->Count(), 0);
}

TEST(StudyKinds, AspectParametersNeedBothListsAndForTheGraphAValidPair)
{
    StudyKindsFixture fixture;
    const auto model = NewModel<GraphicAspectEphemeridesStudy>();
    // A pair is valid when its inner body ranks before its outer one.
    const auto &set = *model->EphemerisBodies();
    const bool sunFirst = set.AspectRank(Sun) < set.AspectRank(Moon);
    const int early = sunFirst ? Sun : Moon;
    const int late = sunFirst ? Moon : Sun;

    GraphicAspectEphemeridesStudyViewModel graph(model, fixture.Fakes.Bundle());
    const auto aspectModel = NewModel<AspectEphemeridesStudy>();
    AspectEphemeridesStudyViewModel table(aspectModel, fixture.Fakes.Bundle());
    struct Case
    {
        const char *Name;
        std::vector<int> Inner;
        std::vector<int> Outer;
        bool Graph;
        bool Table;
    };
    const std::vector<Case> cases = {
        {"no outer body", {Sun}, {}, false, false},
        {"one body on both sides", {Sun}, {Sun}, false, true},
        {"only pairs in the wrong order", {late}, {early}, false, true},
        {"a valid pair", {early}, {late}, true, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.Name);
        TickOnly(*graph.InnerBodies(), c.Inner);
        TickOnly(*graph.OuterBodies(), c.Outer);
        EXPECT_EQ(graph.IsParametersDefined(), c.Graph);
        TickOnly(*table.InnerBodies(), c.Inner);
        TickOnly(*table.OuterBodies(), c.Outer);
        EXPECT_EQ(table.IsParametersDefined(), c.Table);
    }

    // A study opened with invalid pairs starts undefined too.
    model->SetInnerBodies(BodiesOf(*model, {Sun}));
    model->SetOuterBodies(BodiesOf(*model, {Sun}));
    GraphicAspectEphemeridesStudyViewModel opened(model, fixture.Fakes.Bundle());
    EXPECT_FALSE(opened.IsParametersDefined());
}

TEST(StudyKinds, ThePlaneRenamesTheAspectStudysBodyMetrics)
{
    StudyKindsFixture fixture;
    AspectEphemeridesStudyViewModel study(NewModel<AspectEphemeridesStudy>(),
                                          fixture.Fakes.Bundle());
    study.SetReferencePlane(ReferencePlane::Equatorial);
    EXPECT_EQ(Names(*study.BodyMetrics()),
              QStringList({"Right Asc", "Sign Position", "Declination", "Distance", "Speed"}));
    study.SetReferencePlane(ReferencePlane::Ecliptic);
    EXPECT_EQ(Names(*study.BodyMetrics()).front(), "Longitude");
}

TEST(StudyKinds, MetricTypesAskedByTheRecordColumns)
{
    StudyKindsFixture fixture;
    AspectEphemeridesStudyViewModel table(NewModel<AspectEphemeridesStudy>(),
                                          fixture.Fakes.Bundle());
    GraphicAspectEphemeridesStudyViewModel graph(NewModel<GraphicAspectEphemeridesStudy>(),
                                                 fixture.Fakes.Bundle());
    struct Case
    {
        RecordMetricType Type;
        bool Table;
        bool Graph;
    };
    const std::vector<Case> cases = {
        {RecordMetricType::Separation, true, true},
        {RecordMetricType::Phase, true, false},
        {RecordMetricType::CycleAngle, false, false},
        {RecordMetricType::SignCoordinate, true, false},
        {RecordMetricType::Longitude, false, false},
        {RecordMetricType::Speed, false, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(int(c.Type));
        EXPECT_EQ(table.IsMetricTypeSelected(c.Type), c.Table);
        EXPECT_EQ(table.IsMetricTypeChosen(c.Type), c.Table);
        EXPECT_EQ(graph.IsMetricTypeSelected(c.Type), c.Graph);
    }
}

TEST(StudyKinds, GraphicStudiesExportNothing)
{
    StudyKindsFixture fixture;
    const auto model = NewModel<GraphicEphemeridesStudy>();
    model->SetSeries(DailySeries(3, {Sun}));
    GraphicEphemeridesStudyViewModel study(model, fixture.Fakes.Bundle());
    Qv::TestSupport::TaskProbe<void> exporting(
        study.ExportResultsToCsv(QStringLiteral("x.csv"), {}));
    EXPECT_TRUE(exporting.IsDone());
    EXPECT_THAT(fixture.Fakes.Exporter->Calls, IsEmpty());
}

TEST(StudyKinds, StudiesAreChartSources)
{
    StudyKindsFixture fixture;
    const auto model = NewModel<AspectEphemeridesStudy>();
    model->SetAspects({0, 90, 180});
    AspectEphemeridesStudyViewModel study(model, fixture.Fakes.Bundle());
    TickOnly(*study.InnerBodies(), {Sun, Moon});
    TickOnly(*study.OuterBodies(), {Moon, Mars});

    using Orvane::ViewModels::StudyChartRequests;
    const Qv::SwissEphemeris::DateTimeUTC moment(2024, 3, 10, 12, 0, 0);
    const auto envelope = StudyChartRequests::TryBuild(&study, moment);
    ASSERT_TRUE(envelope);
    ASSERT_TRUE(envelope->Mundane());
    const auto &request = *envelope->Mundane();
    QList<int> numbers;
    for (const auto &body : *request.Bodies())
        numbers << body.Nbr();
    // Each list in the order of its checklist, which follows the body set (the Moon first); the
    // Moon ticked on both sides comes once.
    EXPECT_EQ(numbers, QList<int>({Moon, Sun, Mars}));
    EXPECT_EQ(*request.AspectAngles(), std::vector<double>({0, 90, 180}));
    EXPECT_EQ(request.Params().LocalDateTime(), Qv::Platform::DateTime(2024, 3, 10, 8, 0, 0));

    const auto graphicModel = NewModel<GraphicEphemeridesStudy>();
    GraphicEphemeridesStudyViewModel graph(graphicModel, fixture.Fakes.Bundle());
    TickOnly(*graph.Bodies(), {Mars});
    const auto graphEnvelope = StudyChartRequests::TryBuild(&graph, moment);
    ASSERT_TRUE(graphEnvelope);
    EXPECT_EQ(graphEnvelope->Mundane()->Bodies()->size(), 1u);
    EXPECT_TRUE(graphEnvelope->Mundane()->AspectAngles()->empty());

    QObject notAStudy;
    EXPECT_FALSE(StudyChartRequests::TryBuild(&notAStudy, moment));
    EXPECT_FALSE(StudyChartRequests::TryBuild(nullptr, moment));
}

} // namespace
