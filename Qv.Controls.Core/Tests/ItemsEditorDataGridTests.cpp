/*
 * Drives a real ItemsEditorDataGrid in a shown window and checks its keyboard, mouse, model and
 * scrolling behaviour. One list of Place rows is both the grid's items source and the list that
 * FakeEditor appends to, and the grid is given the editor through a property on the window. Input
 * goes to the grid or its open cell editor, and the outcome is read back from the list, the
 * current cell or the recorded deletions. Focus matters throughout, so the fixture waits for an
 * active window first. The last two tests need no grid and check static helpers against a small
 * widget tree and a table.
 */
#include "KitLook.h"

#include <Qv.Controls.Contracts/IEditorViewModel.h>
#include <Qv.Controls.Core/DataGridScrolling.h>
#include <Qv.Controls.Core/ItemsEditorDataGrid.h>
#include <Qv.Platform/Command.h>
#include <Qv.Platform/ObservableList.h>

#include <QAbstractItemModelTester>
#include <QHeaderView>
#include <QLineEdit>
#include <QScrollBar>
#include <QTest>
#include <QVBoxLayout>

#include <gtest/gtest.h>

using Qv::Controls::Core::ItemsEditorDataGrid;

namespace {

// The grid's columns refer to these properties by name. All four share one notify signal, so a
// listener learns that the row changed but not which value did. Rows get no QObject parent, so
// they must be deleted by hand.
class Place final : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QString Name READ Name WRITE SetName NOTIFY Changed)
    Q_PROPERTY(double Latitude READ Latitude WRITE SetLatitude NOTIFY Changed)
    Q_PROPERTY(double Longitude READ Longitude WRITE SetLongitude NOTIFY Changed)
    Q_PROPERTY(QString Note READ Note WRITE SetNote NOTIFY Changed)

public:
    Place(QString name, double latitude, double longitude)
        : m_Name(std::move(name))
        , m_Latitude(latitude)
        , m_Longitude(longitude)
    { }
    QString Name() const { return m_Name; }
    // The comma operator finishes the assignment before the signal goes out, so a handler reads
    // the new name.
    void SetName(const QString &name) { m_Name = name, emit Changed(); }
    double Latitude() const { return m_Latitude; }
    // Out-of-range values are refused.
    void SetLatitude(double latitude)
    {
        // Both limits are themselves accepted. NaN fails both comparisons and is refused as well.
        if (latitude >= -90 && latitude <= 90)
            m_Latitude = latitude;
        // Emitted after a refusal too, so that a view which shows the typed text reads the row
        // again: with 45.5 held and 95 refused, it gets 45.5 back.
        emit Changed();
    }
    double Longitude() const { return m_Longitude; }
    void SetLongitude(double longitude) { m_Longitude = longitude, emit Changed(); }
    QString Note() const { return m_Note; }
    void SetNote(const QString &note) { m_Note = note, emit Changed(); }

signals:
    void Changed();

private:
    QString m_Name;
    double m_Latitude;
    double m_Longitude;
    QString m_Note;
};

