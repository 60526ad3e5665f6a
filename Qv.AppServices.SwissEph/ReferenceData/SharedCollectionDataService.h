#pragma once

#include "Interfaces/ICollectionDataService.h"
#include "Internal/MultisetMerge.h"

#include <Qv.Infrastructure/IAppDataService.h>
#include <Qv.Infrastructure/JsonFileStore.h>
#include <Qv.Platform/AsyncMutex.h>
#include <Qv.Platform/Exceptions.h>

#include <QDir>

#include <algorithm>
#include <optional>
#include <type_traits>

namespace Qv::AppServices::SwissEph::ReferenceData {

// A shared list of reference items kept in one JSON file of the shared data folder, which other
// programs may change while this one runs. A save therefore never simply overwrites the file: it
// reads it again and merges what others changed since our last load or save with what it saves,
// treating the lists as multisets of values (a value is the compact JSON text of one item).
//
// T needs `int CompareTo(const T *other) const`, the order a merged list is sorted into.
// Interface is the contract the concrete service implements (ICollectionDataService<T> or an
// interface derived from it).
template<typename T, typename Interface = Interfaces::ICollectionDataService<T>>
class SharedCollectionDataService : public Interface
{
    static_assert(std::is_base_of_v<Interfaces::ICollectionDataService<T>, Interface>);

public:
    using ItemPtr = std::shared_ptr<T>;
    using ItemList = std::vector<ItemPtr>;
    using ListContract = Infrastructure::JsonContract<ItemList>;

    SharedCollectionDataService(const SharedCollectionDataService &) = delete;
    SharedCollectionDataService &operator=(const SharedCollectionDataService &) = delete;

    Platform::ObservableList<ItemPtr> &Items() override { return m_Items; }

    QCoro::Task<void> LoadAsync() override
    {
        if (m_Loaded)
            co_return;
        try {
            auto loading = m_Store.LoadAsync();
            std::optional<ItemList> stored = co_await std::move(loading);
            if (stored) {
                // Everything that can fail runs before Items is touched, so a failure leaves it
                // as it was rather than half filled.
                ItemList items = UpgradedItems(*stored);
                Internal::ValueCounts counts = Internal::CountValues(KeysOf(items));
                m_Items.Clear();
                for (const ItemPtr &item : items)
                    m_Items.Add(item);
                m_Baseline = std::move(counts);
            }
        } catch (...) {
            m_Loaded = true;
            throw;
        }
        m_Loaded = true;
    }

    QCoro::Task<ItemList> SaveAsync(ItemList items) override
    {
        ItemList local = std::move(items);
        if (std::any_of(local.begin(), local.end(), [](const ItemPtr &item) { return !item; }))
            throw Platform::ArgumentNullError(QStringLiteral("items"));

        Platform::AsyncMutex::Lock gate = co_await m_SaveGate.LockAsync();

        for (const ItemPtr &item : local)
            UpgradeItem(*item);
        const std::vector<QByteArray> localKeys = KeysOf(local);

        auto reading = m_Store.LoadAsync();
        std::optional<ItemList> stored = co_await std::move(reading);

        ItemList merged;
        std::vector<QByteArray> mergedKeys;
        if (!stored) {
            merged = local;
            mergedKeys = localKeys;
        } else {
            Merge(local, localKeys, UpgradedItems(*stored), merged, mergedKeys);
        }

        auto writing = m_Store.SaveAsync(merged);
        co_await std::move(writing);

        m_Baseline = Internal::CountValues(mergedKeys);
        m_Items.Clear();
        for (const ItemPtr &item : merged)
            m_Items.Add(item);
        co_return merged;
    }

    QString FilePath() const { return m_Store.FilePath(); }

protected:
    // files and clock replace the real file system and time (tests make them fail or jump).
    SharedCollectionDataService(Infrastructure::IAppDataService &dataFolders,
                                const QString &fileName, ListContract listContract,
                                Platform::Logger logger = {},
                                std::shared_ptr<Infrastructure::IFileOperations> files
                                = Infrastructure::IFileOperations::System(),
                                std::shared_ptr<Platform::IClock> clock
                                = Platform::SystemClock::Instance())
        : m_ListContract(listContract)
        , m_Store(QDir(dataFolders.SharedDataFolder()).filePath(fileName), std::move(listContract),
                  std::move(logger), std::move(files), std::move(clock))
    { }

    ~SharedCollectionDataService() override = default;

    // Brings one item up to date; called on every item loaded, saved or merged from the file,
    // before it is counted or kept.
    virtual void UpgradeItem(T &item) = 0;

private:
    ItemList UpgradedItems(const ItemList &stored)
    {
        ItemList items;
        items.reserve(stored.size());
        for (const ItemPtr &item : stored) {
            if (!item)
                continue;
            UpgradeItem(*item);
            items.push_back(item);
        }
        return items;
    }

    QByteArray KeyOf(const ItemPtr &item) const { return m_ListContract.Serialize({item}); }

    std::vector<QByteArray> KeysOf(const ItemList &items) const
    {
        std::vector<QByteArray> keys;
        keys.reserve(items.size());
        for (const ItemPtr &item : items)
            keys.push_back(KeyOf(item));
        return keys;
    }

    void Merge(const ItemList &local, const std::vector<QByteArray> &localKeys,
               const ItemList &stored, ItemList &merged, std::vector<QByteArray> &mergedKeys) const
    {
        const std::vector<QByteArray> storedKeys = KeysOf(stored);
        const Internal::MergePlan plan = Internal::PlanMerge(localKeys, storedKeys, m_Baseline);
        if (plan.KeepsLocal) {
            merged = local;
            mergedKeys = localKeys;
            return;
        }
        struct Entry
        {
            ItemPtr Item;
            QByteArray Key;
        };
        std::vector<Entry> entries;
        entries.reserve(plan.Picks.size());
        for (const Internal::MergePick &pick : plan.Picks) {
            const auto index = std::size_t(pick.Index);
            entries.push_back(pick.FromStored ? Entry{stored[index], storedKeys[index]}
                                              : Entry{local[index], localKeys[index]});
        }
        if (plan.TookStored)
            std::stable_sort(entries.begin(), entries.end(), [](const Entry &a, const Entry &b) {
                return a.Item->CompareTo(b.Item.get()) < 0;
            });
        for (Entry &entry : entries) {
            merged.push_back(std::move(entry.Item));
            mergedKeys.push_back(std::move(entry.Key));
        }
    }

    ListContract m_ListContract;
    Infrastructure::JsonFileStore<ItemList> m_Store;
    Platform::AsyncMutex m_SaveGate;
    // How many copies of each value the file held after our last load or save.
    Internal::ValueCounts m_Baseline;
    Platform::ObservableList<ItemPtr> m_Items;
    bool m_Loaded = false;
};

} // namespace Qv::AppServices::SwissEph::ReferenceData
