/*
 * Drives a real locations editor window with key presses, clicks and direct calls, then checks the
 * grid, the model, the questions asked and the file on disk. The Editor fixture seeds a data
 * service in a temporary folder and builds the view on it, so a change travels from cell to row to
 * file. Questions get scripted answers, which have to be queued before the action that asks.
 * Saving, asking and deleting finish through the event loop, so the tests call Settle before they
 * look at such a result. The last test checks that a window refuses an unsuitable editor.
 */
#include <Qv.AppServices.SwissEph/ReferenceData/LocationsDataService.h>
#include <Qv.AppServices.SwissEph/ReferenceData/LocationsExchangeService.h>
#include <Qv.DialogServices/OperationFailureReporter.h>
#include <Qv.DialogServices/TestSupport/ScriptedMessageDialogService.h>
#include <Qv.DialogServices/Widgets/ThemedIcon.h>
#include <Qv.Dialogs.SwissEph/LocationsEditorView.h>
#include <Qv.Dialogs.SwissEph/ViewModels/LocationsEditorViewModel.h>
#include <Qv.Infrastructure/AppDataService.h>
#include <Qv.Platform/Exceptions.h>
#include <Qv.TestSupport/AsyncTest.h>
#include <Qv.TestSupport/FixedTimeZoneLookup.h>

#include <QAction>
#include <QFile>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <Qv.Controls.Core/ItemsEditorDataGrid.h>

#include <gmock/gmock.h>

using namespace Qv::Dialogs::SwissEph;
using namespace Qv::TestSupport;
using Qv::AppServices::SwissEph::ReferenceData::LocationsDataService;
using Qv::AppServices::SwissEph::ReferenceData::LocationsExchangeService;
using Qv::DialogServices::MessageDialogResponse;
using Qv::SwissEphemeris::Location;

namespace {

// Compared as a whole with what Texts() returns, so a change of wording in the question breaks the
// closing tests.
const QString UnsavedChanges
    = QStringLiteral("Unsaved Changes: Would you like to save your changes before closing?");

// The editor over a shared locations file in a temporary data folder, shown.
struct Editor
{
    // The names become rows in the given order, so with the defaults Athens is row 0 and Berlin is
    // row 1. Nothing is saved here, so StoredFile stays empty until a test saves.
    explicit Editor(const QStringList &names = {"Athens", "Berlin"})
    {
        // Waits for the load to end before adding, so that it cannot replace the seeded items
        // afterwards.
        RunUntilDone(Data->LoadAsync());
        // The seeded locations differ in name alone, which is why a test can expect latitude 37.98
        // and height 300 in whichever row it reads.
        for (const QString &name : names)
            Data->Items().Add(std::make_shared<Location>(name, QStringLiteral("Europe/Athens"),
                                                         37.98, 23.73, 300));
        // The view comes after the seeding because its model copies the shared list into rows when
        // it is constructed. Items added later would not appear in the grid.
        View = std::make_unique<LocationsEditorView>(Data, Dialogs, Exchange, Reporter, nullptr,
                                                     Lookup);
        // The window has to be on screen, since Type looks for a visible cell editor and several
        // tests check whether the window is still visible.
        View->show();
        [[maybe_unused]] bool shown = QTest::qWaitForWindowExposed(View.get());
        Grid = View->LocationsDataGrid();
    }

    ViewModels::LocationsEditorViewModel &Model() const { return *View->ViewModel(); }

    // Opens the cell's editor and types the text into it, leaving the cell open.
    QLineEdit *Type(int row, int column, const QString &text, const char *editorName)
    {
        // The cell is made current before it is edited, as it would be for a user. Nothing is
        // committed here; that is left to CommitOpenCellEdits, a key press or a close. The result
        // is null if no visible editor has the given name.
        const QModelIndex index = Grid->model()->index(row, column);
        Grid->setCurrentIndex(index);
        Grid->edit(index);
        // Editors closed before are deleted later; the open one is the visible one.
        QLineEdit *editor = nullptr;
        for (QLineEdit *candidate : Grid->findChildren<QLineEdit *>(editorName))
            if (candidate->isVisible())
                editor = candidate;
        if (editor) {
            // Selecting the old text makes the typed text replace it: typing -33.5 over 37.98
            // gives -33.5 and not a mixture of the two.
            editor->selectAll();
            QTest::keyClicks(editor, text);
        }
        return editor;
    }

