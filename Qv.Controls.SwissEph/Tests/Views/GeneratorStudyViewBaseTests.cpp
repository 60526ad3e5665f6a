#include "ViewTesting.h"

#include <Qv.RecordGenerators/Records/RecordColumnIds.h>
#include <Qv.SwissEphemeris/ReferencePlane.h>
#include <Qv.TestSupport/AsyncTest.h>

#include <QApplication>
#include <QHeaderView>
#include <QMouseEvent>

#include <functional>

#include <gmock/gmock.h>

using namespace ViewTesting;
using namespace Qv::Controls::SwissEph::Views;
using Qv::Platform::DateTime;
using Qv::SwissEphemeris::ReferencePlane;
using Qv::TestSupport::ProcessPendingEvents;
using Qv::TestSupport::RunUntilDone;
using ::testing::ElementsAre;

namespace {

class FakeDragService final : public IRecordDragService
{
public:
    QCoro::Task<void> StartTextDrag(QWidget *, QString text) override
    {
        Texts << text;
        if (Failure)
            std::rethrow_exception(Failure);
        co_return;
    }

    QStringList Texts;
    std::exception_ptr Failure;
};

void Send(QWidget *target, QEvent::Type type, QPointF at, Qt::MouseButtons buttons)
{
    QMouseEvent event(type, at, target->mapToGlobal(at), Qt::LeftButton, buttons, Qt::NoModifier);
    QApplication::sendEvent(target, &event);
}

// A study view with records, shown, whose drags go to a fake.
struct DragHarness
{
    DragHarness()
        : Harness(Fakes)
        , Records(MakeRecords(DateTime(2024, 1, 1), 5, 24, int(Harness.Grid().ColumnCount() - 1)))
    {
        Harness.View->SetDragService(Drags);
        Harness.Grid().SetItemsSource(&Records);
        ProcessPendingEvents();
    }

    QWidget *Viewport() { return Harness.Grid().viewport(); }
    QPointF RowPoint(int row)
    {
        return QPointF(Harness.Grid().visualRect(Harness.Grid().model()->index(row, 0)).center());
    }
    void PressAndMove(int row, QPointF by)
    {
        const QPointF at = RowPoint(row);
        Send(Viewport(), QEvent::MouseButtonPress, at, Qt::LeftButton);
        Send(Viewport(), QEvent::MouseMove, at + by, Qt::LeftButton);
    }
    void Release(int row) { Send(Viewport(), QEvent::MouseButtonRelease, RowPoint(row), {}); }

    ViewFakes Fakes;
    StudyHarness Harness;
    RecordList Records;
    std::shared_ptr<FakeDragService> Drags = std::make_shared<FakeDragService>();
};

int CountLines(const QString &text)
{
    return int(text.count(QStringLiteral("\r\n")));
}

} // namespace

TEST(GeneratorStudyView, GeneratesOneColumnPerChosenMetricWithItsLook)
{
    ViewFakes fakes;
    StudyHarness harness(fakes);
    const QStringList columns = harness.Columns();
    ASSERT_EQ(columns.size(), 11);
    EXPECT_EQ(columns[0], "Date Time|DateTime|shown|available");
    // Sign Position is the one metric selected in a new study.
    EXPECT_THAT(columns.mid(1, 5).join(", ").toStdString(),
                ::testing::HasSubstr("|RecordMetrics[1]|shown|available"));
    int shown = 0;
    for (const QString &column : columns)
        shown += column.contains("|shown|") ? 1 : 0;
    EXPECT_EQ(shown, 3);

    RecordsDataGrid &grid = harness.Grid();
    const auto &definitions = grid.RecordsModel()->Columns();
    for (std::size_t i = 1; i < definitions.size(); ++i) {
        const bool sign
            = definitions[i].Header.contains("Sign") || definitions[i].Header.contains("Phase");
        EXPECT_EQ(definitions[i].MinWidth, sign ? 80 : 95) << definitions[i].Header.toStdString();
        EXPECT_EQ(definitions[i].MaxWidth, sign ? 100 : 125);
        EXPECT_EQ(definitions[i].CellClass, sign ? "regularCell" : "cellAlignRight");
    }
}

