#include "ViewTesting.h"

#include <Qv.Controls.Core/Styles/ItemViewStyles.h>
#include <Qv.Controls.SwissEph/Views/RecordsHeaderView.h>
#include <Qv.Controls.SwissEph/Views/RecordsTableModel.h>
#include <Qv.Platform/Messenger.h>
#include <Qv.RecordGenerators/Records/RecordColumnIds.h>
#include <Qv.TestSupport/AsyncTest.h>

#include <QAbstractItemModelTester>
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>

#include <gmock/gmock.h>

using namespace ViewTesting;
using namespace Qv::Controls::SwissEph::Views;
using Qv::Controls::Core::Styles::ItemViewStyles;
using Qv::Platform::DateTime;
using Qv::RecordGenerators::Records::RecordColumnIds;
using Qv::TestSupport::RunUntilDone;

namespace {

QString RowTime(const RecordsDataGrid &grid)
{
    const auto record = grid.SelectedItem();
    return record ? QStringLiteral("%1:%2")
                        .arg(record->DateTime().Hour(), 2, 10, QLatin1Char('0'))
                        .arg(record->DateTime().Minute(), 2, 10, QLatin1Char('0'))
                  : QStringLiteral("none");
}

// The rows selected, in selection order.
std::vector<int> Selected(const RecordsDataGrid &grid)
{
    return grid.SelectedRows();
}

QPoint RowPoint(const RecordsDataGrid &grid, int row)
{
    return grid.visualRect(grid.model()->index(row, 1)).center();
}

// A right click as the platform delivers it: the press, then the menu request to the rows area.
void RightClick(RecordsDataGrid &grid, int row)
{
    const QPoint at = RowPoint(grid, row);
    QTest::mousePress(grid.viewport(), Qt::RightButton, {}, at);
    QContextMenuEvent request(QContextMenuEvent::Mouse, at, grid.viewport()->mapToGlobal(at));
    QCoreApplication::sendEvent(grid.viewport(), &request);
    QTest::mouseRelease(grid.viewport(), Qt::RightButton, {}, at);
}

// Clicks the copy menu's item, which must be open.
void ClickMenuItem(RecordsDataGrid &grid, const char *name)
{
    QMenu *menu = grid.RecordsCopyContextMenu();
    ASSERT_TRUE(menu->isVisible());
    auto *item = menu->findChild<QAction *>(QString::fromLatin1(name));
    ASSERT_NE(item, nullptr);
    QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(item).center());
    ASSERT_FALSE(menu->isVisible());
}

// A grid of 12 records, shown in a window of its own.
struct ShownGrid
{
    ShownGrid()
        : Records(MakeRecords(DateTime(2024, 1, 1), 12, 24, 1))
        , Grid(MakeGrid(Fakes, Records, 1))
    {
        Grid->show();
        Grid->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(Grid.get()));
    }
    ~ShownGrid() { Grid->RecordsCopyContextMenu()->hide(); }

    // The tab-delimited text of the records at the rows.
    QString TextOf(const std::vector<int> &rows) const
    {
        Qv::RecordGenerators::Records::RecordList chosen;
        for (int row : rows)
            chosen.push_back(Records.At(row));
        return RecordsDataGrid::GetTabDelimitedRecords(*Grid, chosen);
    }

    ViewFakes Fakes;
    RecordList Records;
    std::unique_ptr<RecordsDataGrid> Grid;
};

} // namespace

