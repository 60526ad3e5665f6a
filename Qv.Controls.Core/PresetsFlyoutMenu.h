#pragma once

#include <Qv.Controls.Contracts/IPreset.h>
#include <Qv.Controls.Contracts/IPresetCommands.h>
#include <Qv.Platform/ObservableList.h>

#include <QMenu>
#include <QPointer>
#include <QWidget>

#include <functional>
#include <memory>

QT_BEGIN_NAMESPACE
class QAction;
class QPushButton;
QT_END_NAMESPACE

namespace Qv::Controls::Core {

// The small chevron button beside a group of settings that opens the menu of the presets for
// that group: "Presets" (one entry per preset, the default one marked with a chevron; choosing
// one applies it, right-clicking one opens its menu: Set Default, Rename, Replace, Delete),
// "New Preset" and "Clear Default". What the entries do is entirely the commands'.
class PresetsFlyoutMenu final : public QWidget
{
    Q_OBJECT

public:
    static constexpr int DefaultHeight = 24;

    explicit PresetsFlyoutMenu(QWidget *parent = nullptr);
    ~PresetsFlyoutMenu() override;

    // The presets listed, followed as the list changes; nullptr lists none.
    template<typename T>
    void SetItemsSource(Qv::Platform::ObservableList<std::shared_ptr<T>> *presets)
    {
        if (!presets) {
            SetItemsSourceCore(nullptr, {});
            return;
        }
        SetItemsSourceCore(
            presets, [presets](int index) -> std::shared_ptr<Qv::Controls::Contracts::IPreset> {
                return presets->At(index);
            });
    }
    // The command set the entries run; nullptr leaves them without commands (disabled).
    void SetPresetCommands(const Qv::Controls::Contracts::IPresetCommands *commands);
    bool IsLocked() const { return m_IsLocked; }
    // A locked menu's button is disabled: a locked study's presets cannot be applied or edited.
    void SetIsLocked(bool locked);
    // The button's height.
    void SetButtonHeight(int height);

    QPushButton *Button() const { return m_Button; }
    QMenu *Flyout() const { return m_Flyout; }
    QMenu *PresetsMenu() const { return m_PresetsMenu; }
    // The menu of one preset while it is open, or nullptr.
    QMenu *PresetContextMenu() const { return m_ContextMenu; }
    // Opens the flyout at the button's right edge, aligned with its top.
    void OpenFlyout();
    // Opens the menu of the preset entry at the point (as a right click does).
    void OpenPresetContextMenu(QAction *presetEntry, const QPoint &globalPos);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    using PresetAt = std::function<std::shared_ptr<Qv::Controls::Contracts::IPreset>(int index)>;

    void SetItemsSourceCore(Qv::Platform::ObservableListBase *presets, PresetAt presetAt);
    void RebuildPresetEntries();
    void RebuildCommandEntries();
    QAction *AddCommandEntry(QMenu *menu, const QString &text, const QString &objectName,
                             const QString &styleClass, Qv::Platform::ICommand *command,
                             const QVariant &parameter);
    static std::shared_ptr<Qv::Controls::Contracts::IPreset> PresetOf(const QAction *entry);

    QPushButton *m_Button;
    QMenu *m_Flyout;
    QMenu *m_PresetsMenu;
    QAction *m_PresetsEntry;
    QAction *m_NewEntry = nullptr;
    QAction *m_ClearDefaultEntry = nullptr;
    QPointer<QMenu> m_ContextMenu;
    QPointer<Qv::Platform::ObservableListBase> m_Presets;
    PresetAt m_PresetAt;
    const Qv::Controls::Contracts::IPresetCommands *m_Commands = nullptr;
    bool m_IsLocked = false;
};

} // namespace Qv::Controls::Core
