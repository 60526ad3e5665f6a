#include <Qv.Controls.Core/Dropdown.h>

#include <Qv.Platform.Widgets/Animations.h>
#include <Qv.Platform.Widgets/StyleClasses.h>
#include <Qv.Platform.Widgets/ThemeBackground.h>

#include <QAbstractItemModelTester>
#include <QLineEdit>
#include <QListView>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>

#include "KitLook.h"

#include <gmock/gmock.h>

using Qv::Controls::Core::Dropdown;
using Qv::Controls::Core::ItemRole;

namespace {

struct Thing
{
    virtual ~Thing() = default;
};

struct NamedThing final : Thing, Qv::Library::Interfaces::INamedItem
{
    explicit NamedThing(QString name)
        : m_Name(std::move(name))
    { }
    QString Name() const override { return m_Name; }
    QString m_Name;
};

using ThingPtr = std::shared_ptr<Thing>;

class DropdownFixture : public ::testing::Test
{
protected:
    DropdownFixture()
    {
        UseApplicationLook();
        Qv::Platform::Widgets::Animations::SetInstant(true);
        auto *layout = new QVBoxLayout(&window);
        layout->addWidget(dropdown);
        layout->addWidget(after);
        for (const char *name : {"Tropical", "Sidereal", "Draconic"})
            things.Add(std::make_shared<NamedThing>(QString::fromLatin1(name)));
        dropdown->SetItemsSource(&things);
        dropdown->SetText(QStringLiteral("Tropical"));
        window.resize(240, 80);
        window.show();
        window.activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&window));
        dropdown->setFocus();
    }
    ~DropdownFixture() override { Qv::Platform::Widgets::Animations::SetInstant(false); }

    QString SelectedName() const
    {
        const auto item = dropdown->SelectedItem().value<ThingPtr>();
        const auto *named = dynamic_cast<const NamedThing *>(item.get());
        return named ? named->Name() : QStringLiteral("none");
    }

    // Sends the key to whatever has the keys now: the open list, else the box.
    void Press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        QWidget *target
            = dropdown->IsDropDownOpen() ? static_cast<QWidget *>(dropdown->ListView()) : dropdown;
        QTest::keyClick(target, key, modifiers);
    }

    QWidget window;
    Dropdown *dropdown = new Dropdown;
    QLineEdit *after = new QLineEdit;
    Qv::Platform::ObservableList<ThingPtr> things;
};

} // namespace