// The copy menu opens on the record under the pointer: it selects that record unless it is
// already in the selection, which it keeps. Its items then copy that record and that selection.
TEST(RecordsDataGrid, TheCopyMenuActsOnTheRecordUnderThePointer)
{
    const struct
    {
        const char *Name;
        std::vector<int> SelectedBefore;
        int Clicked;
        std::vector<int> SelectedAfter;
    } cases[] = {
        {"the first row", {}, 0, {0}},
        {"the second row", {}, 1, {1}},
        {"a later row", {7}, 5, {5}},
        {"a row outside a selection", {1, 2}, 6, {6}},
        {"a row inside a selection", {2, 3, 4}, 3, {2, 3, 4}},
        {"the last row of a selection", {4, 2}, 2, {4, 2}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.Name);
        ShownGrid shown;
        RecordsDataGrid &grid = *shown.Grid;
        QVariant dated;
        Qv::Platform::Command copyDate([&](const QVariant &p) { dated = p; });
        grid.SetCopyEventDateCmd(&copyDate);
        for (int row : c.SelectedBefore)
            QTest::mouseClick(grid.viewport(), Qt::LeftButton, Qt::ControlModifier,
                              RowPoint(grid, row));
        ASSERT_EQ(Selected(grid), c.SelectedBefore);

        RightClick(grid, c.Clicked);
        EXPECT_EQ(Selected(grid), c.SelectedAfter);
        ClickMenuItem(grid, "CopyDateMenuItem");
        EXPECT_EQ(dated.value<Qv::RecordGenerators::Records::RecordPtr>(),
                  shown.Records.At(c.Clicked));

        RightClick(grid, c.Clicked);
        ClickMenuItem(grid, "CopyAsTabDelimitedMenuItem");
        ASSERT_TRUE(QTest::qWaitFor([&] { return !shown.Fakes.Study.Clipboard->Texts.empty(); }));
        EXPECT_EQ(shown.Fakes.Study.Clipboard->Texts.back(), shown.TextOf(c.SelectedAfter));
        EXPECT_EQ(Selected(grid), c.SelectedAfter);
    }
}

// The menu key opens the menu on the current record; a click below the last record opens none.
TEST(RecordsDataGrid, TheKeyboardsMenuOpensOnTheCurrentRecordAndEmptySpaceHasNone)
{
    ShownGrid shown;
    RecordsDataGrid &grid = *shown.Grid;
    QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, RowPoint(grid, 0));
    QTest::keyClick(&grid, Qt::Key_Down);
    ASSERT_EQ(Selected(grid), std::vector<int>{1});
    QContextMenuEvent request(QContextMenuEvent::Keyboard, grid.rect().center(),
                              grid.mapToGlobal(grid.rect().center()));
    QCoreApplication::sendEvent(&grid, &request);
    ClickMenuItem(grid, "CopyAsTabDelimitedMenuItem");
    ASSERT_TRUE(QTest::qWaitFor([&] { return !shown.Fakes.Study.Clipboard->Texts.empty(); }));
    EXPECT_EQ(shown.Fakes.Study.Clipboard->Texts.back(), shown.TextOf({1}));

    const QPoint below(20, grid.viewport()->height() - 5);
    ASSERT_FALSE(grid.indexAt(below).isValid());
    QContextMenuEvent empty(QContextMenuEvent::Mouse, below, grid.viewport()->mapToGlobal(below));
    QCoreApplication::sendEvent(grid.viewport(), &empty);
    EXPECT_FALSE(grid.RecordsCopyContextMenu()->isVisible());
}

// Ctrl+C copies the selected records as the tab-delimited copy does, never one cell's text;
// without a selection it copies nothing.
TEST(RecordsDataGrid, CtrlCCopiesTheSelectedRecords)
{
    ShownGrid shown;
    RecordsDataGrid &grid = *shown.Grid;
    QGuiApplication::clipboard()->setText(QStringLiteral("before"));
    grid.setFocus(Qt::OtherFocusReason);
    grid.setCurrentIndex(grid.model()->index(2, 0));
    grid.selectionModel()->clearSelection();
    QTest::keyClick(&grid, Qt::Key_C, Qt::ControlModifier);
    Qv::TestSupport::ProcessPendingEvents();
    EXPECT_TRUE(shown.Fakes.Study.Clipboard->Texts.empty());
    EXPECT_EQ(QGuiApplication::clipboard()->text(), "before");

    QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, RowPoint(grid, 4));
    QTest::mouseClick(grid.viewport(), Qt::LeftButton, Qt::ShiftModifier, RowPoint(grid, 6));
    QTest::mouseClick(grid.viewport(), Qt::LeftButton, Qt::ControlModifier, RowPoint(grid, 1));
    QTest::keyClick(&grid, Qt::Key_C, Qt::ControlModifier);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !shown.Fakes.Study.Clipboard->Texts.empty(); }));
    EXPECT_EQ(shown.Fakes.Study.Clipboard->Texts.back(), shown.TextOf({4, 5, 6, 1}));
    EXPECT_EQ(QGuiApplication::clipboard()->text(), "before");
}

