#pragma once

#include "SelectableBodiesManager.h"
#include "SelectableBodiesPresetCommandManager.h"
#include "SelectionCommands.h"

#include <Qv.AppServices.Core/Presets/PresetCommandSet.h>

#include <QMetaObject>

#include <functional>
#include <memory>
#include <set>
#include <vector>

namespace Qv::Controls::SwissEph::ViewModels {

// The checklist of one body list of a study, kept in step with the model's list, with its
// commands and body-selection presets.
//
// When the offered bodies change (an origin change gives another body set), a ticked body that
// is no longer offered is set aside and ticked again once it is offered again, as long as the
// user has not changed the selection meanwhile. The Sun and the Earth stand in for each other.
class BodySelectionFacet final : public Platform::ObservableObject
{
    Q_OBJECT
    Q_PROPERTY(
        std::vector<std::shared_ptr<Qv::AppServices::SwissEph::Presets::SelectableBodiesPreset>>
            Presets READ Presets NOTIFY PresetsChanged)

public:
    static constexpr Platform::PropertyName PresetsProperty{u"Presets"};

    using Preset = AppServices::SwissEph::Presets::SelectableBodiesPreset;
    using Category = AppServices::SwissEph::Presets::BodyListCategory;

    // The model's list must outlive the facet. The facet starts inactive: its owner fills and
    // ticks Items without any callback, then calls Activate().
    BodySelectionFacet(std::function<bool()> isLocked,
                       std::shared_ptr<Contracts::IPresetManager<Preset>> presetManager,
                       Category category, std::vector<SwissEphemeris::Body> &modelBodies,
                       std::shared_ptr<AppServices::Core::IStudyDialogService> studyDialogService,
                       std::function<void()> changed, QObject *parent = nullptr);
    ~BodySelectionFacet() override;

    Category BodyListCategory() const { return m_Category; }
    // The checklist in the order of the offered bodies; announces its items' changes as resets.
    SelectableBodyList *Items() const { return m_Items; }
    // The body numbers set aside: ticked, but not offered now.
    const std::set<std::int32_t> &SetAsideNumbers() const { return m_SetAside; }

    Platform::Command *SelectCmd() const { return m_Commands.SelectCmd(); }
    Platform::Command *DeselectCmd() const { return m_Commands.DeselectCmd(); }
    Platform::Command *ClearAllCmd() const { return m_Commands.ClearAllCmd(); }
    AppServices::Core::Presets::PresetCommandSet<Preset> *PresetCommands() const
    {
        return m_PresetCommands.get();
    }
    // The presets of this list's category, read afresh each time.
    std::vector<std::shared_ptr<Preset>> Presets() const;

    // Offers a new list of bodies, keeping ticks (and setting aside) as described above; once
    // active, the model and the change callback hear of it once.
    void Populate(const std::vector<SwissEphemeris::Body> &bodies);
    // After Items was rebuilt: ticks the set-aside bodies offered again and sets aside the
    // previously ticked ones that are not offered (never the Sun or the Earth).
    void RestoreSetAsideBodies(const std::vector<std::int32_t> &previouslySelected);
    // From now on every change of the checklist reaches the model and the change callback.
    void Activate();
    bool IsActive() const { return m_IsActive; }
    // Writes the ticks to the model's list, updates the commands, calls the change callback.
    void OnItemsChanged();
    // The owner calls it when its lock changes: the selection and preset commands ask again.
    void NotifySelectionCommandsCanExecuteChanged() const;
    // Applies a body-selection preset to the checklist.
    void ApplyPreset(const Preset &preset);

    void Dispose();

signals:
    void PresetsChanged();

private:
    void WatchItems();

    std::function<bool()> m_IsLocked;
    std::shared_ptr<Contracts::IPresetManager<Preset>> m_PresetManager;
    Category m_Category;
    std::vector<SwissEphemeris::Body> &m_ModelBodies;
    std::function<void()> m_Changed;
    SelectableBodyList *m_Items;
    std::set<std::int32_t> m_SetAside;
    SelectionCommands m_Commands;
    std::shared_ptr<SelectableBodiesPresetCommandManager> m_PresetCommandManager;
    std::unique_ptr<AppServices::Core::Presets::PresetCommandSet<Preset>> m_PresetCommands;
    QMetaObject::Connection m_ItemsWatch;
    QMetaObject::Connection m_PresetsWatch;
    bool m_IsActive = false;
};

} // namespace Qv::Controls::SwissEph::ViewModels
