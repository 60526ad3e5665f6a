#include "SelectableBodiesPresetCommandManager.h"

#include <algorithm>
#include <set>

namespace Qv::Controls::SwissEph::ViewModels {

SelectableBodiesPresetCommandManager::SelectableBodiesPresetCommandManager(
    std::shared_ptr<Contracts::IPresetManager<Preset>> presetManager,
    std::shared_ptr<AppServices::Core::IStudyDialogService> studyDialogService,
    std::function<bool()> isLocked, const SelectableBodyList &items, Category category)
    : PresetCommandManagerBase(std::move(presetManager), std::move(studyDialogService))
    , m_IsLocked(std::move(isLocked))
    , m_Items(items)
    , m_Category(category)
{ }

bool SelectableBodiesPresetCommandManager::IsLocked() const
{
    return m_IsLocked && m_IsLocked();
}

std::optional<std::int32_t> SelectableBodiesPresetCommandManager::DefaultCategoryId() const
{
    return static_cast<std::int32_t>(m_Category);
}

SelectableBodiesPresetCommandManager::PresetPtr
SelectableBodiesPresetCommandManager::CapturePreset(const QString &name)
{
    return std::make_shared<Preset>(name, SortedSelectedNumbers(), m_Category);
}

SelectableBodiesPresetCommandManager::PresetPtr
SelectableBodiesPresetCommandManager::CaptureReplacementPreset(const Preset &existing)
{
    return std::make_shared<Preset>(existing.Name(), SortedSelectedNumbers(), existing.Category());
}

void SelectableBodiesPresetCommandManager::ApplyPreset(const Preset &preset)
{
    std::set<std::int32_t> offered;
    for (const auto &item : m_Items)
        offered.insert(item->Body().Nbr());
    std::set<std::int32_t> wanted;
    for (const std::int32_t nbr : preset.BodyNumbers()) {
        if (offered.count(nbr))
            wanted.insert(nbr);
        else if (nbr == SelectableBodiesManager::SunNbr
                 && offered.count(SelectableBodiesManager::EarthNbr))
            wanted.insert(SelectableBodiesManager::EarthNbr);
        else if (nbr == SelectableBodiesManager::EarthNbr
                 && offered.count(SelectableBodiesManager::SunNbr))
            wanted.insert(SelectableBodiesManager::SunNbr);
    }
    // A copy: each tick may make the owner react, and the list must not change under us.
    const std::vector<std::shared_ptr<SelectableBody>> items = m_Items.Items();
    for (const auto &item : items)
        item->SetIsSelected(wanted.count(item->Body().Nbr()) > 0);
}

std::vector<std::int32_t> SelectableBodiesPresetCommandManager::SortedSelectedNumbers() const
{
    std::vector<std::int32_t> numbers = SelectableBodiesManager::SelectedNumbers(m_Items);
    std::sort(numbers.begin(), numbers.end());
    return numbers;
}

} // namespace Qv::Controls::SwissEph::ViewModels
