#pragma once

#include "BodyListCategory.h"

#include <Qv.AppServices.Core/Presets/PresetBase.h>

#include <cstdint>
#include <vector>

namespace Qv::AppServices::SwissEph::Presets {

// A saved body selection for one kind of body list: body numbers, fixed at construction.
class SelectableBodiesPreset final :
    public Core::Presets::PresetBase,
    public Controls::Contracts::ICategorizedPreset
{
    Q_OBJECT
    Q_PROPERTY(Qv::AppServices::SwissEph::Presets::BodyListCategory Category READ Category WRITE
                   SetCategory NOTIFY CategoryChanged)

public:
    static constexpr Platform::PropertyName CategoryProperty{u"Category"};

    SelectableBodiesPreset(const QString &name, std::vector<std::int32_t> bodyNumbers,
                           BodyListCategory category = BodyListCategory::Single);

    const std::vector<std::int32_t> &BodyNumbers() const { return m_BodyNumbers; }
    BodyListCategory Category() const { return m_Category; }
    void SetCategory(BodyListCategory category);
    std::int32_t CategoryId() const override { return static_cast<std::int32_t>(m_Category); }

signals:
    void CategoryChanged();

private:
    const std::vector<std::int32_t> m_BodyNumbers;
    BodyListCategory m_Category;
};

} // namespace Qv::AppServices::SwissEph::Presets