    QString StoredFile() const
    {
        // A file that cannot be opened, such as one not yet saved, reads as an empty string. The
        // tests use this to show that nothing was written.
        QFile file(Root.filePath(QStringLiteral("ZuZiva/Locations.json")));
        return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
    }

    QString CellText(int row, int column) const
    {
        // Reads the model's display text, so numbers are compared as the grid shows them, such as
        // "37.98".
        return Grid->model()->index(row, column).data().toString();
    }

    // Members are built in the order declared and destroyed in reverse. The temporary folder must
    // come first because Folders takes its path, and it is removed after everything that might use
    // it is gone.
    QTemporaryDir Root;
    Qv::Infrastructure::AppDataService Folders{QStringLiteral("Orvane"), QStringLiteral("ZuZiva"),
                                               Root.path()};
    // Shared by the data service, the exchange service and the view, and set to the same zone as
    // the seeded locations.
    std::shared_ptr<FixedTimeZoneLookup> Lookup
        = std::make_shared<FixedTimeZoneLookup>(QStringLiteral("Europe/Athens"));
    std::shared_ptr<LocationsDataService> Data
        = std::make_shared<LocationsDataService>(Folders, Lookup);
    std::shared_ptr<LocationsExchangeService> Exchange
        = std::make_shared<LocationsExchangeService>(Lookup);
    std::shared_ptr<ScriptedMessageDialogService> Dialogs
        = std::make_shared<ScriptedMessageDialogService>();
    // Reports through the same scripted dialogs, so a failure message would show up among the
    // recorded questions and upset the tests that compare them.
    std::shared_ptr<Qv::DialogServices::OperationFailureReporter> Reporter
        = Qv::DialogServices::OperationFailureReporter::CreateFrom(Dialogs);
    // Declared after the services so that the window is destroyed before them.
    std::unique_ptr<LocationsEditorView> View;
    // Belongs to the view and is null until the constructor body has run. It must not be used once
    // View is gone.
    Qv::Controls::Core::ItemsEditorDataGrid *Grid = nullptr;
};

// An editor that cannot ask its window to close.
class LoneEditor final : public Qv::Controls::Contracts::ViewModels::IEditorViewModel
{
public:
    // The commands below are null because the test expects the window to refuse this editor, so
    // none of them is meant to run.
    bool IsDirty() const override { return false; }
    Qv::Platform::ICommand *AddItemCmd() const override { return nullptr; }
    Qv::Platform::AsyncCommand *DeleteItemCmd() const override { return nullptr; }
    Qv::Platform::AsyncCommand *SaveItemsCmd() const override { return nullptr; }
    Qv::Platform::AsyncCommand *CloseWindowCmd() const override { return nullptr; }
    // Drops the callback and returns an empty connection, as this editor adds no items.
    QMetaObject::Connection ConnectItemAdded(QObject *, std::function<void()>) override
    {
        return {};
    }
};

// Lets work that was started by an event run to its end. Saves, answers and deferred grid edits
// may queue further events, so a single pass might stop halfway.
void Settle()
{
    for (int i = 0; i < 5; ++i)
        ProcessPendingEvents();
}

} // namespace