// The grid is one Tab stop: Tab and Shift+Tab leave it at once, the arrows move among the records.
TEST(RecordsDataGrid, TabLeavesTheGridAndTheArrowsMoveWithinIt)
{
    ViewFakes fakes;
    RecordList records(MakeRecords(DateTime(2024, 1, 1), 5, 24, 2));
    QWidget page;
    auto *layout = new QVBoxLayout(&page);
    auto *before = new QPushButton(QStringLiteral("Before"));
    layout->addWidget(before);
    auto grid = MakeGrid(fakes, records, 2);
    layout->addWidget(grid.get());
    auto *after = new QPushButton(QStringLiteral("After"));
    layout->addWidget(after);
    page.resize(600, 400);
    page.show();
    page.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&page));

    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, RowPoint(*grid, 0));
    QTest::keyClick(grid.get(), Qt::Key_Down);
    EXPECT_EQ(Selected(*grid), std::vector<int>{1});
    QTest::keyClick(grid.get(), Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), after);
    QTest::keyClick(after, Qt::Key_Backtab, Qt::ShiftModifier);
    ASSERT_EQ(QApplication::focusWidget(), grid.get());
    QTest::keyClick(grid.get(), Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_EQ(QApplication::focusWidget(), before);
    EXPECT_EQ(Selected(*grid), std::vector<int>{1});
}

TEST(RecordsDataGrid, FindsTheRecordNearestNoonOfTheSearchDay)
{
    const struct
    {
        std::vector<int> Hours;
        const char *Expected;
    } cases[] = {
        {{0, 6, 12, 18, 24, 30}, "12:00"},
        // Equally near: the earlier one in the list.
        {{6, 18}, "06:00"},
        {{18, 6}, "18:00"},
        {{30}, "06:00"},
    };
    ViewFakes fakes;
    for (const auto &c : cases) {
        RecordList records;
        for (int hours : c.Hours)
            records.Add(MakeRecord(DateTime(2024, 3, 5).AddTicks(hours * DateTime::TicksPerHour),
                                   {QStringLiteral("x")}));
        auto grid = MakeGrid(fakes, records, 1);
        grid->SetSearchDateTime(DateTime(2024, 3, 5));
        ASSERT_TRUE(grid->FindNearestEventCmd()->CanExecute());
        grid->FindNearestEventCmd()->Execute();
        EXPECT_EQ(RowTime(*grid), c.Expected);
    }
}

TEST(RecordsDataGrid, FindIsUnavailableWithoutRecordsOrDate)
{
    ViewFakes fakes;
    RecordList empty;
    auto grid = MakeGrid(fakes, empty, 1);
    EXPECT_EQ(grid->FindNearestEventCmd(), grid->FindNearestRecordCmd());
    EXPECT_FALSE(grid->FindNearestEventCmd()->CanExecute());

    QSignalSpy changed(grid->FindNearestEventCmd(), &Qv::Platform::ICommand::CanExecuteChanged);
    empty.Add(MakeRecord(DateTime(2024, 3, 5), {QStringLiteral("x")}));
    EXPECT_GE(changed.count(), 1);
    EXPECT_TRUE(grid->FindNearestEventCmd()->CanExecute());

    grid->SetSearchDateTime(std::nullopt);
    EXPECT_FALSE(grid->FindNearestEventCmd()->CanExecute());
    grid->FindNearestEventCmd()->Execute();
    EXPECT_EQ(RowTime(*grid), "none");

    grid->SetSearchDateTime(DateTime(2024, 3, 5));
    grid->SetItemsSource(nullptr);
    EXPECT_FALSE(grid->FindNearestEventCmd()->CanExecute());
}