TEST(GeneratorStudyView, EquatorialHidesSignColumnsAndEclipticBringsThemBack)
{
    ViewFakes fakes;
    StudyHarness harness(fakes);
    const QStringList ecliptic = harness.Columns();

    harness.Study().SetReferencePlane(ReferencePlane::Equatorial);
    const QStringList equatorial = harness.Columns();
    int unavailable = 0;
    for (const QString &column : equatorial) {
        if (column.endsWith("|unavailable")) {
            ++unavailable;
            EXPECT_TRUE(column.contains("|hidden|")) << column.toStdString();
        }
    }
    EXPECT_EQ(unavailable, 2);

    harness.Study().SetReferencePlane(ReferencePlane::Ecliptic);
    EXPECT_EQ(harness.Columns(), ecliptic);
}

TEST(GeneratorStudyView, AddingABodyKeepsTheUsersOrderAndHiddenColumnsOfAStoredLayout)
{
    ViewFakes fakes;
    StudyHarness harness(fakes);
    RecordsDataGrid &grid = harness.Grid();
    // The user moves the last column in front of the metrics and hides the first metric.
    grid.GridColumns().At(grid.ColumnCount() - 1)->SetDisplayIndex(1);
    grid.GridColumns().At(1)->SetIsVisible(false);
    RunUntilDone(grid.DataGrid_OnColumnReordered());
    const QString moved = harness.Columns()[1].section('|', 0, 0);
    const QString hidden = grid.GridColumns().At(1)->Header().value();

    harness.Fixture.Tick({2});
    const QStringList after = harness.Columns();
    EXPECT_EQ(after.size(), 16);
    EXPECT_EQ(after[0].section('|', 0, 0), "Date Time");
    EXPECT_EQ(after[1].section('|', 0, 0), moved);
    for (const QString &column : after) {
        if (column.startsWith(hidden + "|")) {
            EXPECT_TRUE(column.contains("|hidden|")) << column.toStdString();
        }
    }
    // The stored layout follows.
    EXPECT_EQ(harness.Study().DataGridLayout()->ColumnLayouts()->Count(), 16);
}

// The view builds its columns when it is first shown; the grid's initialisation a turn later
// builds them again only when that would change them.
TEST(GeneratorStudyView, TheGridsInitialisationRebuildsTheColumnsOnlyWhenTheyChangedSince)
{
    RecordList records(MakeRecords(DateTime(2024, 1, 1), 3, 24, 10));
    const struct
    {
        const char *Name;
        std::function<void(RecordsDataGrid &)> Between;
        bool Rebuilt;
    } cases[] = {
        {"untouched", [](RecordsDataGrid &) {}, false},
        {"a metric column hidden",
         [](RecordsDataGrid &grid) {
             for (int i = 1; i < grid.ColumnCount(); ++i)
                 if (grid.GridColumns().At(i)->IsVisible()) {
                     grid.GridColumns().At(i)->SetIsVisible(false);
                     return;
                 }
             FAIL() << "no metric column is shown";
         },
         true},
        {"records arrived", [&records](RecordsDataGrid &grid) { grid.SetItemsSource(&records); },
         true},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.Name);
        ViewFakes fakes;
        StudyTesting::StudyFixture fixture;
        fixture.Tick({0, 1});
        TestStudyView view(fakes.Services());
        view.SetDataContext(fixture.Study.get());
        view.show();
        RecordsDataGrid &grid = *view.Grid;
        ASSERT_GT(grid.ColumnCount(), 2);
        c.Between(grid);
        bool rebuilt = false;
        QObject::connect(grid.RecordsModel(), &QAbstractItemModel::columnsRemoved, &view,
                         [&rebuilt] { rebuilt = true; });

        ProcessPendingEvents();
        ProcessPendingEvents();
        EXPECT_EQ(rebuilt, c.Rebuilt);
        view.Cleanup();
    }
}

TEST(GeneratorStudyView, ALockedStudyLeavesItsColumnsAlone)
{
    ViewFakes fakes;
    StudyHarness harness(fakes);
    const QStringList before = harness.Columns();
    harness.Study().SetIsLocked(true);
    harness.Fixture.Tick({2});
    EXPECT_EQ(harness.Columns(), before);
}

