#pragma once

#include <Qv.AppServices.SwissEph/ReferenceData/Interfaces/ILocationsDataService.h>

namespace Qv::TestSupport {

// The shared locations list, kept in memory.
class InMemoryLocationsDataService final :
    public Qv::AppServices::SwissEph::ReferenceData::Interfaces::ILocationsDataService
{
public:
    Qv::Platform::ObservableList<ItemPtr> &Items() override { return m_Items; }
    QCoro::Task<void> LoadAsync() override { co_return; }
    QCoro::Task<std::vector<ItemPtr>> SaveAsync(std::vector<ItemPtr> items) override
    {
        m_Items.ResetTo(items);
        co_return items;
    }

private:
    Qv::Platform::ObservableList<ItemPtr> m_Items;
};

} // namespace Qv::TestSupport