TEST(RecordsDataGrid, CopiesTheSelectionInSelectionOrderOverTheVisibleColumnsInDisplayOrder)
{
    ViewFakes fakes;
    RecordList records(MakeRecords(DateTime(2024, 1, 1), 4, 24, 3));
    auto grid = MakeGrid(fakes, records, 3);
    // Value 2 before value 0, value 1 hidden.
    grid->GridColumns().At(3)->SetDisplayIndex(1);
    grid->GridColumns().At(2)->SetIsVisible(false);
    SelectRows(*grid, {3, 1});

    ASSERT_TRUE(grid->CopyRecordsAsTabDelimitedCmd()->CanExecute());
    RunUntilDone(grid->CopyRecordsAsTabDelimited());
    RunUntilDone(grid->CopyRecordsAsMarkdown());

    // The grid shows the long date-time pattern; copies keep the culture's own.
    EXPECT_EQ(grid->model()->index(3, 0).data().toString(), "04 Jan 2024 00:00:00");
    ASSERT_EQ(fakes.Study.Clipboard->Texts.size(), 2);
    EXPECT_EQ(fakes.Study.Clipboard->Texts[0], "Date Time\tValue 2\tValue 0\r\n"
                                               "4 Jan 2024 00:00:00\tv3.2\tv3.0\r\n"
                                               "2 Jan 2024 00:00:00\tv1.2\tv1.0\r\n");
    EXPECT_EQ(fakes.Study.Clipboard->Texts[1], "| Date Time    | Value 2 | Value 0 |\r\n"
                                               "| ------ | --- | --- |\r\n"
                                               "| 4 Jan 2024 00:00:00 | v3.2 | v3.0 |\r\n"
                                               "| 2 Jan 2024 00:00:00 | v1.2 | v1.0 |\r\n");
    EXPECT_EQ(fakes.Study.Activity->Log.count(QStringLiteral("transient: Records Copied")), 2)
        << fakes.Study.Activity->Log.join('\n').toStdString();
}

TEST(RecordsDataGrid, TheDateTimeColumnShowsTheLongPatternOfTheCulturesFamily)
{
    // English month names in every culture: the text the CSV export writes.
    const struct
    {
        QLocale Locale;
        const char *Midnight;
        const char *Evening;
    } cases[] = {
        {QLocale(QLocale::English, QLocale::UnitedStates), "Jan 01, 2000 00:00:00",
         "Dec 31, 2000 23:59:58"},
        {QLocale(QLocale::German, QLocale::Germany), "01 Jan 2000 00:00:00",
         "31 Dec 2000 23:59:58"},
        {QLocale(QLocale::French, QLocale::France), "01 Jan 2000 00:00:00", "31 Dec 2000 23:59:58"},
        {QLocale(QLocale::Japanese, QLocale::Japan), "2000 Jan 01 00:00:00",
         "2000 Dec 31 23:59:58"},
        {QLocale(QLocale::Swedish, QLocale::Sweden), "2000 Jan 01 00:00:00",
         "2000 Dec 31 23:59:58"},
        {QLocale::c(), "01 Jan 2000 00:00:00", "31 Dec 2000 23:59:58"},
    };
    RecordList records;
    records.Add(MakeRecord(DateTime(2000, 1, 1), {QStringLiteral("x")}));
    records.Add(MakeRecord(DateTime(2000, 12, 31, 23, 59, 58), {QStringLiteral("y")}));
    for (const auto &c : cases) {
        SCOPED_TRACE(c.Locale.name().toStdString());
        RecordsTableModel model(nullptr, Qv::Platform::Culture::FromLocale(c.Locale));
        model.SetSource(&records);
        model.AppendColumn(DateTimeColumn());
        EXPECT_EQ(model.index(0, 0).data().toString(), c.Midnight);
        EXPECT_EQ(model.index(1, 0).data().toString(), c.Evening);
    }
}