// Keys on the closed box and in the open list: the highlight moves without changing the value;
// only Enter and Tab commit.
TEST_F(DropdownFixture, KeyTable)
{
    struct Case
    {
        const char *Name;
        std::vector<std::pair<Qt::Key, Qt::KeyboardModifiers>> Keys;
        bool Open;
        int Highlight;
        QString Selected;
    };
    const Qt::KeyboardModifiers none = Qt::NoModifier;
    const std::vector<Case> cases = {
        {"Down opens with the first highlighted", {{Qt::Key_Down, none}}, true, 0, "none"},
        {"Up opens with the last highlighted", {{Qt::Key_Up, none}}, true, 2, "none"},
        {"Down walks the list", {{Qt::Key_Down, none}, {Qt::Key_Down, none}}, true, 1, "none"},
        {"Down on the last item stays there",
         {{Qt::Key_Up, none}, {Qt::Key_Down, none}},
         true,
         2,
         "none"},
        {"Up on the first item closes without committing",
         {{Qt::Key_Down, none}, {Qt::Key_Up, none}},
         false,
         -1,
         "none"},
        {"Enter commits the highlight",
         {{Qt::Key_Down, none}, {Qt::Key_Down, none}, {Qt::Key_Return, none}},
         false,
         -1,
         "Sidereal"},
        {"Escape closes without committing",
         {{Qt::Key_Down, none}, {Qt::Key_Escape, none}},
         false,
         -1,
         "none"},
        {"F4 opens with no highlight", {{Qt::Key_F4, none}}, true, -1, "none"},
        {"Alt+Down opens with no highlight", {{Qt::Key_Down, Qt::AltModifier}}, true, -1, "none"},
        {"Space opens with no highlight", {{Qt::Key_Space, none}}, true, -1, "none"},
        {"Enter opens with no highlight", {{Qt::Key_Return, none}}, true, -1, "none"},
        {"Enter with no highlight keeps the list open",
         {{Qt::Key_F4, none}, {Qt::Key_Return, none}},
         true,
         -1,
         "none"},
        {"Down after opening without highlight highlights the first",
         {{Qt::Key_F4, none}, {Qt::Key_Down, none}},
         true,
         0,
         "none"},
        {"Up after opening without highlight highlights the last",
         {{Qt::Key_F4, none}, {Qt::Key_Up, none}},
         true,
         2,
         "none"},
        {"letters neither search nor move the highlight",
         {{Qt::Key_Down, none}, {Qt::Key_D, none}, {Qt::Key_End, none}, {Qt::Key_PageDown, none}},
         true,
         0,
         "none"},
        {"letters on the closed box do nothing", {{Qt::Key_S, none}}, false, -1, "none"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.Name);
        dropdown->CloseDropDown();
        dropdown->SetSelectedItem({});
        for (const auto &[key, modifiers] : c.Keys)
            Press(key, modifiers);
        EXPECT_EQ(dropdown->IsDropDownOpen(), c.Open);
        EXPECT_EQ(dropdown->HighlightIndex(), c.Highlight);
        EXPECT_EQ(SelectedName(), c.Selected);
    }
}

TEST_F(DropdownFixture, TabCommitsTheHighlightAndMovesOn)
{
    Press(Qt::Key_Down);
    Press(Qt::Key_Tab);
    EXPECT_FALSE(dropdown->IsDropDownOpen());
    EXPECT_EQ(SelectedName(), QStringLiteral("Tropical"));
    EXPECT_TRUE(after->hasFocus());
}

TEST_F(DropdownFixture, TabWithoutHighlightClosesAndMovesOn)
{
    Press(Qt::Key_F4);
    Press(Qt::Key_Tab);
    EXPECT_FALSE(dropdown->IsDropDownOpen());
    EXPECT_EQ(SelectedName(), QStringLiteral("none"));
    EXPECT_TRUE(after->hasFocus());
}

TEST_F(DropdownFixture, ClickingAnItemCommitsIt)
{
    QSignalSpy committed(dropdown, &Dropdown::SelectedItemChanged);
    QTest::mouseClick(dropdown, Qt::LeftButton);
    ASSERT_TRUE(dropdown->IsDropDownOpen());
    EXPECT_EQ(dropdown->HighlightIndex(), -1);
    QListView *list = dropdown->ListView();
    const QRect third = list->visualRect(list->model()->index(2, 0));
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, third.center());
    EXPECT_FALSE(dropdown->IsDropDownOpen());
    EXPECT_EQ(SelectedName(), QStringLiteral("Draconic"));
    EXPECT_EQ(committed.count(), 1);
    // The host's text is the only text: the control never writes it.
    EXPECT_EQ(dropdown->Text(), QStringLiteral("Tropical"));
}

TEST_F(DropdownFixture, AClosedListKeepsNoSelectionOfItsOwn)
{
    Press(Qt::Key_Down);
    Press(Qt::Key_Return);
    EXPECT_FALSE(dropdown->ListView()->selectionModel()->hasSelection());
    Press(Qt::Key_F4);
    EXPECT_EQ(dropdown->HighlightIndex(), -1);
    EXPECT_FALSE(dropdown->ListView()->selectionModel()->hasSelection());
}

