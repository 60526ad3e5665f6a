#include "AppTestFixture.h"

#include <Orvane/App/StudiesListModel.h>
#include <Qv.Controls.Core/ItemRole.h>
#include <Qv.Controls.Core/ListBoxDragReorder.h>
#include <Qv.Controls.Core/StudyViewHost.h>
#include <Qv.TestSupport/AsyncTest.h>

#include <QAbstractItemModelTester>
#include <QDropEvent>
#include <QListView>
#include <QMimeData>
#include <QSignalSpy>
#include <QTest>

#include <functional>

namespace AppTests {
namespace {

using Qv::TestSupport::ProcessPendingEvents;

// The main window's list of studies, driven as a user drives it.
class StudyListTests : public AppFixture
{
protected:
    QListView *List() const
    {
        return Application->Window()->findChild<QListView *>(QStringLiteral("StudiesListBox"));
    }
    QPoint RowCentre(int row) const
    {
        return List()->visualRect(List()->model()->index(row, 0)).center();
    }
    QObject *ShownStudy() const
    {
        return Application->Window()
            ->findChild<Qv::Controls::Core::StudyViewHost *>(QStringLiteral("StudyContentControl"))
            ->SelectedItem();
    }
};

TEST_F(StudyListTests, ADraggedStudyStaysSelectedAndShownAfterTheDrop)
{
    Start();
    PlainStudy *sun = AddStudy(QStringLiteral("Sun"));
    AddStudy(QStringLiteral("Moon"));
    AddStudy(QStringLiteral("Mars"));
    Workspace().SetSelectedStudyViewModel(sun);
    ProcessPendingEvents();
    QListView *list = List();
    auto *reorder = list->findChild<Qv::Controls::Core::Internal::DragReorderCore *>();
    ASSERT_NE(reorder, nullptr);

    // The platform's drag: the pointer goes down to the last study and the button is released
    // there before its loop returns.
    const QPoint dropAt = RowCentre(2);
    reorder->SetDragStarter([&](std::unique_ptr<QMimeData> data, Qt::DropActions actions) {
        QDragEnterEvent enter(dropAt, actions, data.get(), Qt::LeftButton, {});
        QCoreApplication::sendEvent(list->viewport(), &enter);
        QDropEvent drop(dropAt, actions, data.get(), Qt::LeftButton, {});
        QCoreApplication::sendEvent(list->viewport(), &drop);
        return drop.dropAction();
    });
    const QPoint press = RowCentre(0);
    QTest::mousePress(list->viewport(), Qt::LeftButton, {}, press);
    QTest::mouseMove(list->viewport(), press + QPoint(0, 6));
    // The platform hands the release to the list once the drag has ended.
    QTest::mouseRelease(list->viewport(), Qt::LeftButton, {}, dropAt);
    ProcessPendingEvents();

    EXPECT_EQ(Workspace().StudyViewModels().IndexOf(sun), 2);
    EXPECT_EQ(Workspace().SelectedStudyViewModel(), sun);
    EXPECT_EQ(list->currentIndex().row(), 2);
    EXPECT_EQ(list->selectionModel()->selectedRows(), QModelIndexList{list->model()->index(2, 0)});
    EXPECT_EQ(ShownStudy(), sun);
}

// What the list shows selected is the study the workspace acts on: no click or key in the list
// leaves the highlight elsewhere while Copy and Delete act on a study, and Delete then removes
// the study shown selected.
TEST_F(StudyListTests, TheStudyShownSelectedIsTheOneActedOn)
{
    Start();
    PlainStudy *sun = AddStudy(QStringLiteral("Sun"));
    PlainStudy *moon = AddStudy(QStringLiteral("Moon"));
    AddStudy(QStringLiteral("Mars"));
    ProcessPendingEvents();
    QListView *list = List();
    list->window()->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(list->window()));
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, RowCentre(1));
    ASSERT_EQ(Workspace().SelectedStudyViewModel(), moon);

