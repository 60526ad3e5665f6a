#include <Qv.Controls.Core/PresetsFlyoutMenu.h>

#include <Qv.Platform.Widgets/Animations.h>
#include <Qv.Platform.Widgets/ThemeRegistry.h>

#include <QCursor>
#include <QMenu>
#include <QMouseEvent>
#include <QPushButton>
#include <QStyle>
#include <QTest>

#include "KitLook.h"
#include "StyledWidgetTest.h"

#include <gmock/gmock.h>

using Qv::Controls::Contracts::IPreset;
using Qv::Controls::Contracts::IPresetCommands;
using Qv::Controls::Core::PresetsFlyoutMenu;
using Qv::Platform::AsyncCommand;
using Qv::Platform::Command;

namespace {

class FakePreset final : public IPreset
{
public:
    FakePreset(QString name, bool isDefault)
        : m_Name(std::move(name))
        , m_IsDefault(isDefault)
    { }
    QString Name() const override { return m_Name; }
    void SetName(const QString &name) override
    {
        m_Name = name;
        emit NameChanged();
    }
    bool IsDefault() const override { return m_IsDefault; }
    void SetIsDefault(bool isDefault) override
    {
        m_IsDefault = isDefault;
        emit IsDefaultChanged();
    }

private:
    QString m_Name;
    bool m_IsDefault;
};

// Records each run as the command's name and the preset's name ("-" for none).
class RecordingCommands final : public IPresetCommands
{
public:
    AsyncCommand *NewCmd() const override { return m_New.get(); }
    AsyncCommand *ClearDefaultCmd() const override { return m_ClearDefault.get(); }
    Command *ApplyCmd() const override { return m_Apply.get(); }
    AsyncCommand *SetDefaultCmd() const override { return m_SetDefault.get(); }
    AsyncCommand *RenameCmd() const override { return m_Rename.get(); }
    AsyncCommand *ReplaceCmd() const override { return m_Replace.get(); }
    AsyncCommand *DeleteCmd() const override { return m_Delete.get(); }

    QStringList Runs;

private:
    std::unique_ptr<AsyncCommand> Async(const char *name)
    {
        return std::make_unique<AsyncCommand>(
            [this, name = QString::fromLatin1(name)](QVariant parameter) -> QCoro::Task<void> {
                Record(name, parameter);
                return []() -> QCoro::Task<void> {
                    co_return;
                }();
            });
    }
    void Record(const QString &name, const QVariant &parameter)
    {
        const auto preset = Qv::Controls::Contracts::PresetFromCommandParameter<IPreset>(parameter);
        Runs << name + QLatin1Char(' ') + (preset ? preset->Name() : QStringLiteral("-"));
    }

    std::unique_ptr<AsyncCommand> m_New = Async("New");
    std::unique_ptr<AsyncCommand> m_ClearDefault = Async("ClearDefault");
    std::unique_ptr<Command> m_Apply = std::make_unique<Command>(
        [this](const QVariant &parameter) { Record(QStringLiteral("Apply"), parameter); });
    std::unique_ptr<AsyncCommand> m_SetDefault = Async("SetDefault");
    std::unique_ptr<AsyncCommand> m_Rename = Async("Rename");
    std::unique_ptr<AsyncCommand> m_Replace = Async("Replace");
    std::unique_ptr<AsyncCommand> m_Delete = Async("Delete");
};

class PresetsFlyoutFixture : public ::testing::Test
{
protected:
    PresetsFlyoutFixture()
    {
        UseApplicationLook();
        Qv::Platform::Widgets::Animations::SetInstant(true);
        presets.Add(std::make_shared<FakePreset>(QStringLiteral("Geocentric"), false));
        presets.Add(std::make_shared<FakePreset>(QStringLiteral("Heliocentric & sidereal"), true));
        menu.SetItemsSource(&presets);
        menu.SetPresetCommands(&commands);
        menu.show();
    }
    ~PresetsFlyoutFixture() override { Qv::Platform::Widgets::Animations::SetInstant(false); }

    QStringList EntryNames(const QMenu *of) const
    {
        QStringList names;
        for (const QAction *action : of->actions())
            names << (action->objectName().isEmpty() ? action->text() : action->objectName());
        return names;
    }

    void RightClick(QAction *entry)
    {
        QMenu *sub = menu.PresetsMenu();
        const QPoint at = sub->actionGeometry(entry).center();
        QTest::mousePress(sub, Qt::RightButton, {}, at);
        QTest::mouseRelease(sub, Qt::RightButton, {}, at);
    }

    RecordingCommands commands;
    Qv::Platform::ObservableList<std::shared_ptr<FakePreset>> presets;
    PresetsFlyoutMenu menu;
};

} // namespace

TEST_F(PresetsFlyoutFixture, EntriesAndThePresetsUnderThem)
{
    EXPECT_EQ(EntryNames(menu.Flyout()),
              (QStringList{"PresetsMenuItem", "NewPresetMenuItem", "ClearDefaultMenuItem"}));
    EXPECT_EQ(menu.Flyout()->actions()[0]->text(), QStringLiteral("Presets"));
    EXPECT_EQ(EntryNames(menu.PresetsMenu()),
              (QStringList{"Geocentric", "Heliocentric && sidereal"}));
    EXPECT_EQ(menu.Button()->objectName(), QStringLiteral("PresetsFlyoutButton"));
    EXPECT_EQ(menu.Button()->height(), 24);
    EXPECT_EQ(menu.Button()->width(), 16);
}

