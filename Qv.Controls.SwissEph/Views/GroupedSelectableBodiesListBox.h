#pragma once

#include "SelectionListBox.h"

#include <Qv.Controls.Core/PresetsMenuSection.h>
#include <Qv.Controls.SwissEph/ViewModels/SelectableBody.h>
#include <Qv.Controls.SwissEph/ViewModels/SelectableBodyGroup.h>
#include <Qv.Platform/ObservableList.h>

#include <map>
#include <memory>

QT_BEGIN_NAMESPACE
class QVariantAnimation;
QT_END_NAMESPACE

namespace Qv::Controls::SwissEph::Views {

// The checklist of a study's bodies under collapsible group headers, one per body type, in the
// order of each type's first body. Ticks never rebuild the rows; expanding or collapsing a
// group inserts or removes only its rows. Header rows are never highlighted: a click or Enter
// or Space toggles them, Left collapses and Right expands. The row menu adds the body presets.
// A header's chevron turns as its group opens or closes, and the rows an expansion reveals grow
// in from nothing while they fade in; both repaint only what they move.
class GroupedSelectableBodiesListBox final : public SelectionListBox
{
    Q_OBJECT

public:
    using BodyList = Platform::ObservableList<std::shared_ptr<ViewModels::SelectableBody>>;

    explicit GroupedSelectableBodiesListBox(QWidget *parent = nullptr);

    // The bodies offered; a new source gives every group its first expansion again.
    void SetItemsSource(BodyList *bodies);
    BodyList *ItemsSource() const { return m_Source; }
    QList<QObject *> SourceItems() const override;

    // The presets listed under "Presets", and the commands of the preset entries.
    template<typename T>
    void SetPresetItemsSource(Platform::ObservableList<std::shared_ptr<T>> *presets)
    {
        m_Presets->SetItemsSource(presets);
    }
    void SetPresetCommands(const Contracts::IPresetCommands *commands);

    // The group of a body type, made on first need.
    ViewModels::SelectableBodyGroup *GroupOf(std::int32_t groupType) const;
    QMenu *PresetsMenu() const { return m_Presets->PresetsMenu(); }
    Core::PresetsMenuSection *PresetsSection() const { return m_Presets; }

    // The angle the group's chevron shows now: 0 (right) collapsed, 90 (down) expanded, and
    // between the two while it turns.
    double ChevronAngle(const ViewModels::SelectableBodyGroup *group) const;
    // How far a row revealed by an expansion has come in: 0 (no height, transparent) to 1.
    double EntranceProgress(const QObject *row) const;
    // The turn of the group's chevron or the entrance of the row while it runs, else nullptr
    // (tests step them).
    QVariantAnimation *ChevronTurn(const ViewModels::SelectableBodyGroup *group) const;
    QVariantAnimation *RowEntrance(const QObject *row) const;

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
    ViewModels::SelectableBodyGroup *HeaderAt(const QModelIndex &index) const;
    void TurnChevron(ViewModels::SelectableBodyGroup *group);
    void PlayEntrance(const std::vector<QObject *> &rows);
    void ForgetEntrances();
    void UpdateRow(const QObject *row);

    QPointer<BodyList> m_Source;
    std::vector<QObject *> m_Snapshot;
    std::map<std::int32_t, std::shared_ptr<ViewModels::SelectableBodyGroup>> m_Groups;
    std::map<const QObject *, QPointer<QVariantAnimation>> m_ChevronTurns;
    // The rows an expansion brought in, each with the entrance it plays.
    std::map<const QObject *, QPointer<QVariantAnimation>> m_EnteringRows;
    Core::PresetsMenuSection *m_Presets;
};

} // namespace Qv::Controls::SwissEph::Views