class FakeEditor final :
    public QObject,
    public Qv::Controls::Contracts::ViewModels::IEditorViewModel
{
    Q_OBJECT

public:
    // The list is borrowed, so it must outlive this object.
    explicit FakeEditor(Qv::Platform::ObservableList<Place *> *places)
        : m_Places(places)
    { }

    // Read each time the add command is asked whether it can run. Setting it raises no signal.
    bool CanAdd = true;
    // Gets one entry per run of the delete command, holding the rows that run was given. The rows
    // stay in the list, so a test can delete the same one twice.
    QList<QList<QObject *>> Deleted;

    bool IsDirty() const override { return false; }
    Qv::Platform::ICommand *AddItemCmd() const override { return m_Add; }
    Qv::Platform::AsyncCommand *DeleteItemCmd() const override { return m_Delete; }
    Qv::Platform::AsyncCommand *SaveItemsCmd() const override { return nullptr; }
    Qv::Platform::AsyncCommand *CloseWindowCmd() const override { return nullptr; }
    // Passing the context as receiver ends the connection when that object is destroyed, so the
    // handler cannot run after it.
    QMetaObject::Connection ConnectItemAdded(QObject *context,
                                             std::function<void()> handler) override
    {
        return connect(this, &FakeEditor::ItemAdded, context, std::move(handler));
    }

signals:
    void ItemAdded();

private:
    Qv::Platform::ObservableList<Place *> *m_Places;
    // The row is appended before ItemAdded is emitted, so a handler already finds it at the end of
    // the list. The command is a child of the editor and goes with it.
    Qv::Platform::Command *m_Add = new Qv::Platform::Command(
        [this](const QVariant &) {
            m_Places->Add(new Place(QStringLiteral("New"), 0, 0));
            emit ItemAdded();
        },
        [this](const QVariant &) { return CanAdd; }, this);
    // The parameter is taken by value, so the coroutine holds its own copy instead of a reference
    // to the caller's.
    Qv::Platform::AsyncCommand *m_Delete = new Qv::Platform::AsyncCommand(
        [this](QVariant parameter) -> QCoro::Task<void> {
            // A parameter that cannot be converted to this list type gives an empty list, so the
            // run is still recorded.
            Deleted << parameter.value<QList<QObject *>>();
            co_return;
        },
        {}, this);
};

// Shows three rows with rearranged columns. Members are destroyed in reverse order, so the window
// goes before the editor and the list it refers to.
class GridFixture : public ::testing::Test
{
protected:
    GridFixture()
    {
        UseApplicationLook();
        for (const char *name : {"Athens", "Bergen", "Cairo"})
            places.Add(new Place(QString::fromLatin1(name), 10, 20));
        window.setProperty(ItemsEditorDataGrid::DataContextProperty,
                           QVariant::fromValue<QObject *>(&editor));
        auto *layout = new QVBoxLayout(&window);
        layout->addWidget(grid);
        layout->addWidget(other);
        // Model columns keep these numbers, Name 0 to Note 3, whatever is moved or hidden later.
        grid->SetColumns({{QStringLiteral("Name"), "Name"},
                          {QStringLiteral("Latitude"), "Latitude"},
                          {QStringLiteral("Longitude"), "Longitude"},
                          {QStringLiteral("Note"), "Note"}});
        grid->SetItemsSource(&places);
        // On screen: Longitude, Name, Latitude; Note hidden.
        grid->horizontalHeader()->moveSection(2, 0);
        grid->setColumnHidden(3, true);
        window.resize(480, 300);
        window.show();
        window.activateWindow();
        // EXPECT is used because a fatal ASSERT returns from the function, which a constructor
        // does not allow.
        EXPECT_TRUE(QTest::qWaitForWindowActive(&window));
    }
    ~GridFixture() override
    {
        // The window commits an open editor as it goes, so it goes before the rows.
        window.close();
        // Deleting the grid here takes it out of the window's children, so the window does not
        // delete it again, and the view is gone before its rows are.
        delete grid;
        for (Place *place : places)
            delete place;
    }

    // Puts the cell of a visible column (in display order) into edit mode.
    void EditCell(int row, int visibleColumn)
    {
        // Maps a screen position to a model column: 0 gives 2 (Longitude), 1 gives 0 (Name) and 2
        // gives 1 (Latitude).
        const int column = grid->VisibleColumnsInDisplayOrder()[std::size_t(visibleColumn)];
        grid->setFocus();
        grid->setCurrentIndex(grid->model()->index(row, column));
        grid->edit(grid->currentIndex());
        ASSERT_TRUE(QTest::qWaitFor([&] { return grid->OpenEditor() != nullptr; }, 1000));
    }

    // The reverse of the mapping in EditCell: model column 2 gives 0. The result is -1 if the
    // current column is hidden or there is no current cell.
    int VisibleColumnOfCurrent() const
    {
        const auto columns = grid->VisibleColumnsInDisplayOrder();
        const auto at = std::find(columns.begin(), columns.end(), grid->currentIndex().column());
        return at == columns.end() ? -1 : int(at - columns.begin());
    }

    Qv::Platform::ObservableList<Place *> places;
    FakeEditor editor{&places};
    QWidget window;
    ItemsEditorDataGrid *grid = new ItemsEditorDataGrid;
    QLineEdit *other = new QLineEdit;
};

} // namespace

