#include "ViewTestSupport.h"

#include <Orvane/ViewModels/GraphicAspectEphemeridesStudyViewModel.h>
#include <Orvane/ViewModels/GraphicEphemeridesStudyViewModel.h>
#include <Orvane/Views/GraphicAspectEphemeridesStudyView.h>
#include <Orvane/Views/GraphicEphemeridesStudyView.h>
#include <Qv.ChartIpc/ChartIpcSerializer.h>
#include <Qv.Controls.Graphs.Widgets/GraphControl.h>
#include <Qv.TestSupport/QtPrinters.h>

#include <QLineEdit>
#include <QPointer>
#include <QTabWidget>
#include <QTest>

#include <gmock/gmock.h>

namespace {

using namespace Orvane::Views;
using namespace Orvane::Views::Tests;
using Orvane::ViewModels::GraphicAspectEphemeridesStudyViewModel;
using Orvane::ViewModels::GraphicEphemeridesStudyViewModel;
using Orvane::ViewModels::Tests::NewModel;
using Orvane::ViewModels::Tests::NewYork;
using Qv::Controls::Graphs::GraphControl;
using Qv::Controls::Graphs::GraphHitResult;
using Qv::Controls::Graphs::GraphViewport;

std::unique_ptr<GraphicEphemeridesStudyViewModel> NewGraphicStudy(ViewFixture &fixture)
{
    return std::make_unique<GraphicEphemeridesStudyViewModel>(
        NewModel<Orvane::Models::GraphicEphemeridesStudy>(), fixture.Fakes.Bundle());
}

std::unique_ptr<GraphicAspectEphemeridesStudyViewModel> NewGraphicAspectStudy(ViewFixture &fixture)
{
    return std::make_unique<GraphicAspectEphemeridesStudyViewModel>(
        NewModel<Orvane::Models::GraphicAspectEphemeridesStudy>(), fixture.Fakes.Bundle());
}

template<typename T = QWidget>
T *Child(const QWidget *view, const char *name)
{
    auto *child = view->findChild<T *>(QString::fromLatin1(name));
    EXPECT_NE(child, nullptr) << name;
    return child;
}

// One study of each graphic kind in a study host.
struct HostedGraphicStudies
{
    ViewFixture Fixture;
    std::unique_ptr<GraphicEphemeridesStudyViewModel> Single = NewGraphicStudy(Fixture);
    std::unique_ptr<GraphicAspectEphemeridesStudyViewModel> Pair = NewGraphicAspectStudy(Fixture);
    HostedStudies Hosted;

