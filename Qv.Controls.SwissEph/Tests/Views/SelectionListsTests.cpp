#include "ViewTesting.h"

#include <Qv.AppServices.SwissEph/Presets/SelectableBodiesPreset.h>
#include <Qv.Controls.SwissEph/ViewModels/SelectableEphemerisMetric.h>
#include <Qv.Controls.SwissEph/Views/GroupedSelectableBodiesListBox.h>
#include <Qv.Controls.SwissEph/Views/SelectableMetricsListBox.h>
#include <Qv.Platform.Widgets/Animations.h>
#include <Qv.Platform.Widgets/ThemeRegistry.h>
#include <Qv.SwissEphemeris/ReferencePlane.h>
#include <Qv.TestSupport/AsyncTest.h>
#include <Qv.TestSupport/FakeClock.h>

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QSignalSpy>
#include <QTest>
#include <QVariantAnimation>

#include <gmock/gmock.h>

using namespace ViewTesting;
using namespace Qv::Controls::SwissEph::Views;
using Qv::Controls::SwissEph::ViewModels::SelectableBodyGroup;
using Qv::TestSupport::ProcessPendingEvents;

namespace {

QStringList RowTexts(const SelectionListBox &list)
{
    QStringList rows;
    const QAbstractItemModel *model = list.List()->model();
    for (int row = 0; row < model->rowCount(); ++row) {
        const QModelIndex index = model->index(row, 0);
        const bool header = index.data(SelectionRowsModel::IsHeaderRole).toBool();
        rows << (header ? "# " : "") + index.data().toString();
    }
    return rows;
}

void Highlight(SelectionListBox &list, std::initializer_list<int> rows)
{
    for (int row : rows)
        list.List()->selectionModel()->select(list.List()->model()->index(row, 0),
                                              QItemSelectionModel::Select);
}

void PressSpace(QWidget *target)
{
    QKeyEvent press(QEvent::KeyPress, Qt::Key_Space, Qt::NoModifier, QStringLiteral(" "));
    QApplication::sendEvent(target, &press);
}

struct MetricsHarness
{
    MetricsHarness()
    {
        auto *facet = Fixture.Study->Metrics();
        List.SetItemsSource(facet->Items());
        List.SetSelectCmd(facet->SelectCmd());
        List.SetDeselectCmd(facet->DeselectCmd());
        List.SetClearAllCmd(facet->ClearAllCmd());
        List.SetHeader(QStringLiteral("Metrics"));
        List.resize(200, 220);
    }
    StudyTesting::StudyFixture Fixture;
    SelectableMetricsListBox List;
};

// A bodies list over the study's bodies, shown.
struct BodiesHarness
{
    explicit BodiesHarness(int height)
    {
        List.SetItemsSource(Fixture.Study->Bodies()->Items());
        List.resize(220, height);
        List.show();
    }
    StudyTesting::StudyFixture Fixture;
    GroupedSelectableBodiesListBox List;
};

} // namespace

TEST(SelectableMetricsListBox, NamedPartsAndRowsThatFollowTheirMetric)
{
    MetricsHarness h;
    EXPECT_EQ(h.List.objectName(), "SelectableMetricsListBoxControl");
    EXPECT_EQ(h.List.List()->objectName(), "MetricSelectionsListBox");
    QStringList menu;
    for (QAction *action : h.List.ContextMenu()->actions())
        menu << action->objectName() + "=" + action->text();
    EXPECT_EQ(menu.join(", "), "SelectMetricsMenuItem=Select, DeselectMetricsMenuItem=Deselect, "
                               "ClearAllMetricsMenuItem=Clear All");
    const QStringList rows = RowTexts(h.List);
    ASSERT_EQ(rows.size(), 5);

    // Under the equatorial plane Sign Position is unavailable: its row is disabled at once.
    h.Fixture.Tick({0});
    const int sign = int(rows.indexOf("Sign Position"));
    ASSERT_GE(sign, 0);
    const auto flags = [&] {
        return h.List.List()->model()->flags(h.List.List()->model()->index(sign, 0));
    };
    EXPECT_TRUE(flags() & Qt::ItemIsEnabled);
    h.Fixture.Study->SetReferencePlane(Qv::SwissEphemeris::ReferencePlane::Equatorial);
    EXPECT_FALSE(flags() & Qt::ItemIsEnabled);
    h.Fixture.Study->SetReferencePlane(Qv::SwissEphemeris::ReferencePlane::Ecliptic);
    EXPECT_TRUE(flags() & Qt::ItemIsEnabled);
}