TEST(LocationsEditorView, ShowsTheLocationsWithItsNamedPartsAndIcon)
{
    Editor e;
    EXPECT_EQ(e.View->objectName(), "LocationsEditorWindow");
    EXPECT_EQ(e.View->windowTitle(), "Locations Editor");
    EXPECT_EQ(e.View->size(), QSize(800, 500));
    EXPECT_EQ(Qv::DialogServices::ThemedIcon::Geometry(e.View.get()), "LocationGeometry");
    for (const char *name : {"SaveMenuItem", "ExitMenuItem", "ImportMenuItem", "ExportMenuItem"})
        EXPECT_NE(e.View->findChild<QAction *>(name), nullptr) << name;
    for (const char *name : {"LocationsEditorFileMenuItem", "LocationsEditorDataMenuItem"})
        EXPECT_NE(e.View->findChild<QMenu *>(name), nullptr) << name;
    for (const char *name : {"AddButton", "DeleteButton", "SaveButton", "CloseButton"})
        EXPECT_NE(e.View->findChild<QPushButton *>(name), nullptr) << name;

    // The header order also fixes the column numbers used by the other tests: 0 is the name, 1 the
    // latitude, 2 the longitude and 3 the height.
    QStringList headers;
    for (int column = 0; column < e.Grid->model()->columnCount(); ++column)
        headers << e.Grid->model()->headerData(column, Qt::Horizontal).toString();
    EXPECT_EQ(headers, (QStringList{"Name", "Latitude", "Longitude", "Height (feet)"}));
    EXPECT_EQ(e.CellText(1, 0), "Berlin");
    EXPECT_EQ(e.CellText(1, 1), "37.98");
    EXPECT_EQ(e.CellText(1, 3), "300");
    // The two pixels allow for rounding when the width is shared out: with a latitude column of
    // 150, the name column needs at least 298.
    EXPECT_GE(e.Grid->columnWidth(0), 2 * e.Grid->columnWidth(1) - 2) << "Name takes two shares";
    EXPECT_GE(e.Grid->columnWidth(3), 90);

    // Save only with changes, Delete only with a selection.
    auto *save = e.View->findChild<QPushButton *>("SaveButton");
    auto *remove = e.View->findChild<QPushButton *>("DeleteButton");
    EXPECT_FALSE(save->isEnabled());
    EXPECT_FALSE(remove->isEnabled());
    // Selecting a row has to enable Delete and also reach the model, whose SelectedItem must be
    // the same row.
    e.Grid->selectRow(0);
    EXPECT_TRUE(remove->isEnabled());
    EXPECT_EQ(e.Model().SelectedItem()->Name(), "Athens");
}

TEST(LocationsEditorView, CellTextReachesTheRowAndTextThatIsNoNumberIsIgnored)
{
    Editor e;
    // The bad text goes first, while the model is still unchanged, so IsDirty can show that it
    // left no trace. After the valid edit that check would mean nothing.
    e.Type(0, 1, "not a number", "LocationLatitudeEditTextBox");
    e.View->CommitOpenCellEdits();
    EXPECT_EQ(e.CellText(0, 1), "37.98");
    EXPECT_FALSE(e.Model().IsDirty());
    e.Type(0, 1, "-33.5", "LocationLatitudeEditTextBox");
    e.View->CommitOpenCellEdits();
    // The typed text must arrive as a number. -33.5 has an exact binary form, so comparing for
    // equality is reliable here.
    EXPECT_EQ(e.Model().Locations().At(0)->Latitude(), -33.5);
    EXPECT_TRUE(e.Model().IsDirty());
    EXPECT_TRUE(e.View->findChild<QPushButton *>("SaveButton")->isEnabled());
}

TEST(LocationsEditorView, CtrlSSavesAnEditStillOpenInItsCell)
{
    Editor e;
    QLineEdit *cell = e.Type(0, 0, "Thessaloniki", "LocationNameEditTextBox");
    ASSERT_NE(cell, nullptr);
    // The key goes to the cell's own line edit, where the focus is while typing. The shortcut must
    // work from there and commit the cell before saving, or the file would hold the old name.
    QTest::keyClick(cell, Qt::Key_S, Qt::ControlModifier);
    Settle();
    EXPECT_THAT(e.StoredFile().toStdString(), testing::HasSubstr("Thessaloniki"));
    // A save makes the saved rows the new point of comparison, so the editor counts as unchanged
    // again.
    EXPECT_FALSE(e.Model().IsDirty());
    EXPECT_EQ(e.CellText(0, 0), "Thessaloniki");
}