    HostedGraphicStudies()
    {
        Hosted.Studies.Add(Single.get());
        Hosted.Studies.Add(Pair.get());
    }
};

TEST(GraphicStudyViews, NameTheirElementsAndLabelTheirLists)
{
    const GraphicEphemeridesStudyView single;
    const GraphicAspectEphemeridesStudyView pair;
    const struct
    {
        const GraphicStudyViewBase *View;
        const char *Root;
        const char *Graph;
        const char *Stats;
        QStringList Lists;
        QStringList Tabs;
    } cases[] = {
        {&single,
         "GraphicEphemeridesStudyViewControl",
         "GraphicEphemerisGraphControl",
         "GraphicEphemeridesRecordStats",
         {"BodiesListBox=Bodies", "MetricsListBox=Metrics"},
         {}},
        {&pair,
         "GraphicAspectEphemeridesStudyViewControl",
         "GraphicAspectEphemerisGraphControl",
         "GraphicAspectEphemeridesRecordStats",
         {"InnerBodiesListBox=Inner Bodies", "OuterBodiesListBox=Outer Bodies",
          "AspectMetricsListBox=Aspect Metrics"},
         {"Inner && Outer Bodies", "Aspect Metrics"}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.Root);
        EXPECT_EQ(c.View->objectName(), c.Root);
        auto *graph = Child<GraphControl>(c.View, c.Graph);
        EXPECT_EQ(graph, c.View->GraphControlElement());
        EXPECT_EQ(graph->parentWidget(), Child(c.View, "GraphClipContentControl"));
        for (const char *name : {"StudyNameTextBox", "BasicEphemerisSettingsPanel",
                                 "EphemerisDateRangePanel", "StudyExecutionButtonBar"})
            Child(c.View, name);
        EXPECT_EQ(Child<Orvane::Views::Internal::RecordStatsView>(c.View, c.Stats)->CountLabel(),
                  "Point Count:");
        EXPECT_FALSE(Child<Orvane::Views::Internal::StudyExecutionButtonBar>(
                         c.View, "StudyExecutionButtonBar")
                         ->AreRecordToolsVisible());
        EXPECT_EQ(ListHeaders(c.View), c.Lists);
        EXPECT_EQ(TabTexts(c.View), c.Tabs);
    }
}

TEST(GraphicStudyViews, AnActivatedPointOpensTheChartOfItsExactMoment)
{
    using Qv::Platform::DateTime;
    using Qv::SwissEphemeris::DateTimeUTC;
    HostedGraphicStudies graphic;
    auto &fixture = graphic.Fixture;
    auto &hosted = graphic.Hosted;
    const QString zone = NewYork()->TimeZoneId();
    // A step is made from the study's clock; its point's time is the step's Julian day. The
    // library reads a Julian day after 1972 back some microseconds off.
    const struct
    {
        const char *Name;
        double X;
        const char *LocalText;
    } cases[] = {
        {"a step at midnight", DateTimeUTC(DateTime(2000, 1, 1), zone).JulianDayNbr(),
         "\"LocalDateTime\":\"2000-01-01T00:00:00\""},
        {"a step at half a second",
         DateTimeUTC(DateTime(2024, 3, 5, 13, 30, 0, 500), zone).JulianDayNbr(),
         "\"LocalDateTime\":\"2024-03-05T13:30:00.5\""},
        {"a step before 1972", DateTimeUTC(DateTime(1950, 6, 1, 12), zone).JulianDayNbr(),
         "\"LocalDateTime\":\"1950-06-01T12:00:00\""},
        // Julian days whose fraction no civil reading gives back.
        {"no step", 2460400.1234567891, nullptr},
        {"no step either", 2460401.9876543219, nullptr},
    };
    int sent = 0;
    for (Qv::Controls::SwissEph::ViewModels::StudyViewModel *study :
         {static_cast<Qv::Controls::SwissEph::ViewModels::StudyViewModel *>(graphic.Single.get()),
          static_cast<Qv::Controls::SwissEph::ViewModels::StudyViewModel *>(graphic.Pair.get())}) {
        hosted.Select(study);
        auto *view = qobject_cast<GraphicStudyViewBase *>(hosted.Host.ViewOf(study));
        ASSERT_NE(view, nullptr);
        ASSERT_EQ(view->HeldGraphControl(), view->GraphControlElement());
        for (const auto &c : cases) {
            SCOPED_TRACE(c.Name);
            GraphHitResult hit;
            hit.SeriesId = QStringLiteral("0:Longitude");
            hit.X = c.X;
            emit view->GraphControlElement()->SeriesPointActivated(view->GraphControlElement(),
                                                                   hit);
            ++sent;
            ASSERT_EQ(int(fixture.HandOff->Requests.size()), sent);
            const auto &request = fixture.HandOff->Requests.back();
            ASSERT_TRUE(request.Mundane());
            ASSERT_TRUE(request.Mundane()->Params().DateTimeUtc().has_value());
            EXPECT_EQ(request.Mundane()->Params().DateTimeUtc()->JulianDayNbr(), hit.X);
            if (c.LocalText) {
                EXPECT_THAT(Qv::ChartIpc::ChartIpcSerializer::Serialize(request).toStdString(),
                            ::testing::HasSubstr(c.LocalText));
            }
        }
    }
}

TEST(GraphicStudyViews, AHiddenViewSuspendsItsGraphAndARemovedOneLetsGoOfItsStudy)
{
    HostedGraphicStudies graphic;
    auto &hosted = graphic.Hosted;
    const auto &first = graphic.Single;
    const auto &second = graphic.Pair;

    hosted.Select(first.get());
    auto *firstView = qobject_cast<GraphicStudyViewBase *>(hosted.Host.ViewOf(first.get()));
    ASSERT_NE(firstView, nullptr);
    EXPECT_FALSE(firstView->GraphControlElement()->IsSuspended());
    EXPECT_EQ(firstView->DataContext(), first.get());

    hosted.Select(second.get());
    auto *secondView = qobject_cast<GraphicStudyViewBase *>(hosted.Host.ViewOf(second.get()));
    ASSERT_NE(secondView, nullptr);
    EXPECT_TRUE(firstView->GraphControlElement()->IsSuspended());
    EXPECT_FALSE(secondView->GraphControlElement()->IsSuspended());

    hosted.Select(first.get());
    EXPECT_EQ(hosted.Host.ViewOf(first.get()), firstView);
    EXPECT_FALSE(firstView->GraphControlElement()->IsSuspended());
    EXPECT_TRUE(secondView->GraphControlElement()->IsSuspended());

    const QPointer<GraphicStudyViewBase> removed = secondView;
    hosted.Studies.Remove(second.get());
    ASSERT_TRUE(removed);
    EXPECT_EQ(removed->DataContext(), nullptr);
    EXPECT_EQ(removed->HeldGraphControl(), nullptr);
    EXPECT_EQ(removed->GraphControlElement()->Data(), nullptr);
    // No binding of the removed view follows its former study any more.
    second->SetName(QStringLiteral("Renamed"));
    EXPECT_EQ(removed->findChild<QLineEdit *>(QStringLiteral("StudyNameTextBox"))->text(), "");
}

TEST(GraphicStudyViews, TheNameAndTheGraphWindowAreWrittenBackTheGraphDataNever)
{
    ViewFixture fixture;
    const auto study = NewGraphicStudy(fixture);
    HostedStudies hosted;
    hosted.Studies.Add(study.get());
    hosted.Select(study.get());
    auto *view = qobject_cast<GraphicStudyViewBase *>(hosted.Host.ViewOf(study.get()));
    ASSERT_NE(view, nullptr);

    auto *name = view->findChild<QLineEdit *>(QStringLiteral("StudyNameTextBox"));
    EXPECT_EQ(name->text(), study->Name());
    name->selectAll();
    QTest::keyClicks(name, QStringLiteral("Moon Cycle"));
    EXPECT_EQ(study->Name(), "Moon Cycle");
    study->SetName(QStringLiteral("Sun"));
    EXPECT_EQ(name->text(), "Sun");

    auto *graph = view->GraphControlElement();
    EXPECT_EQ(graph->Data(), study->GraphData());
    EXPECT_EQ(graph->Appearance(), study->GraphAppearance());
    const auto data = study->GraphData();
    const auto appearance = study->GraphAppearance();
    const GraphViewport zoomed(2460400.0, 2460500.0);
    graph->SetViewport(zoomed);
    ASSERT_TRUE(study->GraphViewport().has_value());
    EXPECT_DOUBLE_EQ(study->GraphViewport()->TimeMin(), 2460400.0);
    EXPECT_DOUBLE_EQ(study->GraphViewport()->TimeMax(), 2460500.0);
    EXPECT_EQ(study->GraphData(), data);
    EXPECT_EQ(study->GraphAppearance(), appearance);
}

TEST(GraphicStudyViews, ALockedStudyLocksItsBodyListsAndLeavesItsMetricsOpen)
{
    HostedGraphicStudies graphic;
    auto &hosted = graphic.Hosted;
    const auto &single = graphic.Single;
    const auto &pair = graphic.Pair;
    using Qv::Controls::SwissEph::Views::SelectionListBox;
    const struct
    {
        Qv::Controls::SwissEph::ViewModels::StudyViewModel *Study;
        QStringList BodyLists;
        QStringList MetricLists;
    } cases[] = {
        {single.get(), {"BodiesListBox"}, {"MetricsListBox"}},
        {pair.get(), {"InnerBodiesListBox", "OuterBodiesListBox"}, {"AspectMetricsListBox"}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.BodyLists.join(' ').toStdString());
        hosted.Select(c.Study);
        QWidget *view = hosted.Host.ViewOf(c.Study);
        ASSERT_NE(view, nullptr);
        c.Study->SetIsLocked(true);
        for (const QString &name : c.BodyLists)
            EXPECT_TRUE(view->findChild<SelectionListBox *>(name)->IsLocked())
                << name.toStdString();
        for (const QString &name : c.MetricLists)
            EXPECT_FALSE(view->findChild<SelectionListBox *>(name)->IsLocked())
                << name.toStdString();
        c.Study->SetIsLocked(false);
        for (const QString &name : c.BodyLists)
            EXPECT_FALSE(view->findChild<SelectionListBox *>(name)->IsLocked());
        // The lists show the study's own choices.
        EXPECT_GT(view->findChild<SelectionListBox *>(c.BodyLists.front())->Rows()->rowCount(), 0);
        EXPECT_GT(view->findChild<SelectionListBox *>(c.MetricLists.front())->Rows()->rowCount(),
                  0);
    }
}

} // namespace