TEST(SelectableMetricsListBox, RowsAreRebuiltOnlyWhenOrderOrMembershipChanges)
{
    MetricsHarness h;
    QSignalSpy resets(h.List.Rows(), &QAbstractItemModel::modelReset);
    // A tick is a change of the items, not of the list.
    (*h.Fixture.Study->Metrics()->Items())[0]->SetIsSelected(true);
    EXPECT_EQ(resets.count(), 0);
    // A new source always rebuilds.
    h.List.SetItemsSource(h.Fixture.Study->Metrics()->Items());
    EXPECT_EQ(resets.count(), 1);
}

TEST(SelectableMetricsListBox, SpaceFlipsEveryHighlightedRowUnlessLocked)
{
    MetricsHarness h;
    const auto &items = *h.Fixture.Study->Metrics()->Items();
    const bool first = items[0]->IsSelected();
    const bool third = items[2]->IsSelected();
    Highlight(h.List, {0, 2});
    PressSpace(h.List.List());
    EXPECT_NE(items[0]->IsSelected(), first);
    EXPECT_NE(items[2]->IsSelected(), third);

    h.List.SetIsLocked(true);
    PressSpace(h.List.List());
    EXPECT_NE(items[0]->IsSelected(), first);
    EXPECT_FALSE(h.List.List()->model()->flags(h.List.List()->model()->index(0, 0))
                 & Qt::ItemIsEnabled);
}

TEST(SelectableMetricsListBox, KeyboardFocusHighlightsAndLeavingClearsTheHighlight)
{
    MetricsHarness h;
    QWidget window;
    auto *before = new QLineEdit(&window);
    h.List.setParent(&window);
    window.show();
    QApplication::setActiveWindow(&window);
    before->setFocus();

    // A click does not highlight; Tab does.
    h.List.List()->setFocus(Qt::MouseFocusReason);
    EXPECT_FALSE(h.List.List()->selectionModel()->hasSelection());
    before->setFocus();
    ProcessPendingEvents();
    h.List.List()->setFocus(Qt::TabFocusReason);
    EXPECT_TRUE(h.List.List()->selectionModel()->hasSelection());

    before->setFocus(Qt::TabFocusReason);
    ProcessPendingEvents();
    EXPECT_FALSE(h.List.List()->selectionModel()->hasSelection());
    h.List.setParent(nullptr);
}

TEST(SelectableMetricsListBox, TheMenuCommandsGetTheHighlightedRowsOrTheWholeSource)
{
    MetricsHarness h;
    const auto &items = *h.Fixture.Study->Metrics()->Items();
    for (const auto &item : items)
        item->SetIsSelected(false);
    Highlight(h.List, {1, 3});
    h.List.ContextMenu()->actions()[0]->trigger();
    EXPECT_TRUE(items[1]->IsSelected());
    EXPECT_TRUE(items[3]->IsSelected());
    EXPECT_FALSE(items[0]->IsSelected());

    h.List.ContextMenu()->actions()[2]->trigger();
    for (const auto &item : items)
        EXPECT_FALSE(item->IsSelected());
}

namespace {

// A metrics list in a shown, active window beside a text box, its guard on a fake clock.
struct FocusHarness : MetricsHarness
{
    FocusHarness()
    {
        Edit = new QLineEdit(&Window);
        List.setParent(&Window);
        List.move(0, 30);
        List.FocusGuard()->SetClock(Clock);
        Window.resize(240, 300);
        Window.show();
        QApplication::setActiveWindow(&Window);
        Edit->setFocus();
    }
    ~FocusHarness() { List.setParent(nullptr); }