TEST(RecordsDataGrid, CopyIsUnavailableWithoutSelectionAndAFailedCopyIsReported)
{
    ViewFakes fakes;
    RecordList records(MakeRecords(DateTime(2024, 1, 1), 2, 24, 1));
    auto grid = MakeGrid(fakes, records, 1);
    EXPECT_FALSE(grid->CopyRecordsAsMarkdownCmd()->CanExecute());
    EXPECT_FALSE(grid->CopyRecordsAsTabDelimitedCmd()->CanExecute());

    SelectRows(*grid, {0});
    fakes.Study.Clipboard->Failure
        = std::make_exception_ptr(std::runtime_error("The clipboard is busy."));
    RunUntilDone(grid->CopyRecordsAsTabDelimited());
    ASSERT_EQ(fakes.Study.Dialogs->Shown.size(), 1);
    EXPECT_EQ(fakes.Study.Dialogs->Shown[0].Title, "Error");
    EXPECT_EQ(fakes.Study.Dialogs->Shown[0].Message,
              "Failed to copy to clipboard: The clipboard is busy.");
    EXPECT_FALSE(fakes.Study.Activity->Log.contains(QStringLiteral("transient: Records Copied")));
}

TEST(RecordsDataGrid, SendsARangeOnlyForSeveralSelectedRecords)
{
    ViewFakes fakes;
    RecordList records(MakeRecords(DateTime(2024, 1, 1), 5, 24, 1));
    auto grid = MakeGrid(fakes, records, 1);
    QObject recipient;
    std::vector<EventRangeSelection> ranges;
    Qv::Platform::Messenger::Default().Register<EventRangeSelectedMessage>(
        &recipient, [&](const EventRangeSelectedMessage &m) { ranges.push_back(m.Range); });

    SelectRows(*grid, {2});
    EXPECT_TRUE(ranges.empty());
    SelectRows(*grid, {4});
    ASSERT_EQ(ranges.size(), 1);
    EXPECT_EQ(ranges[0].First, DateTime(2024, 1, 3));
    EXPECT_EQ(ranges[0].Last, DateTime(2024, 1, 5));
}

TEST(RecordsDataGrid, BatchesAppendedToTheRecordsArriveAsInsertedRows)
{
    ViewFakes fakes;
    RecordList records;
    auto grid = MakeGrid(fakes, records, 2);
    QAbstractItemModelTester tester(grid->model(),
                                    QAbstractItemModelTester::FailureReportingMode::Fatal);
    QSignalSpy resets(grid->model(), &QAbstractItemModel::modelReset);
    QSignalSpy inserts(grid->model(), &QAbstractItemModel::rowsInserted);

    const auto all = MakeRecords(DateTime(2024, 1, 1), 300, 24, 2);
    records.AddRange({all.begin(), all.begin() + 100});
    SelectRows(*grid, {10});
    records.AddRange({all.begin() + 100, all.end()});

    EXPECT_EQ(resets.count(), 0);
    EXPECT_EQ(inserts.count(), 2);
    EXPECT_EQ(grid->model()->rowCount(), 300);
    EXPECT_EQ(grid->SelectedItem(), all[10]);
    EXPECT_EQ(grid->model()->index(299, 2).data().toString(), "v299.1");

    // Anything else is a reset.
    records.ResetTo({all.begin() + 1, all.begin() + 3});
    EXPECT_EQ(resets.count(), 1);
    EXPECT_EQ(grid->model()->rowCount(), 2);
}

