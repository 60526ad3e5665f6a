#pragma once

#include "AspectListCategory.h"

#include <Qv.AppServices.Core/Presets/PresetBase.h>

#include <cstdint>
#include <vector>

namespace Qv::AppServices::SwissEph::Presets {

// A saved list of aspect angles (degrees) for one kind of aspect list, fixed at construction.
class ChartAspectsPreset final :
    public Core::Presets::PresetBase,
    public Controls::Contracts::ICategorizedPreset
{
    Q_OBJECT
    Q_PROPERTY(Qv::AppServices::SwissEph::Presets::AspectListCategory Category READ Category WRITE
                   SetCategory NOTIFY CategoryChanged)

public:
    static constexpr Platform::PropertyName CategoryProperty{u"Category"};

    ChartAspectsPreset(const QString &name, std::vector<double> items, AspectListCategory category);

    const std::vector<double> &Items() const { return m_Items; }
    AspectListCategory Category() const { return m_Category; }
    void SetCategory(AspectListCategory category);
    std::int32_t CategoryId() const override { return static_cast<std::int32_t>(m_Category); }

signals:
    void CategoryChanged();

private:
    const std::vector<double> m_Items;
    AspectListCategory m_Category;
};

} // namespace Qv::AppServices::SwissEph::Presets