TEST_F(GridFixture, VisibleColumnsFollowTheScreenOrderAndSkipHiddenOnes)
{
    // Moving the section at position 2 to the front turns 0, 1, 2, 3 into 2, 0, 1, 3, and hiding 3
    // leaves 2, 0, 1.
    EXPECT_EQ(grid->VisibleColumnsInDisplayOrder(), (std::vector<int>{2, 0, 1}));
}

TEST_F(GridFixture, TabWalkTable)
{
    // Row and Column are where editing starts, and the fields from ToRow on are what must hold
    // after the key.
    struct Case
    {
        const char *Name;
        int Row;
        int Column; // visible, in display order
        bool Back;
        bool CanAdd;
        int ToRow;
        int ToColumn;
        int Rows;
        bool Editing;
    };
    // Position (2, 2) is the last visible cell. With adding allowed, Tab there makes a fourth row
    // and edits (3, 0); without it, the edit returns to the start of the same row, (2, 0). Only
    // Shift+Tab on (0, 0) ends editing, since no cell comes before it.
    const std::vector<Case> cases = {
        {"Tab inside a row", 0, 0, false, true, 0, 1, 3, true},
        {"Tab on a row's last cell", 0, 2, false, true, 1, 0, 3, true},
        {"Tab on the last cell adds a row", 2, 2, false, true, 3, 0, 4, true},
        {"Tab on the last cell without add", 2, 2, false, false, 2, 0, 3, true},
        {"Shift+Tab inside a row", 1, 1, true, true, 1, 0, 3, true},
        {"Shift+Tab on a row's first cell", 1, 0, true, true, 0, 2, 3, true},
        {"Shift+Tab on the first cell", 0, 0, true, true, 0, 0, 3, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.Name);
        // Every case counts from three rows, so the row added by the third case has to go before
        // the fourth starts.
        while (places.Count() > 3)
            delete places.Items().back(), places.RemoveAt(places.Count() - 1);
        editor.CanAdd = c.CanAdd;
        EditCell(c.Row, c.Column);
        QTest::keyClick(grid->OpenEditor(), c.Back ? Qt::Key_Backtab : Qt::Key_Tab,
                        c.Back ? Qt::ShiftModifier : Qt::NoModifier);
        // Gives the event loop time for work that the key press may have put off, such as opening
        // the next editor.
        QTest::qWait(20);
        EXPECT_EQ(places.Count(), c.Rows);
        EXPECT_EQ(grid->currentIndex().row(), c.ToRow);
        EXPECT_EQ(grid->SelectedIndex(), c.ToRow);
        EXPECT_EQ(VisibleColumnOfCurrent(), c.ToColumn);
        EXPECT_EQ(grid->IsEditing(), c.Editing);
        if (c.Editing) {
            auto *box = ItemsEditorDataGrid::FindDescendant<QLineEdit>(grid->OpenEditor());
            ASSERT_NE(box, nullptr);
            // The whole text must be selected, so that typing in the newly reached cell replaces
            // its value.
            EXPECT_TRUE(QTest::qWaitFor([&] { return box->selectedText() == box->text(); }));
        }
        // Closes the editor so that the next case starts from a plain grid.
        grid->CommitOpenEdit();
    }
}

TEST_F(GridFixture, DeleteOnARowRunsTheCommandButInACellDeletesText)
{
    EditCell(1, 1);
    auto *box = ItemsEditorDataGrid::FindDescendant<QLineEdit>(grid->OpenEditor());
    ASSERT_NE(box, nullptr);
    // Placing the cursor also drops the selection. Delete then removes one character, "Bergen"
    // becoming "ergen", instead of the whole text.
    box->setCursorPosition(0);
    QTest::keyClick(box, Qt::Key_Delete);
    EXPECT_TRUE(editor.Deleted.isEmpty());
    EXPECT_EQ(box->text(), QStringLiteral("ergen"));
    grid->CommitOpenEdit();

    grid->setFocus();
    grid->SetSelectedIndex(2);
    QTest::keyClick(grid, Qt::Key_Delete);
    ASSERT_EQ(editor.Deleted.size(), 1);
    EXPECT_EQ(editor.Deleted[0], QList<QObject *>{places[2]});
    // The fake command left the row in place, so it is still selected and Backspace can run the
    // command again.
    QTest::keyClick(grid, Qt::Key_Backspace);
    EXPECT_EQ(editor.Deleted.size(), 2);
}

