#include "KitLook.h"

#include <Qv.Controls.Core/ItemRole.h>
#include <Qv.Controls.Core/ListBoxDragReorder.h>
#include <Qv.Controls.Core/ListBoxKeyboardReorder.h>
#include <Qv.Platform/ObservableListModel.h>
#include <Qv.TestSupport/CapturingLogSink.h>

#include <QAbstractItemModelTester>
#include <QDropEvent>
#include <QLabel>
#include <QListView>
#include <QMimeData>
#include <QTest>
#include <QVBoxLayout>

#include <gmock/gmock.h>

using Qv::Controls::Core::ListBoxDragReorder;
using Qv::Controls::Core::ListBoxKeyboardReorder;

namespace {

class Study final : public QObject
{
    Q_OBJECT

public:
    explicit Study(QString name)
        : m_Name(std::move(name))
    { }
    QString m_Name;
};

class OtherItem final : public QObject
{
    Q_OBJECT
};

class ReorderFixture : public ::testing::Test
{
protected:
    ReorderFixture()
    {
        UseApplicationLook();
        for (const char *name : {"Alpha", "Beta", "Gamma", "Delta"})
            studies.Add(new Study(QString::fromLatin1(name)));
        model = new Qv::Platform::ObservableListModel(
            &studies,
            [this](int row, int role) -> QVariant {
                Study *study = studies[row];
                if (role == Qt::DisplayRole)
                    return study->m_Name;
                if (role == Qv::Controls::Core::ItemRole)
                    return QVariant::fromValue<QObject *>(study);
                return {};
            },
            &window);
        auto *layout = new QVBoxLayout(&window);
        layout->addWidget(list);
        list->setModel(model);
        list->viewport()->setAcceptDrops(true);
        original = studies.Items();
        window.resize(300, 300);
        window.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&window));
    }
    ~ReorderFixture() override { qDeleteAll(original); }

    QStringList Names() const
    {
        QStringList names;
        for (const Study *study : studies)
            names << study->m_Name;
        return names;
    }

    QPoint RowCentre(int row) const { return list->visualRect(model->index(row, 0)).center(); }

    // Delivers a drag over the list as the platform does: it enters, then moves.
    bool DragOver(const QPoint &at, const QMimeData *data, Qt::DropActions actions = Qt::MoveAction)
    {
        QDragEnterEvent enter(at, actions, data, Qt::LeftButton, {});
        QCoreApplication::sendEvent(list->viewport(), &enter);
        QDragMoveEvent over(at, actions, data, Qt::LeftButton, {});
        QCoreApplication::sendEvent(list->viewport(), &over);
        return enter.isAccepted() && over.isAccepted();
    }

    void MoveItem(int from, int to)
    {
        moves << QStringLiteral("%1>%2").arg(from).arg(to);
        studies.Move(from, to);
    }

    QWidget window;
    QListView *list = new QListView;
    Qv::Platform::ObservableList<Study *> studies;
    Qv::Platform::ObservableListModel *model = nullptr;
    std::vector<Study *> original;
    QStringList moves;
};

} // namespace

TEST_F(ReorderFixture, ADragStartsBeyondFourPixelsOnEitherAxis)
{
    struct Case
    {
        QPoint Offset;
        bool Drags;
    };
    int started = 0;
    ListBoxDragReorder<Study> reorder(
        list, &window, 248, [](Study *) { return nullptr; },
        [this](int from, int to) { MoveItem(from, to); },
        [&started](std::unique_ptr<QMimeData> data, Qt::DropActions allowed) {
            ++started;
            EXPECT_EQ(data->text(), QStringLiteral("listBoxDragReorder"));
            EXPECT_EQ(allowed, Qt::MoveAction);
            return Qt::IgnoreAction;
        });
    for (const Case c : {Case{{4, 4}, false}, Case{{-4, 0}, false}, Case{{0, -4}, false},
                         Case{{5, 0}, true}, Case{{0, 5}, true}, Case{{-5, -5}, true}}) {
        SCOPED_TRACE(QStringLiteral("%1,%2").arg(c.Offset.x()).arg(c.Offset.y()).toStdString());
        started = 0;
        const QPoint press = RowCentre(1);
        QTest::mousePress(list->viewport(), Qt::LeftButton, {}, press);
        QTest::mouseMove(list->viewport(), press + c.Offset);
        QTest::mouseRelease(list->viewport(), Qt::LeftButton, {}, press + c.Offset);
        EXPECT_EQ(started, c.Drags ? 1 : 0);
    }
    EXPECT_TRUE(moves.isEmpty());
}

