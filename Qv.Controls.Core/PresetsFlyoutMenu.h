#pragma once

#include "PresetsMenuSection.h"

#include <QMenu>
#include <QWidget>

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
        m_Section->SetItemsSource(presets);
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
    QMenu *PresetsMenu() const { return m_Section->PresetsMenu(); }
    // The menu of one preset while it is open, or nullptr.
    QMenu *PresetContextMenu() const { return m_Section->PresetContextMenu(); }
    // Opens the flyout at the button's right edge, aligned with its top.
    void OpenFlyout();
    // Opens the menu of the preset entry at the point (as a right click does).
    void OpenPresetContextMenu(QAction *presetEntry, const QPoint &globalPos);

private:
    QPushButton *m_Button;
    QMenu *m_Flyout;
    PresetsMenuSection *m_Section;
    bool m_IsLocked = false;
};

} // namespace Qv::Controls::Core