TEST(RecordsDataGrid, AReorderPutsDateTimeBackInFrontAndSavesTheLayout)
{
    ViewTesting::ViewFakes fakes;
    StudyHarness harness(fakes);
    RecordsDataGrid &grid = harness.Grid();
    const int metric = grid.ColumnCount() - 1;

    grid.GridColumns().At(metric)->SetDisplayIndex(0);
    RunUntilDone(grid.DataGrid_OnColumnReordered());

    EXPECT_EQ(grid.GridColumns().At(0)->DisplayIndex(), 0);
    EXPECT_EQ(grid.GridColumns().At(metric)->DisplayIndex(), 1);
    const auto &layouts = *harness.Study().DataGridLayout()->ColumnLayouts();
    ASSERT_EQ(layouts.Count(), grid.ColumnCount());
    EXPECT_EQ(layouts.At(metric)->DisplayIndex(), 1);
}

TEST(RecordsDataGrid, TheChooserSavesOnlyWhenItClosesWithAChange)
{
    ViewTesting::ViewFakes fakes;
    StudyHarness harness(fakes);
    RecordsDataGrid &grid = harness.Grid();
    const auto &layouts = *harness.Study().DataGridLayout()->ColumnLayouts();
    const auto cycle = [&](const std::function<void(QList<QAction *>)> &change) {
        grid.PopulateColumnMenu();
        grid.ColumnSelectionContextMenu_OnOpened();
        change(grid.ColumnSelectionContextMenu()->actions());
        RunUntilDone(grid.ColumnSelectionContextMenu_OnClosed());
    };
    // A metric column that shows.
    int last = grid.ColumnCount() - 1;
    while (!grid.GridColumns().At(last)->IsVisible())
        --last;
    ASSERT_GT(last, 0);

    cycle([](const QList<QAction *> &) {});
    EXPECT_EQ(layouts.Count(), 0);
    cycle([&](const QList<QAction *> &actions) {
        actions[last]->trigger();
        actions[last]->trigger();
    });
    EXPECT_EQ(layouts.Count(), 0);

    cycle([&](const QList<QAction *> &actions) {
        ASSERT_EQ(actions.size(), grid.ColumnCount());
        EXPECT_EQ(actions[0]->text(), "Date Time");
        EXPECT_TRUE(actions[0]->isChecked());
        EXPECT_EQ(actions[last]->objectName(), "ColumnSelectionCheckBox");
        actions[last]->trigger();
    });
    EXPECT_FALSE(grid.GridColumns().At(last)->IsVisible());
    ASSERT_EQ(layouts.Count(), grid.ColumnCount());
    EXPECT_FALSE(layouts.At(last)->IsVisible());
}

TEST(RecordsDataGrid, NamedElementsAndTheCopyMenu)
{
    ViewFakes fakes;
    RecordList records(MakeRecords(DateTime(2024, 1, 1), 3, 24, 1));
    auto grid = MakeGrid(fakes, records, 1);
    EXPECT_EQ(grid->objectName(), "RecordsDataGridControl");
    EXPECT_EQ(grid->ColumnSelectionContextMenu()->property("automationId").toString(),
              "ColumnVisibilityContextMenu");
    QMenu *menu = grid->RecordsCopyContextMenu();
    EXPECT_EQ(menu->property("automationId").toString(), "RecordsCopyContextMenu");
    QStringList items;
    for (QAction *action : menu->actions())
        items << action->objectName() + "=" + action->text();
    EXPECT_EQ(items.join(", "), "CopyDateMenuItem=Date, CopyDateTimeMenuItem=Date and Time, "
                                "CopyAsMarkdownMenuItem=As Markdown, "
                                "CopyAsTabDelimitedMenuItem=As Tab-Delimited");

    // The date items run the study's commands with the selected record.
    QVariant seen;
    Qv::Platform::Command copyDate([&](const QVariant &p) { seen = p; });
    grid->SetCopyEventDateCmd(&copyDate);
    SelectRows(*grid, {1});
    menu->actions()[0]->trigger();
    EXPECT_EQ(seen.value<Qv::RecordGenerators::Records::RecordPtr>(), records.At(1));
}