    ListBoxSelectionFocusGuard &Guard() const { return *List.FocusGuard(); }
    // A pointer release on the list, below its rows: the gesture window opens.
    void ReleasePointer()
    {
        QWidget *viewport = List.List()->viewport();
        const QPointF at(10, viewport->height() - 2);
        QMouseEvent release(QEvent::MouseButtonRelease, at, viewport->mapToGlobal(at),
                            Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(viewport, &release);
    }
    bool HasHighlight() const { return List.List()->selectionModel()->hasSelection(); }

    QWidget Window;
    QLineEdit *Edit;
    std::shared_ptr<Qv::TestSupport::FakeClock> Clock
        = std::make_shared<Qv::TestSupport::FakeClock>();
};

} // namespace

// Focus that leaves during a click or while the row menu is open keeps the highlight until the
// click's work or the menu's closing is over; then it goes if focus is still outside.
TEST(ListBoxSelectionFocusGuard, FocusLostDuringAGestureOrAnOpenMenuClearsTheHighlightLater)
{
    const struct
    {
        const char *Name;
        bool Menu;
        bool FocusComesBack;
    } cases[] = {
        {"click, focus stays outside", false, false},
        {"click, focus comes back", false, true},
        {"menu, focus stays outside", true, false},
        {"menu, focus comes back", true, true},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.Name);
        FocusHarness h;
        h.List.List()->setFocus(Qt::MouseFocusReason);
        Highlight(h.List, {1});
        if (c.Menu)
            emit h.List.ContextMenu()->aboutToShow();
        else
            h.ReleasePointer();
        h.Edit->setFocus(Qt::TabFocusReason);
        EXPECT_TRUE(h.HasHighlight());
        EXPECT_TRUE(h.Guard().IsClearDeferred());
        if (c.FocusComesBack)
            h.List.List()->setFocus(Qt::MouseFocusReason);
        if (c.Menu)
            emit h.List.ContextMenu()->aboutToHide();
        ProcessPendingEvents();
        EXPECT_FALSE(h.Guard().IsGestureWindowOpen());
        EXPECT_FALSE(h.Guard().IsClearDeferred());
        // The menu's own closing clears the highlight in any case.
        EXPECT_EQ(h.HasHighlight(), c.FocusComesBack && !c.Menu);
    }
}

// A tick changed while the user works in the list brings focus back to its row 50 ms after the
// last such change, should focus have gone elsewhere meanwhile.
TEST(ListBoxSelectionFocusGuard, FocusComesBackToTheTickedRowFiftyMillisecondsAfterTheLastTick)
{
    FocusHarness h;
    const auto &items = *h.Fixture.Study->Metrics()->Items();
    h.List.List()->setFocus(Qt::MouseFocusReason);
    Highlight(h.List, {2});
    h.ReleasePointer();
    items[2]->SetIsSelected(!items[2]->IsSelected());
    EXPECT_EQ(h.Guard().PendingItem(), items[2].get());
    h.Edit->setFocus(Qt::TabFocusReason);
    ProcessPendingEvents();

    // A second change restarts the wait; the first item stays the one to return to.
    h.Clock->Advance(std::chrono::milliseconds(40));
    h.List.List()->setFocus(Qt::MouseFocusReason);
    items[3]->SetIsSelected(!items[3]->IsSelected());
    h.Edit->setFocus(Qt::TabFocusReason);
    h.Clock->Advance(std::chrono::milliseconds(49));
    EXPECT_TRUE(h.Edit->hasFocus());
    EXPECT_EQ(h.Guard().PendingItem(), items[2].get());
    h.Clock->Advance(std::chrono::milliseconds(1));
    EXPECT_TRUE(h.List.List()->hasFocus());
    EXPECT_EQ(h.List.List()->currentIndex().row(), 2);
    EXPECT_EQ(h.Guard().PendingItem(), nullptr);
    // Focus is back inside: the highlight stays.
    EXPECT_TRUE(h.HasHighlight());
}