TEST_F(PresetsFlyoutFixture, AnEmptyListKeepsTheThreeEntries)
{
    presets.Clear();
    EXPECT_EQ(menu.Flyout()->actions().size(), 3);
    EXPECT_TRUE(menu.PresetsMenu()->actions().isEmpty());
}

// Pointing at "Presets" opens nothing while there are no presets, and the list as soon as there
// are some: an empty list never pops up, and one that gains presets opens as usual.
TEST_F(PresetsFlyoutFixture, PresetsOpensOnlyOverPresets)
{
    presets.Clear();
    const auto pointAtPresets = [&] {
        // A menu takes no notice of the pointer until it leaves where it was at the opening.
        QCursor::setPos(QPoint(2000, 2000));
        menu.OpenFlyout();
        QMenu *flyout = menu.Flyout();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(flyout));
        // From "New Preset" up to "Presets", as a hand would come.
        QTest::mouseMove(flyout, flyout->actionGeometry(flyout->actions()[1]).center());
        QTest::mouseMove(flyout, flyout->actionGeometry(flyout->actions()[0]).center());
    };
    pointAtPresets();
    // Given time enough for a submenu to open, none does.
    const int popupDelay = qApp->style()->styleHint(QStyle::SH_Menu_SubMenuPopupDelay);
    EXPECT_FALSE(
        QTest::qWaitFor([&] { return menu.PresetsMenu()->isVisible(); }, popupDelay + 200));
    menu.Flyout()->close();

    presets.Add(std::make_shared<FakePreset>(QStringLiteral("Topocentric"), false));
    pointAtPresets();
    EXPECT_TRUE(QTest::qWaitFor([&] { return menu.PresetsMenu()->isVisible(); }, 2000));
    EXPECT_EQ(EntryNames(menu.PresetsMenu()), QStringList{QStringLiteral("Topocentric")});
    menu.Flyout()->close();
}

// Preset entries are 26 high and, like the other menu entries, show the highlight under the
// pointer or from the keyboard. Their names stand after the default's chevron column, also while
// no preset is the default.
TEST_F(PresetsFlyoutFixture, PresetEntriesTakeTheMenuEntryLook)
{
    using Qv::Controls::Core::Tests::ColorNear;
    using Qv::Controls::Core::Tests::Over;
    using Qv::Platform::Widgets::ThemeRegistry;
    using Qv::Platform::Widgets::ThemeVariant;
    menu.OpenFlyout();
    QMenu *sub = menu.PresetsMenu();
    sub->popup(menu.mapToGlobal(QPoint(40, 0)));
    ASSERT_TRUE(QTest::qWaitForWindowExposed(sub));
    QAction *first = sub->actions()[0];
    const QRect entry = sub->actionGeometry(first);
    EXPECT_EQ(entry.height(), 26);
    const QPoint ground(entry.right() - 8, entry.center().y());
    ThemeRegistry &registry = ThemeRegistry::Current();
    for (ThemeVariant variant : {ThemeVariant::Light, ThemeVariant::Dark}) {
        registry.SetVariant(variant);
        const QColor background = registry.Color(QStringLiteral("MenuFlyoutPresenterBackground"));
        sub->setActiveAction(nullptr);
        EXPECT_TRUE(ColorNear(sub->grab().toImage().pixelColor(ground), background));
        sub->setActiveAction(first);
        EXPECT_TRUE(
            ColorNear(sub->grab().toImage().pixelColor(ground),
                      Over(registry.Color(QStringLiteral("SystemListLowColor")), background)));
    }
    registry.SetVariant(ThemeVariant::Light);

    presets[1]->SetIsDefault(false);
    sub->setActiveAction(nullptr);
    const QImage image = sub->grab().toImage();
    const QColor background = registry.Color(QStringLiteral("MenuFlyoutPresenterBackground"));
    int firstInk = -1;
    for (int x = entry.left(); x < entry.right() && firstInk < 0; ++x)
        for (int y = entry.top(); y <= entry.bottom(); ++y)
            if (!ColorNear(image.pixelColor(x, y), background, 60)) {
                firstInk = x - entry.left();
                break;
            }
    // The left padding, the 14 px icon column and the 10 px after it.
    EXPECT_GE(firstInk, 5 + 14 + 10);
    menu.Flyout()->close();
}

TEST_F(PresetsFlyoutFixture, OnlyTheDefaultCarriesTheChevronAndItMovesInPlace)
{
    const QList<QAction *> entries = menu.PresetsMenu()->actions();
    EXPECT_TRUE(entries[0]->icon().isNull());
    EXPECT_FALSE(entries[1]->icon().isNull());
    presets[1]->SetIsDefault(false);
    presets[0]->SetIsDefault(true);
    EXPECT_EQ(menu.PresetsMenu()->actions(), entries);
    EXPECT_FALSE(entries[0]->icon().isNull());
    EXPECT_TRUE(entries[1]->icon().isNull());
}