TEST(RecordsDataGrid, ColumnsKeepTheirWidthLimits)
{
    ViewFakes fakes;
    RecordList records(MakeRecords(DateTime(2024, 1, 1), 3, 24, 1));
    auto grid = MakeGrid(fakes, records, 1);
    QHeaderView *header = grid->horizontalHeader();
    header->resizeSection(1, 400);
    EXPECT_EQ(header->sectionSize(1), 125);
    header->resizeSection(1, 10);
    EXPECT_EQ(header->sectionSize(1), 95);
    EXPECT_GE(header->sectionSize(0), 150);
    EXPECT_LE(header->sectionSize(0), 180);
}

TEST(RecordsDataGrid, ColumnsWidenToTheWidestTextOfRecordsThatArriveAfterThem)
{
    // The wide values lie past the first rows, and the records arrive after the columns.
    ViewFakes fakes;
    RecordList records;
    auto grid = MakeGrid(fakes, records, 1);
    auto all = MakeRecords(DateTime(2024, 1, 1), 400, 24, 1);
    for (std::size_t i = 0; i < all.size(); ++i)
        all[i] = i >= 180 && i < 220
                     ? MakeRecord(DateTime(2024, 9, 28, 23, 58, 58), {QStringLiteral("111.1")})
                     : MakeRecord(all[i]->DateTime(), {QStringLiteral("1")});
    records.AddRange(all);

    QFont cellFont = grid->font();
    cellFont.setPixelSize(ItemViewStyles::CellFontSize);
    const QFontMetrics metrics(cellFont);
    const int margins = 2 * ItemViewStyles::CellTextMargin;
    QHeaderView *header = grid->horizontalHeader();
    const QString date = grid->model()->index(200, 0).data().toString();
    EXPECT_GT(header->sectionSize(0), metrics.horizontalAdvance(date) + margins);
    EXPECT_LE(header->sectionSize(0), 180);
    // Any other digits in the same place still fit.
    EXPECT_GT(header->sectionSize(1), metrics.horizontalAdvance(QStringLiteral("888.8")) + margins);
}

TEST(RecordsDataGrid, ColumnsGrowToTheTextsOfLaterBatchesWithinTheirMaximum)
{
    // A run delivers its records in batches; a value that first appears late must still fit.
    ViewFakes fakes;
    RecordList records;
    auto grid = MakeGrid(fakes, records, 2);
    int day = 0;
    const auto deliver = [&](const QString &first, const QString &second) {
        std::vector<Qv::RecordGenerators::Records::RecordPtr> batch;
        for (int i = 0; i < 100; ++i, ++day)
            batch.push_back(MakeRecord(
                DateTime(2024, 1, 1).AddTicks(day * 24 * DateTime::TicksPerHour), {first, second}));
        records.AddRange(std::move(batch));
    };
    QFont cellFont = grid->font();
    cellFont.setPixelSize(ItemViewStyles::CellFontSize);
    const QFontMetrics metrics(cellFont);
    const int margins = 2 * ItemViewStyles::CellTextMargin;
    const QString late = QStringLiteral("-123456.789012");
    QHeaderView *header = grid->horizontalHeader();

    deliver(QStringLiteral("1.5"), QStringLiteral("1"));
    const int firstWidth = header->sectionSize(1);
    ASSERT_LT(firstWidth, metrics.horizontalAdvance(late) + margins);
    deliver(late, QString(40, QLatin1Char('W')));
    EXPECT_GT(header->sectionSize(1), firstWidth);
    EXPECT_GE(header->sectionSize(1), std::min(125, metrics.horizontalAdvance(late) + margins));
    EXPECT_EQ(header->sectionSize(2), 125) << "no wider than its maximum";

    // A later batch of narrower texts takes nothing back.
    const int grown = header->sectionSize(1);
    deliver(QStringLiteral("1"), QStringLiteral("1"));
    EXPECT_EQ(header->sectionSize(1), grown);
    EXPECT_EQ(header->sectionSize(2), 125);
}