TEST_F(DropdownFixture, AnItemThatIsNoNamedItemIsNeverCommitted)
{
    things.Insert(0, std::make_shared<Thing>());
    Press(Qt::Key_Down);
    Press(Qt::Key_Return);
    EXPECT_TRUE(dropdown->IsDropDownOpen());
    EXPECT_EQ(SelectedName(), QStringLiteral("none"));
    EXPECT_EQ(dropdown->ItemsModel()->index(0, 0).data().toString(), QString());
}

TEST_F(DropdownFixture, AnEmptyListOpensAndChangesNothing)
{
    things.Clear();
    Press(Qt::Key_Down);
    EXPECT_TRUE(dropdown->IsDropDownOpen());
    EXPECT_EQ(dropdown->HighlightIndex(), -1);
    Press(Qt::Key_Down);
    Press(Qt::Key_Up);
    Press(Qt::Key_Return);
    EXPECT_EQ(dropdown->HighlightIndex(), -1);
    EXPECT_EQ(SelectedName(), QStringLiteral("none"));
}

TEST_F(DropdownFixture, LockedIgnoresKeysAndHidesTheTexts)
{
    dropdown->SetIsLocked(true);
    EXPECT_FALSE(dropdown->isEnabled());
    Press(Qt::Key_Down);
    EXPECT_FALSE(dropdown->IsDropDownOpen());
    EXPECT_EQ(dropdown->ItemsModel()->index(0, 0).data().toString(), QString());
    dropdown->SetIsLocked(false);
    EXPECT_EQ(dropdown->ItemsModel()->index(0, 0).data().toString(), QStringLiteral("Tropical"));
}

// The open list shows whole 26 px rows inside its 1 px border: every row and no scroll bar while
// they fit (up to seven), else seven rows that the wheel scrolls down to the last row's bottom
// edge and no further. Opening with Up shows the last row, and the first too when all fit.
TEST_F(DropdownFixture, TheOpenListShowsWholeRows)
{
    constexpr int Row = 26;
    constexpr int MostRows = 7;
    for (int count : {1, 3, MostRows, MostRows + 1, 20}) {
        SCOPED_TRACE(count);
        things.Clear();
        for (int n = 0; n < count; ++n)
            things.Add(std::make_shared<NamedThing>(QStringLiteral("Choice %1").arg(n)));
        Press(Qt::Key_Up);
        ASSERT_TRUE(dropdown->IsDropDownOpen());
        QListView *list = dropdown->ListView();
        QAbstractItemModel *model = list->model();
        const int rows = std::min(count, MostRows);
        EXPECT_EQ(dropdown->Popup()->height(), rows * Row + 2);
        EXPECT_EQ(list->geometry(), dropdown->Popup()->rect().adjusted(1, 1, -1, -1));
        EXPECT_EQ(list->viewport()->height(), rows * Row);
        EXPECT_EQ(list->verticalScrollBar()->isVisible(), count > MostRows);
        const QRect last = list->visualRect(model->index(count - 1, 0));
        EXPECT_EQ(last.bottom(), list->viewport()->height() - 1);
        if (count <= MostRows) {
            EXPECT_EQ(list->visualRect(model->index(0, 0)).top(), 0);
        }

        // The wheel from the top down as far as it goes.
        list->scrollToTop();
        for (int turn = 0; turn < count; ++turn) {
            QWheelEvent wheel(QPointF(5, 5), list->viewport()->mapToGlobal(QPointF(5, 5)), {},
                              QPoint(0, -120), Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase,
                              false);
            QCoreApplication::sendEvent(list->viewport(), &wheel);
        }
        EXPECT_EQ(list->visualRect(model->index(count - 1, 0)).bottom(),
                  list->viewport()->height() - 1);
        Press(Qt::Key_Escape);
    }
}