TEST_F(GridFixture, TheFirstClickIntoAnUnfocusedGridOnlySelects)
{
    // The rule depends on who has the focus before the press, so it is first put outside the grid.
    other->setFocus();
    const QModelIndex cell = grid->model()->index(1, 0);
    const QPoint at = grid->visualRect(cell).center();
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, at);
    EXPECT_EQ(grid->SelectedIndex(), 1);
    EXPECT_TRUE(grid->hasFocus());
    // The pointer's edit gestures that follow this press are refused...
    EXPECT_FALSE(grid->edit(cell, QAbstractItemView::SelectedClicked, nullptr));
    // Calling edit() with a trigger tests the decision itself, without relying on double-click
    // timing.
    EXPECT_FALSE(grid->edit(cell, QAbstractItemView::DoubleClicked, nullptr));
    EXPECT_FALSE(grid->IsEditing());

    // ...but once the grid holds the focus, a press lets them edit.
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, at);
    EXPECT_TRUE(grid->edit(cell, QAbstractItemView::DoubleClicked, nullptr));
    EXPECT_TRUE(grid->IsEditing());
}

TEST_F(GridFixture, AnAddedItemIsSelectedAndEdited)
{
    // The command runs from outside the grid, so no key handling of the grid takes part.
    editor.AddItemCmd()->Execute();
    QTest::qWait(20);
    EXPECT_EQ(grid->SelectedIndex(), 3);
    EXPECT_EQ(VisibleColumnOfCurrent(), 0);
    EXPECT_TRUE(grid->IsEditing());
}

TEST_F(GridFixture, EditsWriteTheRowAndARefusedValueShowsWhatItKept)
{
    QAbstractItemModel *model = grid->model();
    EXPECT_TRUE(model->setData(model->index(0, 1), QStringLiteral("45.5")));
    EXPECT_EQ(places[0]->Latitude(), 45.5);
    model->setData(model->index(0, 1), QStringLiteral("95"));
    EXPECT_EQ(places[0]->Latitude(), 45.5);
    EXPECT_EQ(model->index(0, 1).data().toString(), QStringLiteral("45.5"));
    // A failed number conversion would give 0, which SetLatitude accepts, so this checks that such
    // text never reaches the row.
    model->setData(model->index(0, 1), QStringLiteral("north"));
    EXPECT_EQ(places[0]->Latitude(), 45.5);
}

TEST_F(GridFixture, TheModelPassesTheModelTesterThroughListAndItemChanges)
{
    // Checks the model's signals and indexes as changes happen. In Fatal mode the first
    // inconsistency ends the program, which is why the steps below have no expectations.
    QAbstractItemModelTester tester(grid->model(),
                                    QAbstractItemModelTester::FailureReportingMode::Fatal);
    auto *added = new Place(QStringLiteral("Delhi"), 1, 2);
    places.Add(added);
    // Puts Delhi first, so places[1] is now Athens and RemoveAt(0) takes Delhi out again.
    places.Move(3, 0);
    places[1]->SetName(QStringLiteral("Athina"));
    places.RemoveAt(0);
    delete added;
    const std::vector<Place *> kept = places.Items();
    // Bergen leaves the list here without being deleted. The second reset brings it back, so the
    // fixture still frees it.
    places.ResetTo({kept[2], kept[0]});
    places.ResetTo(kept);
}

TEST_F(GridFixture, StarWidthsFillTheViewportAndKeepTheirMinimums)
{
    grid->setColumnHidden(3, false);
    // Each pair is a weight and a minimum width. With a 480 pixel viewport, the last column's
    // share would be 96, so its minimum of 200 applies and the remaining 280 splits into 140, 70
    // and 70.
    grid->SetStarWidths({{2, 60}, {1, 40}, {1, 40}, {1, 200}});
    for (const int width : {480, 700}) {
        SCOPED_TRACE(width);
        window.resize(width, 300);
        QCoreApplication::processEvents();
        int total = 0;
        for (int column = 0; column < 4; ++column)
            total += grid->columnWidth(column);
        EXPECT_EQ(total, grid->viewport()->width());
        EXPECT_GE(grid->columnWidth(3), 200);
        // Whole-pixel rounding can shift the 2 to 1 ratio slightly.
        EXPECT_NEAR(grid->columnWidth(0), 2 * grid->columnWidth(1), 2);
    }
}