TEST(LocationsEditorView, CtrlSWithoutChangesOrWithShiftIsLeftAlone)
{
    struct Case
    {
        Qt::KeyboardModifiers Modifiers;
        bool Dirty;
    };
    // Each case breaks one condition of the shortcut: the first has the right keys but nothing to
    // save, the second has a change but an extra Shift.
    for (const Case &c :
         {Case{Qt::ControlModifier, false}, Case{Qt::ControlModifier | Qt::ShiftModifier, true}}) {
        Editor e;
        if (c.Dirty)
            e.Model().Locations().At(0)->SetName(QStringLiteral("Patras"));
        // Built by hand instead of with QTest::keyClick so that its accepted flag can be read
        // afterwards. sendEvent delivers it before returning, so it may live on the stack.
        QKeyEvent press(QEvent::KeyPress, Qt::Key_S, c.Modifiers, QStringLiteral("s"));
        QApplication::sendEvent(e.View.get(), &press);
        Settle();
        EXPECT_FALSE(press.isAccepted()) << "the key stays unhandled";
        EXPECT_EQ(e.StoredFile(), "") << "nothing was saved";
        EXPECT_EQ(e.Model().IsDirty(), c.Dirty);
    }
}

TEST(LocationsEditorView, EveryWayOfClosingWithAnOpenEditAsksFirst)
{
    // The three routes are the window's close event, the Escape key and a direct reject. QDialog
    // turns Escape into reject, which does not pass through the close event, so both paths need
    // the same question.
    const std::function<void(LocationsEditorView &)> closes[] = {
        [](LocationsEditorView &view) { view.close(); },
        [](LocationsEditorView &view) { QTest::keyClick(&view, Qt::Key_Escape); },
        [](LocationsEditorView &view) { view.reject(); },
    };
    for (const auto &close : closes) {
        Editor e;
        e.Type(1, 0, "Bonn", "LocationNameEditTextBox");
        // Cancel keeps the window open, so the grid can still be read to see that the typed name
        // was committed.
        e.Dialogs->Answers.push_back(MessageDialogResponse::Cancel);
        close(*e.View);
        Settle();
        // Comparing the whole list also proves that the question was asked once and that no other
        // message appeared.
        EXPECT_EQ(e.Dialogs->Texts(), QStringList{UnsavedChanges});
        EXPECT_TRUE(e.View->isVisible()) << "Cancel keeps the window";
        EXPECT_EQ(e.CellText(1, 0), "Bonn") << "the open edit was committed first";
    }
}

TEST(LocationsEditorView, TheAnswerDecidesWhetherTheWindowClosesAndWhatIsSaved)
{
    struct Case
    {
        MessageDialogResponse Answer;
        bool Closed;
        bool Saved;
    };
    for (const Case &c : {Case{MessageDialogResponse::Cancel, false, false},
                          Case{MessageDialogResponse::No, true, false},
                          Case{MessageDialogResponse::Yes, true, true}}) {
        Editor e;
        QSignalSpy finished(e.View.get(), &QDialog::finished);
        // Changes the row directly, without a cell editor, so the outcome depends on the answer
        // alone.
        e.Model().Locations().At(0)->SetName(QStringLiteral("Sparta"));
        e.Dialogs->Answers.push_back(c.Answer);
        e.View->close();
        Settle();
        EXPECT_EQ(!e.View->isVisible(), c.Closed);
        EXPECT_EQ(finished.size(), c.Closed ? 1 : 0) << "an allowed close ends the dialog once";
        // With Cancel or No there is no file, and the empty string from StoredFile does not
        // contain the name.
        EXPECT_EQ(e.StoredFile().contains("Sparta"), c.Saved);
        EXPECT_EQ(e.View->IsCloseConfirmed(), c.Closed);
    }
}

