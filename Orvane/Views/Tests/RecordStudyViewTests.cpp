#include "ViewTestSupport.h"

#include <Orvane/ViewModels/AspectEphemeridesStudyViewModel.h>
#include <Orvane/ViewModels/EphemeridesStudyViewModel.h>
#include <Orvane/Views/AspectEphemeridesStudyView.h>
#include <Orvane/Views/EphemeridesStudyView.h>
#include <Qv.Controls.Core/RoundedClipFrame.h>
#include <Qv.RecordGenerators/TestSupport/ScriptedEphemeridesStudy.h>
#include <Qv.TestSupport/AsyncTest.h>
#include <Qv.TestSupport/QtPrinters.h>

#include <QApplication>
#include <QHeaderView>
#include <QPointer>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>

#include <gmock/gmock.h>

#include <functional>

namespace {

using namespace Orvane::Views;
using namespace Orvane::Views::Tests;
using Orvane::ViewModels::AspectEphemeridesStudyViewModel;
using Orvane::ViewModels::EphemeridesStudyViewModel;
using Orvane::ViewModels::Tests::NewModel;
using Qv::RecordGenerators::Records::Record;
using Qv::RecordGenerators::Records::RecordType;
using Qv::SwissEphemeris::DateTimeUTC;

// Three records at noon UT of 2024-03-01 .. 03.
void AddRecords(Qv::Controls::SwissEph::ViewModels::GeneratorStudyViewModel &study)
{
    for (int day = 1; day <= 3; ++day)
        study.Records()->Add(std::make_shared<const Record>(
            DateTimeUTC(2024, 3, day, 12, 0, 0.0), QStringLiteral("America/New_York"),
            RecordType::GeocentricEphemeris, Qv::RecordGenerators::Records::RecordValues()));
}

void DoubleClickRow(RecordsDataGrid &grid, int row)
{
    const QRect cell = grid.visualRect(grid.model()->index(row, 0));
    // A double click is a click and then the second press.
    QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, cell.center());
    QTest::mouseDClick(grid.viewport(), Qt::LeftButton, {}, cell.center());
}

TEST(RecordStudyViews, NameTheirElementsAndLabelTheirLists)
{
    const ViewFixture fixture;
    const EphemeridesStudyView single;
    const AspectEphemeridesStudyView pair;
    const struct
    {
        const RecordStudyViewBase *View;
        const char *Root;
        const char *Stats;
        const char *LayoutName;
        QStringList Lists;
        QStringList Tabs;
    } cases[] = {
        {&single,
         "EphemeridesStudyViewControl",
         "EphemeridesRecordStats",
         "EphemeridesDataGridLayout",
         {"BodiesListBox=Bodies", "MetricsListBox=Metrics"},
         {}},
        {&pair,
         "AspectEphemeridesStudyViewControl",
         "AspectEphemeridesRecordStats",
         "AspectEphemeridesDataGridLayout",
         {"InnerBodiesListBox=Inner Bodies", "OuterBodiesListBox=Outer Bodies",
          "BodyMetricsListBox=Body Metrics", "AspectMetricsListBox=Aspect Metrics"},
         {"Inner && Outer Bodies", "Body && Aspect Metrics"}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.Root);
        EXPECT_EQ(c.View->objectName(), c.Root);
        auto *grid = c.View->findChild<RecordsDataGrid *>(QStringLiteral("RecordsDataGrid"));
        ASSERT_NE(grid, nullptr);
        EXPECT_EQ(grid->parentWidget(),
                  c.View->findChild<QWidget *>(QStringLiteral("RecordsGridClipContentControl")));
        for (const char *name : {"StudyNameTextBox", "BasicEphemerisSettingsPanel",
                                 "EphemerisDateRangePanel", "StudyExecutionButtonBar"})
            EXPECT_NE(c.View->findChild<QWidget *>(QString::fromLatin1(name)), nullptr) << name;
        auto *stats = c.View->findChild<Orvane::Views::Internal::RecordStatsView *>(
            QString::fromLatin1(c.Stats));
        ASSERT_NE(stats, nullptr);
        EXPECT_EQ(stats->CountLabel(), "Record Count:");
        auto *bar = c.View->findChild<Orvane::Views::Internal::StudyExecutionButtonBar *>(
            QStringLiteral("StudyExecutionButtonBar"));
        EXPECT_TRUE(bar->AreRecordToolsVisible());
        EXPECT_EQ(bar->RecordsGrid(),
                  static_cast<Qv::Controls::SwissEph::Views::ISearchableRecordsGrid *>(grid));
        ASSERT_EQ(grid->ColumnCount(), 1);
        EXPECT_EQ(grid->GridColumns().At(0)->Tag(), "DateTime");
        EXPECT_EQ(grid->DataGridLayoutManager(), c.View->DataGridLayoutManager());
        EXPECT_EQ(c.View->DataGridLayoutManager()->LayoutName(), c.LayoutName);
        EXPECT_EQ(ListHeaders(c.View), c.Lists);
        EXPECT_EQ(TabTexts(c.View), c.Tabs);
    }
}