TEST_F(ReorderFixture, NothingIsPendingAfterARightPressOrAPressOnEmptySpace)
{
    ListBoxDragReorder<Study> reorder(
        list, &window, 248, {}, [](int, int) {},
        [](std::unique_ptr<QMimeData>, Qt::DropActions) { return Qt::IgnoreAction; });
    QTest::mousePress(list->viewport(), Qt::RightButton, {}, RowCentre(0));
    EXPECT_EQ(reorder.Core()->PendingItem(), nullptr);
    QTest::mouseRelease(list->viewport(), Qt::RightButton, {}, RowCentre(0));
    QTest::mousePress(list->viewport(), Qt::LeftButton, {}, QPoint(10, 280));
    EXPECT_EQ(reorder.Core()->PendingItem(), nullptr);
    QTest::mouseRelease(list->viewport(), Qt::LeftButton, {}, QPoint(10, 280));
    QTest::mousePress(list->viewport(), Qt::LeftButton, {}, RowCentre(2));
    EXPECT_EQ(reorder.Core()->PendingItem(), studies[2]);
    QTest::mouseRelease(list->viewport(), Qt::LeftButton, {}, RowCentre(2));
    EXPECT_EQ(reorder.Core()->PendingItem(), nullptr);
}

// A drag that ends with a drop at a point of the list, as the platform would deliver it.
TEST_F(ReorderFixture, DropTable)
{
    struct Case
    {
        const char *Name;
        int DraggedRow;
        std::optional<int> DropRow; // none: empty space below the rows
        QString Moves;
        QStringList Order;
    };
    const std::vector<Case> cases = {
        {"on another item", 0, 2, "0>2", {"Beta", "Gamma", "Alpha", "Delta"}},
        {"on itself", 1, 1, "", {"Alpha", "Beta", "Gamma", "Delta"}},
        {"on empty space", 1, std::nullopt, "1>3", {"Alpha", "Gamma", "Delta", "Beta"}},
        {"upwards", 3, 0, "3>0", {"Delta", "Alpha", "Beta", "Gamma"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.Name);
        studies.ResetTo(original);
        moves.clear();
        const QPoint dropAt = c.DropRow ? RowCentre(*c.DropRow) : QPoint(10, 280);
        ListBoxDragReorder<Study> reorder(
            list, &window, 248, {}, [this](int from, int to) { MoveItem(from, to); },
            [&](std::unique_ptr<QMimeData> data, Qt::DropActions) {
                EXPECT_TRUE(DragOver(dropAt, data.get()));
                QDropEvent drop(dropAt, Qt::MoveAction, data.get(), Qt::LeftButton, {});
                QCoreApplication::sendEvent(list->viewport(), &drop);
                return Qt::MoveAction;
            });
        const QPoint press = RowCentre(c.DraggedRow);
        QTest::mousePress(list->viewport(), Qt::LeftButton, {}, press);
        QTest::mouseMove(list->viewport(), press + QPoint(0, 10));
        QTest::mouseRelease(list->viewport(), Qt::LeftButton, {}, press + QPoint(0, 10));
        EXPECT_EQ(moves.join(u','), c.Moves);
        EXPECT_EQ(Names(), c.Order);
        EXPECT_EQ(reorder.Core()->DraggedItem(), nullptr);
    }
}

TEST_F(ReorderFixture, ADragFromElsewhereIsRefusedAndIgnored)
{
    ListBoxDragReorder<Study> reorder(list, &window, 248, {},
                                      [this](int from, int to) { MoveItem(from, to); });
    QMimeData text;
    text.setText(QStringLiteral("Alpha"));
    EXPECT_FALSE(DragOver(RowCentre(0), &text, Qt::CopyAction | Qt::MoveAction));
    QDropEvent drop(RowCentre(0), Qt::MoveAction, &text, Qt::LeftButton, {});
    QCoreApplication::sendEvent(list->viewport(), &drop);
    EXPECT_TRUE(moves.isEmpty());
}

TEST_F(ReorderFixture, TheGhostFollowsThePointerAtItsGrabOffset)
{
    QRect ghostAtStart;
    QRect ghostAfterFirstOver;
    QRect ghostAfterMoves;
    bool ghostGoneAfter = false;
    ListBoxDragReorder<Study> *reorderPtr = nullptr;
    ListBoxDragReorder<Study> reorder(
        list, &window, 248, [](Study *study) { return new QLabel(study->m_Name); },
        [this](int from, int to) { MoveItem(from, to); },
        [&](std::unique_ptr<QMimeData> data, Qt::DropActions) {
            ghostAtStart = reorderPtr->Core()->Ghost()->geometry();
            const QPoint at = RowCentre(3);
            // The first move over the list leaves the ghost where the drag put it.
            DragOver(at, data.get());
            ghostAfterFirstOver = reorderPtr->Core()->Ghost()->geometry();
            QDragMoveEvent over(at, Qt::MoveAction, data.get(), Qt::LeftButton, {});
            QCoreApplication::sendEvent(list->viewport(), &over);
            ghostAfterMoves = reorderPtr->Core()->Ghost()->geometry();
            return Qt::IgnoreAction;
        });
    reorderPtr = &reorder;
    const QPoint press = RowCentre(1) + QPoint(-20, 0);
    const int grabOffset = press.x() - list->visualRect(model->index(1, 0)).left();
    QTest::mousePress(list->viewport(), Qt::LeftButton, {}, press);
    QTest::mouseMove(list->viewport(), press + QPoint(0, 6));
    const QPoint pointerInWindow = list->viewport()->mapTo(&window, press + QPoint(0, 6));
    EXPECT_EQ(ghostAtStart.width(), 248);
    EXPECT_EQ(ghostAtStart.left(), pointerInWindow.x() - grabOffset);
    EXPECT_NEAR(ghostAtStart.center().y(), pointerInWindow.y(), 1);
    EXPECT_EQ(ghostAfterFirstOver, ghostAtStart);
    const QPoint overInWindow = list->viewport()->mapTo(&window, RowCentre(3));
    EXPECT_EQ(ghostAfterMoves.left(), overInWindow.x() - grabOffset);
    EXPECT_NEAR(ghostAfterMoves.center().y(), overInWindow.y(), 1);
    ghostGoneAfter = reorder.Core()->Ghost() == nullptr;
    EXPECT_TRUE(ghostGoneAfter);
    EXPECT_TRUE(reorder.GhostBackground().isValid());
}

TEST_F(ReorderFixture, AFailedDragIsLoggedAndEndsCleanly)
{
    Qv::TestSupport::CapturingLogger captured(QStringLiteral("Orvane.App.MainWindow"));
    ListBoxDragReorder<Study> reorder(
        list, &window, 248, [](Study *study) { return new QLabel(study->m_Name); },
        [this](int from, int to) { MoveItem(from, to); },
        [](std::unique_ptr<QMimeData>, Qt::DropActions) -> Qt::DropAction {
            throw std::runtime_error("no drag here");
        });
    reorder.SetLogger(captured.Logger);
    const QPoint press = RowCentre(0);
    QTest::mousePress(list->viewport(), Qt::LeftButton, {}, press);
    QTest::mouseMove(list->viewport(), press + QPoint(9, 0));
    EXPECT_EQ(reorder.Core()->Ghost(), nullptr);
    EXPECT_EQ(reorder.Core()->DraggedItem(), nullptr);
    ASSERT_EQ(captured.Sink->Entries().size(), 1u);
    EXPECT_EQ(captured.Sink->Entries()[0].Message,
              QStringLiteral("List reorder drag-and-drop failed"));
    EXPECT_EQ(captured.Sink->Entries()[0].Level, Qv::Platform::LogLevel::Error);
}

TEST_F(ReorderFixture, AltUpAndAltDownMoveTheSelectedItem)
{
    ListBoxKeyboardReorder<Study> reorder(list, [this](int from, int to) { MoveItem(from, to); });
    struct Case
    {
        const char *Name;
        int Selected;
        Qt::Key Key;
        Qt::KeyboardModifiers Modifiers;
        bool Handled;
        QString Moves;
    };
    const std::vector<Case> cases = {
        {"Alt+Up on the third moves it up", 2, Qt::Key_Up, Qt::AltModifier, true, "2>1"},
        {"Alt+Down moves it down", 1, Qt::Key_Down, Qt::AltModifier, true, "1>2"},
        {"Alt+Up on the first moves nothing but is taken", 0, Qt::Key_Up, Qt::AltModifier, true,
         ""},
        {"Alt+Down on the last moves nothing but is taken", 3, Qt::Key_Down, Qt::AltModifier, true,
         ""},
        {"Ctrl+Alt+Up is not the behaviour's", 2, Qt::Key_Up, Qt::AltModifier | Qt::ControlModifier,
         false, ""},
        {"Up without Alt is not the behaviour's", 2, Qt::Key_Up, Qt::NoModifier, false, ""},
    };
    list->setFocus();
    for (const Case &c : cases) {
        SCOPED_TRACE(c.Name);
        moves.clear();
        list->setCurrentIndex(model->index(c.Selected, 0));
        QKeyEvent press(QEvent::KeyPress, c.Key, c.Modifiers);
        const bool filtered = !QCoreApplication::sendEvent(list, &press) || press.isAccepted();
        EXPECT_EQ(moves.join(u','), c.Moves);
        if (c.Handled) {
            EXPECT_TRUE(filtered);
        }
    }
}

TEST_F(ReorderFixture, TheMovedItemKeepsTheFocus)
{
    ListBoxKeyboardReorder<Study> reorder(list, [this](int from, int to) { MoveItem(from, to); });
    window.activateWindow();
    list->setFocus();
    list->setCurrentIndex(model->index(2, 0));
    Study *moved = studies[2];
    QTest::keyClick(list, Qt::Key_Up, Qt::AltModifier);
    EXPECT_EQ(studies[1], moved);
    EXPECT_TRUE(QTest::qWaitFor([&] { return list->currentIndex().row() == 1; }, 1000));
    EXPECT_TRUE(list->hasFocus());
}

TEST_F(ReorderFixture, TheListModelPassesTheModelTester)
{
    QAbstractItemModelTester tester(model, QAbstractItemModelTester::FailureReportingMode::Fatal);
    studies.Move(0, 3);
    studies.Move(3, 1);
    studies.Move(2, 2);
}

#include "ListReorderTests.moc"