TEST(LocationsEditorView, WithoutChangesTheWindowClosesAtOnce)
{
    Editor e;
    // There is no Settle here on purpose: with nothing to save, the window must be gone by the
    // time close returns.
    e.View->close();
    EXPECT_FALSE(e.View->isVisible());
    EXPECT_TRUE(e.Dialogs->Shown.empty());
}

TEST(LocationsEditorView, ASecondCloseWhileTheQuestionIsOpenAsksNothingMore)
{
    Editor e;
    // Keeps the first question unanswered, so the later close and the Escape key arrive while it
    // is still pending.
    e.Dialogs->HoldOpen = true;
    e.Dialogs->Answers.push_back(MessageDialogResponse::Cancel);
    e.Model().Locations().At(0)->SetName(QStringLiteral("Sparta"));
    e.View->close();
    Settle();
    e.View->close();
    QTest::keyClick(e.View.get(), Qt::Key_Escape);
    Settle();
    EXPECT_TRUE(e.View->isVisible());
    EXPECT_EQ(e.Dialogs->Shown.size(), 1u);
    // Ends the held question while the editor still exists, so that the waiting close does not
    // outlive the window.
    e.Dialogs->CloseAll();
    Settle();
}

TEST(LocationsEditorView, ExitAndCloseAskWithoutCommittingAnOpenCell)
{
    // One name is a menu action and the other a button. Looking for an action called CloseButton
    // finds nothing, which sends that case to the button.
    for (const char *control : {"ExitMenuItem", "CloseButton"}) {
        Editor e;
        e.Type(0, 0, "Corinth", "LocationNameEditTextBox");
        // Triggered without moving the focus: a click would leave the cell, and leaving a cell
        // commits it.
        if (auto *action = e.View->findChild<QAction *>(control))
            action->trigger();
        else
            e.View->findChild<QPushButton *>(control)->click();
        Settle();
        EXPECT_TRUE(e.Dialogs->Shown.empty()) << control << ": the cell edit is not yet counted";
        EXPECT_FALSE(e.View->isVisible()) << control;
    }
    // The counterpart: the same name set on the row itself does count as a change, so Exit has to
    // ask.
    Editor dirty;
    dirty.Model().Locations().At(0)->SetName(QStringLiteral("Corinth"));
    dirty.Dialogs->Answers.push_back(MessageDialogResponse::Cancel);
    dirty.View->findChild<QAction *>("ExitMenuItem")->trigger();
    Settle();
    EXPECT_EQ(dirty.Dialogs->Texts(), QStringList{UnsavedChanges});
    EXPECT_TRUE(dirty.View->isVisible());
}

TEST(LocationsEditorView, AddingBeginsEditingTheNewRowsName)
{
    Editor e;
    QTest::mouseClick(e.View->findChild<QPushButton *>("AddButton"), Qt::LeftButton);
    Settle();
    ASSERT_EQ(e.Model().Locations().Count(), 3);
    // Two seeded rows and a new one make three, so the new row has index 2 and its name is in
    // column 0.
    EXPECT_EQ(e.Grid->currentIndex(), e.Grid->model()->index(2, 0));
    EXPECT_NE(e.Grid->findChild<QLineEdit *>("LocationNameEditTextBox"), nullptr);
}

TEST(LocationsEditorView, TabOutOfTheLastCellAddsARowAndDeleteRemovesTheSelectedOne)
{
    Editor e;
    // Row 1, column 3 is the last cell of the grid, the place where Tab has no next cell to go to.
    QLineEdit *cell = e.Type(1, 3, "120", "LocationHeightEditTextBox");
    ASSERT_NE(cell, nullptr);
    QTest::keyClick(cell, Qt::Key_Tab);
    Settle();
    ASSERT_EQ(e.Model().Locations().Count(), 3) << "the editor added a row";
    // Tab has to commit the typed height as well as add the row.
    EXPECT_EQ(e.Model().Locations().At(1)->Height(), 120);
    EXPECT_EQ(e.Grid->currentIndex(), e.Grid->model()->index(2, 0));
    EXPECT_NE(e.Grid->OpenEditor(), nullptr);
    EXPECT_EQ(e.Grid->OpenEditor()->objectName(), "LocationNameEditTextBox");

    // Closes the new row's cell first, so that Delete acts on the selected row and not on text
    // being edited.
    e.View->CommitOpenCellEdits();
    e.Grid->SetSelectedIndex(0);
    e.Dialogs->Answers.push_back(MessageDialogResponse::Yes);
    QTest::keyClick(e.Grid, Qt::Key_Delete);
    Settle();
    // Of three rows the first is removed, so Berlin moves up from index 1 to index 0.
    ASSERT_EQ(e.Model().Locations().Count(), 2);
    EXPECT_EQ(e.Model().Locations().At(0)->Name(), "Berlin");
    EXPECT_EQ(e.Dialogs->Texts(),
              QStringList{"Confirmation Request: Delete the selected location?"});
}