// Ticks changed from outside while focus is elsewhere, and ticks of metrics the plane gate
// holds back, never move focus.
TEST(ListBoxSelectionFocusGuard, TicksFromOutsideOrOfUnavailableMetricsNeverMoveFocus)
{
    FocusHarness h;
    const auto &items = *h.Fixture.Study->Metrics()->Items();
    items[0]->SetIsSelected(!items[0]->IsSelected());
    EXPECT_EQ(h.Guard().PendingItem(), nullptr);
    h.Clock->Advance(std::chrono::milliseconds(100));
    EXPECT_TRUE(h.Edit->hasFocus());

    // Sign Position is unavailable under the equatorial plane once a body is ticked.
    h.Fixture.Tick({0});
    h.Fixture.Study->SetReferencePlane(Qv::SwissEphemeris::ReferencePlane::Equatorial);
    const int sign = int(RowTexts(h.List).indexOf("Sign Position"));
    ASSERT_GE(sign, 0);
    ASSERT_FALSE(items[std::size_t(sign)]->IsAvailable());
    h.List.List()->setFocus(Qt::MouseFocusReason);
    h.ReleasePointer();
    // A request that differs from the remembered choice is announced, though nothing shows.
    const auto &held = items[std::size_t(sign)];
    QSignalSpy announced(held.get(), &Qv::Platform::ObservableObject::PropertyChanged);
    held->SetIsSelected(!held->OverriddenSelection().value_or(false));
    EXPECT_TRUE(announced.contains(
        QVariantList{QString(Qv::Controls::Contracts::ISelectableItem::IsSelectedProperty)}));
    EXPECT_EQ(h.Guard().PendingItem(), nullptr);
}

// Space while the study is locked changes nothing and opens no gesture window.
TEST(ListBoxSelectionFocusGuard, LockedSpaceOpensNoGestureWindow)
{
    FocusHarness h;
    h.List.SetIsLocked(true);
    PressSpace(h.List.List());
    QKeyEvent release(QEvent::KeyRelease, Qt::Key_Space, Qt::NoModifier, QStringLiteral(" "));
    QApplication::sendEvent(h.List.List(), &release);
    h.ReleasePointer();
    EXPECT_FALSE(h.Guard().IsGestureWindowOpen());
    h.List.SetIsLocked(false);
    PressSpace(h.List.List());
    EXPECT_TRUE(h.Guard().IsGestureWindowOpen());
    ProcessPendingEvents();
    EXPECT_FALSE(h.Guard().IsGestureWindowOpen());
}

TEST(GroupedSelectableBodiesListBox, GroupsBodiesAndExpandsThoseWithASelection)
{
    StudyTesting::StudyFixture fixture;
    GroupedSelectableBodiesListBox list;
    list.SetItemsSource(fixture.Study->Bodies()->Items());
    // Nothing selected: only the planets are shown.
    QStringList rows = RowTexts(list);
    ASSERT_FALSE(rows.isEmpty());
    int headers = 0;
    for (const QString &row : rows)
        headers += row.startsWith("# ") ? 1 : 0;
    EXPECT_GT(headers, 1);
    EXPECT_EQ(rows[0], "# Planets") << rows.join(", ").toStdString();

    // A tick does not rebuild the rows.
    QSignalSpy resets(list.Rows(), &QAbstractItemModel::modelReset);
    fixture.Tick({0});
    EXPECT_EQ(resets.count(), 0);

    // A new source gives every group its first expansion again: the one with the Sun.
    list.SetItemsSource(fixture.Study->Bodies()->Items());
    EXPECT_EQ(RowTexts(list), rows);
}

