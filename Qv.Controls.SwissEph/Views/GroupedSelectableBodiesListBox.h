#pragma once

#include "SelectionListBox.h"

#include <Qv.Controls.Contracts/IPreset.h>
#include <Qv.Controls.Contracts/IPresetCommands.h>
#include <Qv.Controls.SwissEph/ViewModels/SelectableBody.h>
#include <Qv.Controls.SwissEph/ViewModels/SelectableBodyGroup.h>
#include <Qv.Platform/ObservableList.h>

#include <map>
#include <memory>

namespace Qv::Controls::SwissEph::Views {

// The checklist of a study's bodies under collapsible group headers, one per body type, in the
// order of each type's first body. Ticks never rebuild the rows; expanding or collapsing a
// group inserts or removes only its rows. Header rows are never highlighted: a click or Enter
// or Space toggles them, Left collapses and Right expands. The row menu adds the body presets.
class GroupedSelectableBodiesListBox final : public SelectionListBox
{
    Q_OBJECT

public:
    using BodyList = Platform::ObservableList<std::shared_ptr<ViewModels::SelectableBody>>;
    using PresetAt = std::function<std::shared_ptr<Contracts::IPreset>(int index)>;

    explicit GroupedSelectableBodiesListBox(QWidget *parent = nullptr);

    // The bodies offered; a new source gives every group its first expansion again.
    void SetItemsSource(BodyList *bodies);
    BodyList *ItemsSource() const { return m_Source; }
    QList<QObject *> SourceItems() const override;

    template<typename T>
    void SetPresetItemsSource(Platform::ObservableList<std::shared_ptr<T>> *presets)
    {
        SetPresetItemsSourceCore(presets, presets ? PresetAt([presets](int index) {
                                     return std::static_pointer_cast<Contracts::IPreset>(
                                         presets->At(index));
                                 })
                                                  : PresetAt());
    }
    void SetPresetCommands(const Contracts::IPresetCommands *commands);

    // The group of a body type, made on first need.
    ViewModels::SelectableBodyGroup *GroupOf(std::int32_t groupType) const;
    QMenu *PresetsMenu() const { return m_PresetsMenu; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void OnRowsContextRequested(const QPoint &at) override;

private:
    void RebuildFlattenedItems();
    bool SourceMatchesFlattenedRows() const;
    ViewModels::SelectableBodyGroup *GetOrCreateGroup(std::int32_t type, bool hasSelected,
                                                      bool anySelected);
    void Group_OnExpandedChanged(ViewModels::SelectableBodyGroup *group);
    void ResetGroupCache();
    void SetPresetItemsSourceCore(Platform::ObservableListBase *presets, PresetAt presetAt);
    void RebuildPresetEntries();
    void OpenPresetContextMenu(QAction *entry, const QPoint &globalPos);
    ViewModels::SelectableBodyGroup *HeaderAt(const QModelIndex &index) const;

    QPointer<BodyList> m_Source;
    std::vector<QObject *> m_Snapshot;
    std::map<std::int32_t, std::shared_ptr<ViewModels::SelectableBodyGroup>> m_Groups;
    QMenu *m_PresetsMenu;
    QAction *m_NewPreset;
    QAction *m_ClearDefault;
    QPointer<Platform::ObservableListBase> m_Presets;
    PresetAt m_PresetAt;
    const Contracts::IPresetCommands *m_PresetCommands = nullptr;
};

} // namespace Qv::Controls::SwissEph::Views
