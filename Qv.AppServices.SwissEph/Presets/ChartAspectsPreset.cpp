#include "ChartAspectsPreset.h"

namespace Qv::AppServices::SwissEph::Presets {

ChartAspectsPreset::ChartAspectsPreset(const QString &name, std::vector<double> items,
                                       AspectListCategory category)
    : PresetBase(name)
    , m_Items(std::move(items))
    , m_Category(category)
{ }

void ChartAspectsPreset::SetCategory(AspectListCategory category)
{
    if (m_Category == category)
        return;
    m_Category = category;
    emit CategoryChanged();
    Announce(CategoryProperty);
}

} // namespace Qv::AppServices::SwissEph::Presets