TEST(GroupedSelectableBodiesListBox, HeadersExpandAndCollapseByKeyAndClickButAreNeverHighlighted)
{
    BodiesHarness h(600);
    GroupedSelectableBodiesListBox &list = h.List;
    const QStringList before = RowTexts(list);
    // The second header is collapsed at first.
    int second = -1;
    for (int i = 1; i < before.size(); ++i)
        if (before[i].startsWith("# ")) {
            second = i;
            break;
        }
    ASSERT_GT(second, 0);
    QListView *view = list.List();
    view->setCurrentIndex(view->model()->index(second, 0));

    const auto key = [&](int k) {
        QKeyEvent press(QEvent::KeyPress, k, Qt::NoModifier);
        QApplication::sendEvent(view, &press);
        return press.isAccepted();
    };
    key(Qt::Key_Right);
    const int expanded = int(RowTexts(list).size());
    EXPECT_GT(expanded, before.size());
    EXPECT_FALSE(RowTexts(list)[second + 1].startsWith("# "));
    key(Qt::Key_Left);
    EXPECT_EQ(RowTexts(list), before);
    key(Qt::Key_Space);
    EXPECT_EQ(RowTexts(list).size(), expanded);
    key(Qt::Key_Return);
    EXPECT_EQ(RowTexts(list), before);

    // A click on a header toggles it and does not highlight it.
    const QRect header = view->visualRect(view->model()->index(second, 0));
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, header.center());
    EXPECT_EQ(RowTexts(list).size(), expanded);
    EXPECT_FALSE(view->selectionModel()->hasSelection());
    // A range over a header keeps only body rows.
    view->selectionModel()->select(
        QItemSelection(view->model()->index(0, 0), view->model()->index(3, 0)),
        QItemSelectionModel::Select);
    EXPECT_EQ(list.HighlightedRows().size(), 3);
    for (const QModelIndex &index : view->selectionModel()->selectedIndexes())
        EXPECT_FALSE(index.data(SelectionRowsModel::IsHeaderRole).toBool());
}

TEST(GroupedSelectableBodiesListBox, ClearAllGetsTheWholeSourceAndSelectTheHighlightedBodies)
{
    StudyTesting::StudyFixture fixture;
    GroupedSelectableBodiesListBox list;
    auto *facet = fixture.Study->Bodies();
    list.SetItemsSource(facet->Items());
    list.SetSelectCmd(facet->SelectCmd());
    list.SetClearAllCmd(facet->ClearAllCmd());
    Highlight(list, {1, 2});
    list.ContextMenu()->actions()[0]->trigger();
    EXPECT_EQ(fixture.ModelBodyNumbers().size(), 2);
    list.ContextMenu()->actions()[2]->trigger();
    EXPECT_TRUE(fixture.ModelBodyNumbers().empty());
    QStringList names;
    for (QAction *action : list.ContextMenu()->actions())
        if (!action->isSeparator())
            names << action->objectName();
    EXPECT_EQ(names.join(", "),
              "SelectBodiesMenuItem, DeselectBodiesMenuItem, ClearAllBodiesMenuItem, "
              "GroupedSelectableBodiesListBoxPresetsMenuItem, NewPresetMenuItem, "
              "ClearDefaultPresetMenuItem");
}