TEST_F(DropdownFixture, TheWheelNeverChangesTheValue)
{
    QWheelEvent wheel(QPointF(5, 5), dropdown->mapToGlobal(QPointF(5, 5)), {}, QPoint(0, -120),
                      Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(dropdown, &wheel);
    EXPECT_FALSE(wheel.isAccepted());
    EXPECT_EQ(SelectedName(), QStringLiteral("none"));
    EXPECT_FALSE(dropdown->IsDropDownOpen());
}

TEST_F(DropdownFixture, TheAccentHoldOutlastsTheCloseByOneTurn)
{
    using Qv::Platform::Widgets::StyleClasses;
    Press(Qt::Key_Down);
    EXPECT_TRUE(StyleClasses::Has(dropdown, QStringLiteral("accentHold")));
    Press(Qt::Key_Escape);
    EXPECT_TRUE(StyleClasses::Has(dropdown, QStringLiteral("accentHold")));
    QTest::qWait(1);
    EXPECT_FALSE(StyleClasses::Has(dropdown, QStringLiteral("accentHold")));
}

TEST_F(DropdownFixture, BoundSelectionIsWrittenAndReadBack)
{
    ThingPtr source;
    dropdown->BindSelectedItem(
        [&source] { return QVariant::fromValue(source); },
        [&source](const QVariant &item) { source = item.value<ThingPtr>(); });
    Press(Qt::Key_Up);
    Press(Qt::Key_Return);
    ASSERT_TRUE(source);
    EXPECT_EQ(dynamic_cast<NamedThing *>(source.get())->Name(), QStringLiteral("Draconic"));
    source = things[0];
    dropdown->RefreshSelectedItemFromSource();
    EXPECT_EQ(SelectedName(), QStringLiteral("Tropical"));
}

TEST_F(DropdownFixture, TheItemModelPassesTheModelTester)
{
    QAbstractItemModelTester tester(dropdown->ItemsModel(),
                                    QAbstractItemModelTester::FailureReportingMode::Fatal);
    things.Add(std::make_shared<NamedThing>(QStringLiteral("Galactic")));
    things.Move(0, 3);
    things.RemoveAt(1);
    things.Replace(0, std::make_shared<Thing>());
    things.Clear();
    EXPECT_EQ(dropdown->ItemsModel()->rowCount(), 0);
}

// A pop-up laid out while hidden, before the list knew its rows (in a dialog whose content takes
// a sheet of its own), opens the first time at the rows' height, as every later open does.
TEST(DropdownInADialog, TheFirstOpenShowsWholeRowsOnly)
{
    UseApplicationLook();
    Qv::Platform::Widgets::Animations::SetInstant(true);
    QWidget window;
    window.setObjectName(QStringLiteral("DialogContent"));
    auto *layout = new QVBoxLayout(&window);
    auto *dropdown = new Dropdown;
    layout->addWidget(dropdown);
    // The content's own sheet comes once the fields are in place.
    Qv::Platform::Widgets::ThemeBackground::Set(&window,
                                                QStringLiteral("SolidBackgroundFillColorBase"));
    Qv::Platform::ObservableList<ThingPtr> things;
    things.Add(std::make_shared<NamedThing>(QStringLiteral("Tropical")));
    dropdown->SetItemsSource(&things);
    window.resize(240, 80);
    window.show();
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    // Laid out once while hidden, as a change of style lays out every window.
    dropdown->Popup()->layout()->activate();
    for (int open = 1; open <= 2; ++open) {
        SCOPED_TRACE(open);
        dropdown->setFocus();
        QTest::keyClick(dropdown, Qt::Key_Down);
        ASSERT_TRUE(dropdown->IsDropDownOpen());
        QListView *list = dropdown->ListView();
        EXPECT_EQ(dropdown->Popup()->height(), 26 + 2);
        EXPECT_EQ(list->geometry(), dropdown->Popup()->rect().adjusted(1, 1, -1, -1));
        QTest::keyClick(list, Qt::Key_Escape);
        ASSERT_FALSE(dropdown->IsDropDownOpen());
    }
    Qv::Platform::Widgets::Animations::SetInstant(false);
}
