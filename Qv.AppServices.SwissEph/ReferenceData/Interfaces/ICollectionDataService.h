#pragma once

#include <Qv.Platform/ObservableList.h>

#include <QCoro/QCoroTask>

#include <memory>
#include <vector>

namespace Qv::AppServices::SwissEph::ReferenceData::Interfaces {

// A list of reference items that the whole program shares through one observable collection
// and keeps in one file.
template<typename T>
class ICollectionDataService
{
public:
    using ItemPtr = std::shared_ptr<T>;

    virtual ~ICollectionDataService() = default;

    // The shared collection: one object for the life of the service, only its content changes.
    virtual Platform::ObservableList<ItemPtr> &Items() = 0;
    // Fills Items from the file; only the first call of a run reads it.
    virtual QCoro::Task<void> LoadAsync() = 0;
    // Merges the items with what the file holds now, writes the result, makes it the content of
    // Items and gives it back.
    virtual QCoro::Task<std::vector<ItemPtr>> SaveAsync(std::vector<ItemPtr> items) = 0;
};

} // namespace Qv::AppServices::SwissEph::ReferenceData::Interfaces