// Opening a group turns its chevron down over 150 ms at an even pace and grows the rows it
// reveals in from nothing, fading in, over 150 ms with a cubic ease-out; the rows below move
// with them. Each revealed row enters once; closing a group halfway turns the chevron back
// from where it stands.
TEST(GroupedSelectableBodiesListBox, OpeningAGroupTurnsItsChevronAndGrowsItsRowsIn)
{
    BodiesHarness h(900);
    GroupedSelectableBodiesListBox &list = h.List;
    QListView *view = list.List();
    SelectionRowsModel *rows = list.Rows();
    // The second group is closed at first; the row after it is the third header.
    int second = -1;
    for (int i = 1; i < rows->rowCount() && second < 0; ++i)
        if (qobject_cast<SelectableBodyGroup *>(rows->RowAt(i)))
            second = i;
    ASSERT_GT(second, 0);
    auto *group = qobject_cast<SelectableBodyGroup *>(rows->RowAt(second));
    QObject *nextHeader = rows->RowAt(second + 1);
    EXPECT_EQ(list.ChevronAngle(group), 0.0);
    EXPECT_EQ(list.ChevronTurn(group), nullptr);

    group->SetIsExpanded(true);
    QObject *first = rows->RowAt(second + 1);
    const int revealed = rows->RowOf(nextHeader) - second - 1;
    ASSERT_GT(revealed, 0);
    QVariantAnimation *turn = list.ChevronTurn(group);
    QVariantAnimation *entrance = list.RowEntrance(first);
    ASSERT_NE(turn, nullptr);
    ASSERT_NE(entrance, nullptr);
    EXPECT_EQ(turn->duration(), 150);
    EXPECT_EQ(entrance->duration(), 150);
    EXPECT_EQ(entrance->easingCurve().type(), QEasingCurve::OutCubic);
    // The rows of one expansion come in together; rows that were there already do not move in.
    EXPECT_EQ(list.RowEntrance(rows->RowAt(second + revealed)), entrance);
    EXPECT_EQ(list.RowEntrance(rows->RowAt(1)), nullptr);

    const auto rect = [&](const QObject *row) {
        return view->visualRect(rows->index(rows->RowOf(row)));
    };
    const int headerBottom = rect(group).bottom() + 1;
    turn->pause();
    entrance->pause();
    for (int ms : {0, 75, 150}) {
        SCOPED_TRACE(ms);
        turn->setCurrentTime(ms);
        entrance->setCurrentTime(ms);
        const double progress = ms / 150.0;
        const int height
            = qRound(26 * QEasingCurve(QEasingCurve::OutCubic).valueForProgress(progress));
        EXPECT_NEAR(list.ChevronAngle(group), 90 * progress, 1e-6);
        EXPECT_EQ(rect(first).height(), height);
        EXPECT_EQ(rect(nextHeader).top(), headerBottom + revealed * height);
    }
    EXPECT_EQ(list.ChevronTurn(group), nullptr);
    EXPECT_EQ(list.RowEntrance(first), nullptr);
    EXPECT_EQ(list.ChevronAngle(group), 90.0);

    // Another group's expansion brings in only its own rows.
    auto *third = qobject_cast<SelectableBodyGroup *>(nextHeader);
    ASSERT_NE(third, nullptr);
    third->SetIsExpanded(true);
    EXPECT_EQ(list.RowEntrance(first), nullptr);
    EXPECT_NE(list.RowEntrance(rows->RowAt(rows->RowOf(third) + 1)), nullptr);

    // Closed halfway through its turn, the chevron goes back from 45 degrees.
    group->SetIsExpanded(false);
    list.ChevronTurn(group)->setCurrentTime(150);
    group->SetIsExpanded(true);
    EXPECT_NE(list.RowEntrance(first), nullptr);
    turn = list.ChevronTurn(group);
    ASSERT_NE(turn, nullptr);
    turn->pause();
    turn->setCurrentTime(75);
    group->SetIsExpanded(false);
    // Collapsed rows forget their entrance.
    EXPECT_EQ(list.RowEntrance(first), nullptr);
    turn = list.ChevronTurn(group);
    ASSERT_NE(turn, nullptr);
    turn->pause();
    EXPECT_NEAR(list.ChevronAngle(group), 45, 1e-6);
    turn->setCurrentTime(150);
    EXPECT_EQ(list.ChevronAngle(group), 0.0);
}

// With the program's animations switched to instant, a group opens at once.
TEST(GroupedSelectableBodiesListBox, InstantAnimationsOpenAGroupAtOnce)
{
    Qv::Platform::Widgets::Animations::SetInstant(true);
    BodiesHarness h(900);
    GroupedSelectableBodiesListBox &list = h.List;
    SelectableBodyGroup *group = nullptr;
    for (QObject *row : list.Rows()->Rows())
        if (auto *header = qobject_cast<SelectableBodyGroup *>(row);
            header && !header->IsExpanded())
            group = header;
    ASSERT_NE(group, nullptr);
    group->SetIsExpanded(true);
    const int first = list.Rows()->RowOf(group) + 1;
    EXPECT_EQ(list.ChevronTurn(group), nullptr);
    EXPECT_EQ(list.RowEntrance(list.Rows()->RowAt(first)), nullptr);
    EXPECT_EQ(list.ChevronAngle(group), 90.0);
    EXPECT_EQ(list.List()->visualRect(list.Rows()->index(first)).height(), 26);
    Qv::Platform::Widgets::Animations::SetInstant(false);
}