    const QPoint belowTheStudies(RowCentre(0).x(), list->viewport()->height() - 4);
    ASSERT_FALSE(list->indexAt(belowTheStudies).isValid());
    const struct
    {
        const char *Name;
        std::function<void()> Gesture;
    } cases[] = {
        {"a click below the last study",
         [&] {
             QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, belowTheStudies);
         }},
        {"a Ctrl+click on the selected study",
         [&] {
             QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::ControlModifier, RowCentre(1));
         }},
        {"Ctrl+Space on the selected study",
         [&] {
             QTest::keyClick(list, Qt::Key_Space, Qt::ControlModifier);
         }},
        {"Ctrl+Down",
         [&] {
             QTest::keyClick(list, Qt::Key_Down, Qt::ControlModifier);
         }},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.Name);
        c.Gesture();
        ProcessPendingEvents();
        auto *selected = Workspace().SelectedStudyViewModel();
        ASSERT_NE(selected, nullptr);
        const int row = Workspace().StudyViewModels().IndexOf(selected);
        EXPECT_EQ(list->selectionModel()->selectedRows(),
                  QModelIndexList{list->model()->index(row, 0)});
        EXPECT_EQ(ShownStudy(), selected);
        // Put the highlight back on the Moon for the next gesture.
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, RowCentre(1));
        ASSERT_EQ(Workspace().SelectedStudyViewModel(), moon);
    }

    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, belowTheStudies);
    Dialogs->Answers.push_back(Qv::DialogServices::MessageDialogResponse::Yes);
    QTest::keyClick(list, Qt::Key_Delete);
    ProcessPendingEvents();
    EXPECT_EQ(Workspace().StudyViewModels().IndexOf(moon), -1);
    EXPECT_EQ(Workspace().SelectedStudyViewModel(), sun);
    EXPECT_EQ(list->selectionModel()->selectedRows(), QModelIndexList{list->model()->index(0, 0)});
}

// The list's rows follow every change of the workspace's list, under Qt's model tester: each row
// shows its study's name and gives the study itself; a rename is announced on the row where the
// study stands now, and a list that goes leaves no rows.
TEST(StudiesListModelTests, TheRowsFollowTheStudiesAndTheirNames)
{
    QObject owner;
    const auto study = [&owner](const char *name) {
        auto *made = new PlainStudy(QString::fromLatin1(name));
        made->setParent(&owner);
        return made;
    };
    PlainStudy *sun = study("Sun");
    PlainStudy *moon = study("Moon");
    PlainStudy *mars = study("Mars");
    auto *studies = new Orvane::App::StudiesListModel::StudyList(&owner);
    studies->Add(sun);
    Orvane::App::StudiesListModel model(studies);
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::Fatal);
    const auto names = [&model] {
        QStringList shown;
        for (int row = 0; row < model.rowCount(); ++row)
            shown << model.index(row, 0).data().toString();
        return shown;
    };

    studies->Add(moon);
    studies->Insert(0, mars);
    EXPECT_EQ(names(), (QStringList{"Mars", "Sun", "Moon"}));
    studies->Move(0, 2);
    studies->RemoveAt(0);
    EXPECT_EQ(names(), (QStringList{"Moon", "Mars"}));
    studies->ResetTo({sun, moon, mars});
    EXPECT_EQ(names(), (QStringList{"Sun", "Moon", "Mars"}));

    const QModelIndex moonRow = model.index(1, 0);
    EXPECT_EQ(moonRow.data(Qv::Controls::Core::ItemRole).value<QObject *>(), moon);

    QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);
    moon->SetName(QStringLiteral("Luna"));
    ASSERT_EQ(changed.count(), 1);
    EXPECT_EQ(changed[0][0].toModelIndex().row(), 1);
    EXPECT_EQ(names(), (QStringList{"Sun", "Luna", "Mars"}));

    delete studies;
    EXPECT_EQ(model.rowCount(), 0);
    changed.clear();
    sun->SetName(QStringLiteral("Sol"));
    EXPECT_EQ(changed.count(), 0);
}

TEST_F(StudyListTests, ARenamedStudyShowsItsNewNameInTheListAtOnce)
{
    Start();
    PlainStudy *sun = AddStudy(QStringLiteral("Sun"));
    PlainStudy *moon = AddStudy(QStringLiteral("Moon"));
    QAbstractItemModel *model = List()->model();
    QSignalSpy changed(model, &QAbstractItemModel::dataChanged);
    // The rows a rename announced, and the text each row shows afterwards.
    const auto rename = [&](PlainStudy *study, const QString &name) {
        changed.clear();
        study->SetName(name);
        QList<int> rows;
        for (const QList<QVariant> &signal : std::as_const(changed))
            rows << signal[0].toModelIndex().row();
        return rows;
    };

    EXPECT_EQ(rename(sun, QStringLiteral("Mercury")), QList<int>{0});
    EXPECT_EQ(model->index(0, 0).data().toString(), "Mercury");
    // The row follows the study when it moves, and a study added later is watched too.
    Workspace().StudyViewModels().Move(0, 1);
    EXPECT_EQ(rename(sun, QStringLiteral("Venus")), QList<int>{1});
    PlainStudy *mars = AddStudy(QStringLiteral("Mars"));
    EXPECT_EQ(rename(mars, QStringLiteral("Jupiter")), QList<int>{2});
    EXPECT_EQ(model->index(2, 0).data().toString(), "Jupiter");
    EXPECT_EQ(rename(moon, QStringLiteral("Moon")), QList<int>{}) << "no change, no announcement";
}

} // namespace
} // namespace AppTests