TEST(LocationsEditorView, DeletingRowsSelectsTheRowThatTookTheirPlaceAndKeepsDeleteAvailable)
{
    // The selection goes to the row now at the deleted position, or to the last row if there is
    // none. Deleting row 1 of four puts Crete at index 1, so Crete is selected. Deleting rows 2
    // and 3 leaves nothing at index 2, so Berlin at index 1 is taken.
    const struct
    {
        const char *Name;
        QList<int> Selected; // the last one is the current row
        const char *Remaining;
        const char *Selection; // none when empty
    } cases[] = {
        {"the last row", {3}, "Athens Berlin Crete", "Crete"},
        {"the last two rows", {2, 3}, "Athens Berlin", "Berlin"},
        {"a middle row", {1}, "Athens Crete Delphi", "Crete"},
        {"every row", {0, 1, 2, 3}, "", ""},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.Name);
        Editor e({"Athens", "Berlin", "Crete", "Delphi"});
        // Select without Clear adds each row to the selection while also making it current, so
        // several rows can be selected one after another.
        for (int row : c.Selected)
            e.Grid->selectionModel()->setCurrentIndex(e.Grid->model()->index(row, 0),
                                                      QItemSelectionModel::Select
                                                          | QItemSelectionModel::Rows);
        auto *remove = e.View->findChild<QPushButton *>("DeleteButton");
        e.Dialogs->Answers.push_back(MessageDialogResponse::Yes);
        QTest::mouseClick(remove, Qt::LeftButton);
        Settle();

        QStringList remaining;
        for (const auto &row : e.Model().Locations())
            remaining << row->Name();
        EXPECT_EQ(remaining.join(u' '), QString::fromLatin1(c.Remaining));
        QStringList selected;
        for (const QModelIndex &index : e.Grid->selectionModel()->selectedRows())
            selected << e.CellText(index.row(), 0);
        EXPECT_EQ(selected.join(u' '), QString::fromLatin1(c.Selection));
        // The model must agree with the grid. With no selected item the null string compares equal
        // to the expected empty one.
        EXPECT_EQ(e.Model().SelectedItem() ? e.Model().SelectedItem()->Name() : QString(),
                  QString::fromLatin1(c.Selection));
        // Delete stays enabled as long as a row remains, so a user can go on deleting without
        // selecting again.
        EXPECT_EQ(remove->isEnabled(), !remaining.isEmpty());
    }
}

TEST(ReferenceDataEditorWindow, AnEditorThatCannotAskToCloseIsRefused)
{
    ReferenceDataEditorWindow window;
    LoneEditor editor;
    // Caught by hand because both the parameter name and the message are checked. Reaching
    // ADD_FAILURE means that the editor was accepted.
    try {
        window.AttachEditor(&editor);
        ADD_FAILURE();
    } catch (const Qv::Platform::ArgumentError &error) {
        EXPECT_EQ(error.ParamName(), "viewModel");
        // Compares the end alone, so a namespace in front of the type name makes no difference.
        EXPECT_THAT(error.Message().toStdString(),
                    testing::EndsWith("LoneEditor must implement ICloseRequester, or its close "
                                      "request reaches no window."));
    }
}