// The "Presets" submenu lists the presets with the chevron on the default one only, and each
// preset entry has its own menu for that preset.
TEST(GroupedSelectableBodiesListBox, PresetsSubmenuMarksTheDefaultAndOffersEachPresetsMenu)
{
    using Qv::AppServices::SwissEph::Presets::SelectableBodiesPreset;
    // The chevron's geometry, as the control styles define it.
    auto &theme = Qv::Platform::Widgets::ThemeRegistry::Current();
    if (!theme.HasGeometry(QStringLiteral("ChevronPathDataRight")))
        theme.DefineGeometry(QStringLiteral("ChevronPathDataRight"),
                             QStringLiteral("M0,0 L7,6 L0,12"));
    GroupedSelectableBodiesListBox list;
    Qv::Platform::ObservableList<std::shared_ptr<SelectableBodiesPreset>> presets;
    presets.Add(std::make_shared<SelectableBodiesPreset>(QStringLiteral("Inner"),
                                                         std::vector<std::int32_t>{0, 1}));
    presets.Add(std::make_shared<SelectableBodiesPreset>(QStringLiteral("Sun & Moon"),
                                                         std::vector<std::int32_t>{0, 1}));
    presets[1]->SetIsDefault(true);
    list.SetPresetItemsSource(&presets);
    const QList<QAction *> entries = list.PresetsMenu()->actions();
    ASSERT_EQ(entries.size(), 2);
    EXPECT_EQ(entries[1]->text(), "Sun && Moon");
    EXPECT_TRUE(entries[0]->icon().isNull());
    EXPECT_FALSE(entries[1]->icon().isNull());

    list.PresetsSection()->OpenPresetContextMenu(entries[1], QPoint(10, 10));
    QMenu *context = list.PresetsSection()->PresetContextMenu();
    ASSERT_NE(context, nullptr);
    QStringList items;
    for (QAction *action : context->actions())
        items << action->objectName() + "=" + action->text();
    EXPECT_EQ(items.join(", "), "SetDefaultPresetMenuItem=&Set Default, "
                                "RenamePresetMenuItem=&Rename, ReplacePresetMenuItem=R&eplace, "
                                "DeletePresetMenuItem=&Delete");
    context->close();
}

// A group's name is set in the list's own size, semi-bold, at 90 % strength: as wide as the
// name in the list's font at that weight, and never as dark as full-strength ink.
TEST(GroupedSelectableBodiesListBox, GroupNamesKeepTheListsSize)
{
    auto &theme = Qv::Platform::Widgets::ThemeRegistry::Current();
    if (!theme.FindColor(QStringLiteral("TextFillColorPrimary"),
                         Qv::Platform::Widgets::ThemeVariant::Light))
        theme.DefineColor(QStringLiteral("TextFillColorPrimary"), Qt::black, Qt::black);
    const QColor ink = theme.Color(QStringLiteral("TextFillColorPrimary"));
    BodiesHarness h(400);
    QListView *view = h.List.List();
    QFont font = view->font();
    font.setPixelSize(12);
    view->setFont(font);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&h.List));
    const QModelIndex header = view->model()->index(0, 0);
    ASSERT_TRUE(header.data(SelectionRowsModel::IsHeaderRole).toBool());
    const QString name = header.data().toString();
    const QRect row = view->visualRect(header);
    const QImage image = view->viewport()->grab().toImage();
    const QColor ground = image.pixelColor(row.right() - 2, row.center().y());

    // The name's ink, right of the chevron.
    int first = -1;
    int last = -1;
    int darkest = 255 * 3;
    for (int x = row.left() + 30; x <= row.right(); ++x)
        for (int y = row.top(); y <= row.bottom(); ++y) {
            const QColor c = image.pixelColor(x, y);
            const int distance = std::abs(c.red() - ground.red())
                                 + std::abs(c.green() - ground.green())
                                 + std::abs(c.blue() - ground.blue());
            if (distance < 60)
                continue;
            first = first < 0 ? x : first;
            last = x;
            darkest = std::min(darkest, c.red() + c.green() + c.blue());
        }
    ASSERT_GE(first, 0);
    QFont semiBold = font;
    semiBold.setWeight(QFont::DemiBold);
    EXPECT_NEAR(last - first + 1, QFontMetrics(semiBold).boundingRect(name).width(), 2);
    const auto strength = [&](const QColor &c) {
        return c.red() + c.green() + c.blue();
    };
    const int expected = qRound(0.9 * strength(ink) + 0.1 * strength(ground));
    EXPECT_NEAR(darkest, expected, 12);
}