TEST(GeneratorStudyView, ExportsTheVisibleColumnsInDisplayOrder)
{
    ViewFakes fakes;
    StudyHarness harness(fakes);
    RecordsDataGrid &grid = harness.Grid();
    const int last = grid.ColumnCount() - 1;
    grid.GridColumns().At(last)->SetIsVisible(true);
    grid.GridColumns().At(last)->SetDisplayIndex(1);
    const auto columns = harness.View->GetExportColumns(grid);
    QStringList described;
    for (const auto &column : columns)
        described << QStringLiteral("%1@%2").arg(column.ColumnId).arg(column.DisplayIndex);
    ASSERT_GE(described.size(), 3);
    EXPECT_EQ(described[0], "DateTime@0");
    EXPECT_EQ(described[1], QStringLiteral("RecordMetrics[%1]@1").arg(last - 1));
    for (const auto &column : columns)
        EXPECT_TRUE(grid.GridColumns().At(grid.ColumnIndexOf(column.ColumnId))->IsVisible());
}

TEST(GeneratorStudyView, ADragStartsBeyondFourPixelsOncePerPress)
{
    DragHarness drag;
    drag.PressAndMove(1, {4.0, 4.0});
    EXPECT_TRUE(drag.Drags->Texts.isEmpty());
    Send(drag.Viewport(), QEvent::MouseMove, drag.RowPoint(1) + QPointF(0, 4.5), Qt::LeftButton);
    ASSERT_EQ(drag.Drags->Texts.size(), 1);
    // Header and the pressed record.
    EXPECT_EQ(CountLines(drag.Drags->Texts[0]), 2);
    Send(drag.Viewport(), QEvent::MouseMove, drag.RowPoint(1) + QPointF(0, 9), Qt::LeftButton);
    EXPECT_EQ(drag.Drags->Texts.size(), 1);
    drag.Release(1);
}

TEST(GeneratorStudyView, DragsTheSelectionWhenThePressedRecordIsInItOtherwiseThatRecordAlone)
{
    DragHarness drag;
    SelectRows(drag.Harness.Grid(), {0, 2, 3});
    drag.PressAndMove(2, {6, 0});
    ASSERT_EQ(drag.Drags->Texts.size(), 1);
    EXPECT_EQ(CountLines(drag.Drags->Texts[0]), 4);
    drag.Release(2);

    SelectRows(drag.Harness.Grid(), {0, 2, 3});
    drag.PressAndMove(4, {6, 0});
    ASSERT_EQ(drag.Drags->Texts.size(), 2);
    EXPECT_EQ(CountLines(drag.Drags->Texts[1]), 2);
    EXPECT_TRUE(drag.Drags->Texts[1].contains("v4.1"));
}

TEST(GeneratorStudyView, APlatformDropErrorIsShownAndOtherDragErrorsAreOnlyLogged)
{
    DragHarness drag;
    drag.Drags->Failure = std::make_exception_ptr(PlatformDropError("refused"));
    drag.PressAndMove(1, {6, 0});
    ProcessPendingEvents();
    ASSERT_EQ(drag.Fakes.Study.Dialogs->Shown.size(), 1);
    EXPECT_EQ(drag.Fakes.Study.Dialogs->Shown[0].Title, "Error");
    EXPECT_TRUE(drag.Fakes.Study.Dialogs->Shown[0].Message.startsWith(
        "A common cause of this error is holding down the SHIFT key"));
    drag.Release(1);

    drag.Drags->Failure = std::make_exception_ptr(std::runtime_error("gone"));
    drag.PressAndMove(1, {6, 0});
    ProcessPendingEvents();
    EXPECT_EQ(drag.Fakes.Study.Dialogs->Shown.size(), 1);
    EXPECT_TRUE(drag.Fakes.Log->Messages().contains("Drag-and-drop of records failed"))
        << drag.Fakes.Log->Messages().join('\n').toStdString();
}

TEST(GeneratorStudyView, CleanupLetsGoOfTheStudyAndItsRecords)
{
    ViewFakes fakes;
    StudyHarness harness(fakes);
    harness.View->Cleanup();
    EXPECT_EQ(harness.View->DataContext(), nullptr);
    EXPECT_EQ(harness.Grid().ItemsSource(), nullptr);
    // Events of the study no longer reach the view.
    const QStringList before = harness.Columns();
    harness.Fixture.Tick({2});
    EXPECT_EQ(harness.Columns(), before);
}