TEST_F(PresetsFlyoutFixture, ChoosingAPresetAppliesIt)
{
    menu.PresetsMenu()->actions()[0]->trigger();
    menu.Flyout()->actions()[1]->trigger();
    menu.Flyout()->actions()[2]->trigger();
    EXPECT_EQ(commands.Runs, (QStringList{"Apply Geocentric", "New -", "ClearDefault -"}));
}

TEST_F(PresetsFlyoutFixture, RightClickOpensThePresetsOwnMenuInsteadOfApplying)
{
    menu.OpenFlyout();
    menu.PresetsMenu()->popup(menu.mapToGlobal(QPoint(40, 0)));
    QAction *second = menu.PresetsMenu()->actions()[1];
    RightClick(second);
    QMenu *context = menu.PresetContextMenu();
    ASSERT_TRUE(context);
    EXPECT_EQ(EntryNames(context), (QStringList{"SetDefaultPresetMenuItem", "RenamePresetMenuItem",
                                                "ReplacePresetMenuItem", "DeletePresetMenuItem"}));
    EXPECT_EQ(context->actions()[2]->text(), QStringLiteral("R&eplace"));
    EXPECT_TRUE(commands.Runs.isEmpty());
    for (QAction *entry : context->actions())
        entry->trigger();
    EXPECT_EQ(commands.Runs,
              (QStringList{"SetDefault Heliocentric & sidereal", "Rename Heliocentric & sidereal",
                           "Replace Heliocentric & sidereal", "Delete Heliocentric & sidereal"}));
}

TEST_F(PresetsFlyoutFixture, EntriesFollowTheirCommandsAvailability)
{
    AsyncCommand blocked(
        [](QVariant) -> QCoro::Task<void> {
            return []() -> QCoro::Task<void> {
                co_return;
            }();
        },
        [](const QVariant &) { return false; });
    struct OnlyNewBlocked final : IPresetCommands
    {
        RecordingCommands &Inner;
        AsyncCommand *Blocked;
        OnlyNewBlocked(RecordingCommands &inner, AsyncCommand *blocked)
            : Inner(inner)
            , Blocked(blocked)
        { }
        AsyncCommand *NewCmd() const override { return Blocked; }
        AsyncCommand *ClearDefaultCmd() const override { return Inner.ClearDefaultCmd(); }
        Command *ApplyCmd() const override { return Inner.ApplyCmd(); }
        AsyncCommand *SetDefaultCmd() const override { return Inner.SetDefaultCmd(); }
        AsyncCommand *RenameCmd() const override { return Inner.RenameCmd(); }
        AsyncCommand *ReplaceCmd() const override { return Inner.ReplaceCmd(); }
        AsyncCommand *DeleteCmd() const override { return Inner.DeleteCmd(); }
    } partly(commands, &blocked);
    menu.SetPresetCommands(&partly);
    EXPECT_FALSE(menu.Flyout()->actions()[1]->isEnabled());
    EXPECT_TRUE(menu.Flyout()->actions()[2]->isEnabled());
    menu.SetPresetCommands(&commands);
}

TEST_F(PresetsFlyoutFixture, LockedDisablesTheButton)
{
    menu.SetIsLocked(true);
    EXPECT_FALSE(menu.Button()->isEnabled());
    menu.OpenFlyout();
    EXPECT_FALSE(menu.Flyout()->isVisible());
    menu.SetIsLocked(false);
    QTest::mouseClick(menu.Button(), Qt::LeftButton);
    EXPECT_TRUE(menu.Flyout()->isVisible());
    menu.Flyout()->close();
}

// With focus the button's frame stands out from its resting frame at 3:1 or better in both
// variants, so that a Tab onto it shows.
TEST_F(PresetsFlyoutFixture, FocusFrameStandsOutFromTheRestingFrame)
{
    using Qv::Controls::Core::Tests::ContrastRatio;
    using Qv::Platform::Widgets::ThemeVariant;
    QWidget *button = menu.Button();
    menu.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&menu));
    QCursor::setPos(menu.mapToGlobal(QPoint(400, 400)));
    const QPoint border(0, button->height() / 2);
    for (ThemeVariant variant : {ThemeVariant::Light, ThemeVariant::Dark}) {
        SCOPED_TRACE(qPrintable(Qv::Platform::Widgets::ThemeVariantName(variant)));
        Qv::Platform::Widgets::ThemeRegistry::Current().SetVariant(variant);
        button->clearFocus();
        const QColor resting = button->grab().toImage().pixelColor(border);
        button->setFocus(Qt::TabFocusReason);
        ASSERT_TRUE(button->hasFocus());
        const QColor focused = button->grab().toImage().pixelColor(border);
        EXPECT_GE(ContrastRatio(focused, resting), 3.0)
            << qPrintable(focused.name()) << " against " << qPrintable(resting.name());
    }
    Qv::Platform::Widgets::ThemeRegistry::Current().SetVariant(ThemeVariant::Light);
}
