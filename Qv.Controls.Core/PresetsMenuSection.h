#pragma once

#include <Qv.Controls.Contracts/IPreset.h>
#include <Qv.Controls.Contracts/IPresetCommands.h>
#include <Qv.Platform/ObservableList.h>

#include <QMenu>
#include <QObject>
#include <QPointer>
#include <QString>

#include <functional>
#include <memory>

QT_BEGIN_NAMESPACE
class QAction;
class QPoint;
QT_END_NAMESPACE

namespace Qv::Controls::Core {

// The presets part of a menu, appended to it: "Presets" (a submenu with one entry per preset,
// the default one marked with a chevron; choosing one applies it, right-clicking one opens its
// own menu: Set Default, Rename, Replace, Delete), "New Preset" and "Clear Default". The entries
// follow the list of presets and each preset's name and default mark. What they do is entirely
// the commands'; an absent command leaves its entries disabled.
class PresetsMenuSection final : public QObject
{
    Q_OBJECT

public:
    // The object names of the parts, and the style class of the two command entries.
    struct Names
    {
        QString SubMenu;
        QString SubMenuEntry;
        QString NewEntry;
        QString ClearDefaultEntry;
        QString CommandEntryClass;
    };

    PresetsMenuSection(QMenu *menu, const Names &names);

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
    void SetPresetCommands(const Qv::Controls::Contracts::IPresetCommands *commands);

    QMenu *PresetsMenu() const { return m_PresetsMenu; }
    QAction *NewEntry() const { return m_NewEntry; }
    QAction *ClearDefaultEntry() const { return m_ClearDefaultEntry; }
    // The menu of one preset while it is open, or nullptr.
    QMenu *PresetContextMenu() const { return m_ContextMenu; }
    // Opens the menu of the preset entry at the point (as a right click does).
    void OpenPresetContextMenu(QAction *presetEntry, const QPoint &globalPos);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    using PresetAt = std::function<std::shared_ptr<Qv::Controls::Contracts::IPreset>(int index)>;

    void SetItemsSourceCore(Qv::Platform::ObservableListBase *presets, PresetAt presetAt);
    void RebuildPresetEntries();
    static std::shared_ptr<Qv::Controls::Contracts::IPreset> PresetOf(const QAction *entry);

    QMenu *m_Menu;
    QMenu *m_PresetsMenu;
    QAction *m_PresetsEntry;
    QAction *m_NewEntry;
    QAction *m_ClearDefaultEntry;
    QPointer<QMenu> m_ContextMenu;
    QPointer<Qv::Platform::ObservableListBase> m_Presets;
    PresetAt m_PresetAt;
    const Qv::Controls::Contracts::IPresetCommands *m_Commands = nullptr;
};

} // namespace Qv::Controls::Core
