#include "BodySelectionFacet.h"

#include "Internal/PresetCommandAvailability.h"

#include <Qv.Platform/Exceptions.h>

namespace Qv::Controls::SwissEph::ViewModels {

BodySelectionFacet::BodySelectionFacet(
    std::function<bool()> isLocked,
    std::shared_ptr<Contracts::IPresetManager<Preset>> presetManager, Category category,
    std::vector<SwissEphemeris::Body> &modelBodies,
    std::shared_ptr<AppServices::Core::IStudyDialogService> studyDialogService,
    std::function<void()> changed, QObject *parent)
    : ObservableObject(parent)
    , m_IsLocked(std::move(isLocked))
    , m_PresetManager(std::move(presetManager))
    , m_Category(category)
    , m_ModelBodies(modelBodies)
    , m_Changed(std::move(changed))
    , m_Items(new SelectableBodyList(this))
    , m_Commands(this)
{
    if (!m_PresetManager)
        throw Platform::ArgumentNullError(QStringLiteral("presetManager"));
    m_PresetCommandManager = std::make_shared<SelectableBodiesPresetCommandManager>(
        m_PresetManager, std::move(studyDialogService), m_IsLocked, *m_Items, m_Category);
    m_PresetCommands = std::make_unique<AppServices::Core::Presets::PresetCommandSet<Preset>>(
        m_PresetCommandManager);
    m_PresetsWatch = connect(
        &m_PresetManager->Presets(), &Platform::ObservableListBase::Changed, this, [this] {
            OnPropertyChanging(PresetsProperty);
            OnPropertyChanged(PresetsProperty, &BodySelectionFacet::PresetsChanged);
        });
}

BodySelectionFacet::~BodySelectionFacet()
{
    disconnect(m_PresetsWatch);
}

std::vector<std::shared_ptr<BodySelectionFacet::Preset>> BodySelectionFacet::Presets() const
{
    std::vector<std::shared_ptr<Preset>> presets;
    for (const auto &preset : m_PresetManager->Presets()) {
        if (preset && preset->Category() == m_Category)
            presets.push_back(preset);
    }
    return presets;
}

void BodySelectionFacet::Populate(const std::vector<SwissEphemeris::Body> &bodies)
{
    if (!m_IsActive) {
        SelectableBodiesManager::PopulateSelectableBodies(*m_Items, bodies);
        return;
    }
    disconnect(m_ItemsWatch);
    const std::vector<std::int32_t> noted = SelectableBodiesManager::SelectedNumbers(*m_Items);
    try {
        SelectableBodiesManager::PopulateSelectableBodies(*m_Items, bodies);
        RestoreSetAsideBodies(noted);
    } catch (...) {
        WatchItems();
        throw;
    }
    WatchItems();
    OnItemsChanged();
}

void BodySelectionFacet::RestoreSetAsideBodies(const std::vector<std::int32_t> &previouslySelected)
{
    std::set<std::int32_t> offered;
    for (const auto &item : *m_Items) {
        const std::int32_t nbr = item->Body().Nbr();
        offered.insert(nbr);
        if (m_SetAside.count(nbr) && !item->IsSelected())
            item->SetIsSelected(true);
    }
    m_SetAside.insert(previouslySelected.begin(), previouslySelected.end());
    for (const std::int32_t nbr : offered)
        m_SetAside.erase(nbr);
    m_SetAside.erase(SelectableBodiesManager::SunNbr);
    m_SetAside.erase(SelectableBodiesManager::EarthNbr);
}

void BodySelectionFacet::Activate()
{
    WatchItems();
    m_IsActive = true;
}

void BodySelectionFacet::WatchItems()
{
    m_ItemsWatch = connect(m_Items, &Platform::ObservableListBase::Changed, this, [this] {
        m_SetAside.clear();
        OnItemsChanged();
    });
}

void BodySelectionFacet::OnItemsChanged()
{
    SelectableBodiesManager::UpdateSelectedBodies(*m_Items, m_ModelBodies);
    m_Commands.NotifyCanExecuteChanged();
    if (m_Changed)
        m_Changed();
}

void BodySelectionFacet::NotifySelectionCommandsCanExecuteChanged() const
{
    m_Commands.NotifyCanExecuteChanged();
    Internal::NotifyPresetCommandsCanExecuteChanged(*m_PresetCommands);
}

void BodySelectionFacet::ApplyPreset(const Preset &preset)
{
    m_PresetCommandManager->ApplyPreset(preset);
}

void BodySelectionFacet::Dispose()
{
    disconnect(m_ItemsWatch);
    m_IsActive = false;
    disconnect(m_PresetsWatch);
    m_Items->Clear();
    m_SetAside.clear();
}

} // namespace Qv::Controls::SwissEph::ViewModels