TEST(RecordStudyViews, ADoubleClickedRecordOpensTheChartOfItsMomentAHeaderNothing)
{
    ViewFixture fixture;
    EphemeridesStudyViewModel single(NewModel<Qv::RecordGenerators::Studies::EphemeridesStudy>(),
                                     fixture.Fakes.Bundle());
    AspectEphemeridesStudyViewModel pair(NewModel<Orvane::Models::AspectEphemeridesStudy>(),
                                         fixture.Fakes.Bundle());
    AddRecords(single);
    AddRecords(pair);
    HostedStudies hosted;
    hosted.Studies.Add(&single);
    hosted.Studies.Add(&pair);
    hosted.Host.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&hosted.Host));

    std::size_t sent = 0;
    for (Qv::Controls::SwissEph::ViewModels::GeneratorStudyViewModel *study :
         std::initializer_list<Qv::Controls::SwissEph::ViewModels::GeneratorStudyViewModel *>{
             &single, &pair}) {
        hosted.Select(study);
        auto *view = qobject_cast<RecordStudyViewBase *>(hosted.Host.ViewOf(study));
        ASSERT_NE(view, nullptr);
        RecordsDataGrid &grid = *view->RecordsDataGridElement();
        ASSERT_EQ(view->HeldRecordsDataGrid(), &grid);
        ASSERT_EQ(grid.model()->rowCount(), 3);

        const QPoint onHeader(10, grid.horizontalHeader()->height() / 2);
        QTest::mouseClick(grid.horizontalHeader()->viewport(), Qt::LeftButton, {}, onHeader);
        QTest::mouseDClick(grid.horizontalHeader()->viewport(), Qt::LeftButton, {}, onHeader);
        EXPECT_EQ(fixture.HandOff->Requests.size(), sent);

        DoubleClickRow(grid, 1);
        ASSERT_EQ(fixture.HandOff->Requests.size(), ++sent);
        const auto &params = fixture.HandOff->Requests.back().Mundane()->Params();
        EXPECT_EQ(params.DateTimeUtc(), study->Records()->At(1)->DateTimeUtc());
        EXPECT_EQ(params.LocalDateTime(), study->Records()->At(1)->DateTime());
    }
}

// After Run the records have the focus and show it, whether Run was pressed from the keyboard
// or clicked: the next keystroke must not land in the study's name (the Run button is disabled
// and then hidden, and would pass the focus on there), and the user sees where it went.
TEST(RecordStudyViews, AfterRunTheRecordsHaveTheFocusAndShowIt)
{
    const struct
    {
        const char *Name;
        std::function<void(QPushButton *)> Press;
    } cases[] = {
        {"Space on Run",
         [](QPushButton *run) {
             run->setFocus(Qt::TabFocusReason);
             QTest::keyClick(run, Qt::Key_Space);
         }},
        {"a click on Run",
         [](QPushButton *run) {
             QTest::mouseClick(run->window()->windowHandle(), Qt::LeftButton, {},
                               run->mapTo(run->window(), run->rect().center()));
         }},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.Name);
        ViewFixture fixture;
        auto model = std::make_shared<Qv::TestSupport::ScriptedEphemeridesStudy>();
        model->NextRun.RecordCount = 3;
        EphemeridesStudyViewModel study(model, fixture.Fakes.Bundle());
        Orvane::ViewModels::Tests::TickOnly(*study.Bodies(), {Orvane::ViewModels::Tests::Sun});
        HostedStudies hosted;
        hosted.Studies.Add(&study);
        hosted.Select(&study);
        hosted.Host.show();
        hosted.Host.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&hosted.Host));
        auto *view = qobject_cast<RecordStudyViewBase *>(hosted.Host.ViewOf(&study));
        ASSERT_NE(view, nullptr);
        QPushButton *run = view->findChild<Orvane::Views::Internal::StudyExecutionButtonBar *>(
                                   QStringLiteral("StudyExecutionButtonBar"))
                               ->RunButton();
        ASSERT_TRUE(run->isEnabled());
        auto *frame = view->findChild<Qv::Controls::Core::RoundedClipFrame *>(
            QStringLiteral("RecordsGridClipContentControl"));
        ASSERT_NE(frame, nullptr);

        c.Press(run);
        ASSERT_TRUE(QTest::qWaitFor([&] { return study.IsRunComplete(); }, 10000));
        Qv::TestSupport::ProcessPendingEvents();
        EXPECT_EQ(QApplication::focusWidget(), view->RecordsDataGridElement());
        EXPECT_EQ(frame->ShownBorderColorKey(), QStringLiteral("SystemAccentColor"));
        EXPECT_TRUE(run->isHidden());
        // The next Tab leaves the records for the execution bar.
        QTest::keyClick(view->RecordsDataGridElement(), Qt::Key_Tab);
        EXPECT_TRUE(view->findChild<Orvane::Views::Internal::StudyExecutionButtonBar *>(
                            QStringLiteral("StudyExecutionButtonBar"))
                        ->isAncestorOf(QApplication::focusWidget()));
    }
}

TEST(RecordStudyViews, ARemovedViewLetsGoOfItsStudyAndItsRecords)
{
    ViewFixture fixture;
    EphemeridesStudyViewModel study(NewModel<Qv::RecordGenerators::Studies::EphemeridesStudy>(),
                                    fixture.Fakes.Bundle());
    AddRecords(study);
    HostedStudies hosted;
    hosted.Studies.Add(&study);
    hosted.Select(&study);
    const QPointer<RecordStudyViewBase> view
        = qobject_cast<RecordStudyViewBase *>(hosted.Host.ViewOf(&study));
    ASSERT_TRUE(view);
    EXPECT_EQ(view->DataContext(), &study);
    EXPECT_EQ(view->RecordsDataGridElement()->ItemsSource(), study.Records());

    hosted.Studies.Remove(&study);
    ASSERT_TRUE(view);
    EXPECT_EQ(view->DataContext(), nullptr);
    EXPECT_EQ(view->RecordsDataGridElement()->ItemsSource(), nullptr);
    EXPECT_EQ(view->HeldRecordsDataGrid(), nullptr);
}

} // namespace