TEST_F(GridFixture, CenterOnItemBringsTheRowToTheMiddle)
{
    using Qv::Controls::Core::DataGridScrolling;
    std::vector<Place *> many;
    for (int i = 0; i < 60; ++i)
        many.push_back(new Place(QStringLiteral("P%1").arg(i), 0, 0));
    // The new rows follow the first three, so places[20] is P17, far enough from both ends to be
    // centred.
    places.InsertRange(places.Count(), many);
    QCoreApplication::processEvents();
    const auto rowTop = [&](int row) {
        return grid->visualRect(grid->model()->index(row, 0)).top();
    };
    const int viewport = grid->viewport()->height();

    DataGridScrolling::CenterOnItem(grid, QVariant::fromValue<QObject *>(places[20]));
    // Scrolling may stop at row boundaries, so being off by up to one row height is accepted.
    EXPECT_NEAR(rowTop(20) + grid->rowHeight(20) / 2, viewport / 2, grid->rowHeight(20));

    // An item that is not in the grid moves nothing.
    const int before = grid->verticalScrollBar()->value();
    Place stranger(QStringLiteral("Elsewhere"), 0, 0);
    DataGridScrolling::CenterOnItem(grid, QVariant::fromValue<QObject *>(&stranger));
    EXPECT_EQ(grid->verticalScrollBar()->value(), before);
    EXPECT_ANY_THROW(DataGridScrolling::CenterOnItem(nullptr, {}));
}

TEST(FindDescendant, PreOrderTable)
{
    QWidget root;
    auto *first = new QWidget(&root);
    // Lies three levels below the root, yet comes before the root's direct child in a pre-order
    // walk, because the first branch is searched to the bottom.
    auto *deep = new QLineEdit(new QWidget(first));
    auto *later = new QLineEdit(&root);
    auto *empty = new QWidget(&root);
    EXPECT_EQ(ItemsEditorDataGrid::FindDescendant<QLineEdit>(&root), deep);
    // The starting widget counts as a match for itself.
    EXPECT_EQ(ItemsEditorDataGrid::FindDescendant<QLineEdit>(later), later);
    EXPECT_EQ(ItemsEditorDataGrid::FindDescendant<QLineEdit>(empty), nullptr);
    EXPECT_EQ(ItemsEditorDataGrid::FindDescendant<QLineEdit>(nullptr), nullptr);
    // QObject::findChild looks at a whole level first and would give the later one.
    EXPECT_EQ(root.findChild<QLineEdit *>(), later);
}

TEST(CenteringAnchorOffset, Table)
{
    using Qv::Controls::Core::DataGridScrolling;
    struct Case
    {
        double Target;
        double Viewport;
        std::vector<double> Outward;
        int Expected;
    };
    // The expected number is how many outward heights add up closest to half the free space, the
    // lower count winning a tie. For 24 in 240 that half is 108: four rows give 96 and five give
    // 120, equally far, so 4. A single 200 is nearer to 108 than 0 is, so 1. For 24 in 48 the half
    // is 12, and 0 ties with 24, so 0.
    for (const Case &c :
         {Case{24, 240, {24, 24, 24, 24, 24, 24}, 4}, Case{24, 240, {24, 24}, 2},
          Case{24, 240, {}, 0}, Case{24, 48, {24, 24}, 0}, Case{24, 240, {200, 24}, 1}}) {
        EXPECT_EQ(DataGridScrolling::CenteringAnchorOffset(c.Target, c.Viewport, &c.Outward),
                  c.Expected);
    }
    // A null list is an error, unlike an empty one, which gives 0.
    EXPECT_ANY_THROW(DataGridScrolling::CenteringAnchorOffset(24, 240, nullptr));
}

#include "ItemsEditorDataGridTests.moc"
