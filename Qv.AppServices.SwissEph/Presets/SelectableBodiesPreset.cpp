#include "SelectableBodiesPreset.h"

namespace Qv::AppServices::SwissEph::Presets {

SelectableBodiesPreset::SelectableBodiesPreset(const QString &name,
                                               std::vector<std::int32_t> bodyNumbers,
                                               BodyListCategory category)
    : PresetBase(name)
    , m_BodyNumbers(std::move(bodyNumbers))
    , m_Category(category)
{ }

void SelectableBodiesPreset::SetCategory(BodyListCategory category)
{
    if (m_Category == category)
        return;
    m_Category = category;
    emit CategoryChanged();
    Announce(CategoryProperty);
}

} // namespace Qv::AppServices::SwissEph::Presets
