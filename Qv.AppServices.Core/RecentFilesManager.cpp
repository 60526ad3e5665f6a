#include "RecentFilesManager.h"

#include <Qv.Platform/HeapBytes.h>

#include <QDir>

namespace Qv::AppServices::Core {

namespace Json = Platform::Json;

Infrastructure::JsonContract<RecentFilesManager::StoredList> RecentFilesManager::Contract()
{
    Infrastructure::JsonContract<StoredList> contract;
    contract.Write = [](Json::JsonWriter &writer, const StoredList &list) {
        writer.BeginArray();
        for (const auto &item : list) {
            if (!item) {
                writer.Null();
                continue;
            }
            writer.BeginObject();
            writer.Name("FilePath");
            writer.NullableString(item->FilePath());
            writer.EndObject();
        }
        writer.EndArray();
    };
    contract.Read = [](const Json::Value &value) {
        Json::RequireArray(value, "$");
        StoredList list;
        for (std::size_t i = 0; i < value.size(); ++i)
            list.push_back(ReadEntry(value[i], Json::Index("$", i)));
        return list;
    };
    // Entry by entry, each charged as it is kept: a short text cannot ask for millions.
    contract.ReadPull = [](Json::JsonPullReader &reader, const Json::WarningSink &) {
        StoredList list;
        Json::ForEachElementValue(reader, [&](const Json::Value &element, const std::string &path) {
            std::optional<FilePathItem> entry = ReadEntry(element, path);
            reader.Charge(entry ? Platform::HeapBytes::Of(entry->FilePath()) : 0);
            Json::AppendCharged(reader, list, std::move(entry));
        });
        return list;
    };
    contract.Options = Json::WriterOptions{true, Json::NewLine::CrLf};
    return contract;
}

std::optional<FilePathItem> RecentFilesManager::ReadEntry(const Json::Value &element,
                                                          const std::string &path)
{
    if (element.is_null())
        return std::nullopt;
    Json::RequireObject(element, path);
    QString filePath;
    if (const Json::Value *member = Json::FindMember(element, "FilePath"))
        filePath
            = Json::ReadNullableString(*member, Json::Member(path, "FilePath")).value_or(QString());
    return FilePathItem(filePath);
}

RecentFilesManager::RecentFilesManager(Infrastructure::IAppDataService &appData,
                                       Platform::Logger logger,
                                       std::shared_ptr<Infrastructure::IFileOperations> files,
                                       std::shared_ptr<Platform::IClock> clock, QObject *parent)
    : IRecentFilesManager(parent)
    , m_Store(std::make_shared<Infrastructure::JsonFileStore<StoredList>>(
          QDir(appData.UserDataFolder()).filePath(QString::fromLatin1(FileName)), Contract(),
          std::move(logger), std::move(files), std::move(clock)))
{ }

QCoro::Task<void> RecentFilesManager::LoadAsync()
{
    std::shared_ptr<Platform::SharedTask<>> load;
    bool start = false;
    {
        std::lock_guard lock(m_Lock);
        if (m_Loaded)
            co_return;
        if (!m_LoadTask)
            start = true;
        else
            load = m_LoadTask;
    }
    if (start) {
        // Started outside the lock: it runs synchronously up to its first wait and may finish
        // (or fail, and forget itself) before the constructor returns.
        auto created = std::make_shared<Platform::SharedTask<>>(RunLoadAsync());
        std::lock_guard lock(m_Lock);
        if (!created->IsDone())
            m_LoadTask = created;
        load = created;
    }
    co_await load->Get();
}

QCoro::Task<void> RecentFilesManager::RunLoadAsync()
{
    std::optional<StoredList> stored;
    try {
        stored = co_await m_Store->LoadAsync();
    } catch (...) {
        std::lock_guard lock(m_Lock);
        m_LoadTask.reset();
        throw;
    }
    bool fill = false;
    {
        std::lock_guard lock(m_Lock);
        m_LoadTask.reset();
        if (!m_Loaded) {
            m_Loaded = true;
            fill = true;
        }
    }
    if (fill)
        Fill(stored.value_or(StoredList{}));
}

void RecentFilesManager::Fill(const StoredList &stored)
{
    std::vector<FilePathItem> items;
    for (const auto &entry : stored)
        if (entry && !entry->FilePath().isEmpty())
            items.push_back(*entry);
    m_RecentFilePaths.ResetTo(std::move(items));
    UpdateAvailability();
}

void RecentFilesManager::RemoveFirst(const QString &path)
{
    m_RecentFilePaths.Remove(FilePathItem(path));
}

QCoro::Task<void> RecentFilesManager::AddOrUpdateAsync(QString path)
{
    co_await LoadAsync();
    RemoveFirst(path);
    m_RecentFilePaths.Insert(0, FilePathItem(path));
    while (m_RecentFilePaths.Count() > MaximumEntries)
        m_RecentFilePaths.RemoveAt(m_RecentFilePaths.Count() - 1);
    // Follows the list before the save, so a failed save cannot leave the menu disabled over a
    // non-empty list (or enabled over an empty one).
    UpdateAvailability();
    co_await SaveAsync();
}

QCoro::Task<void> RecentFilesManager::RemoveAsync(QString path)
{
    co_await LoadAsync();
    RemoveFirst(path);
    UpdateAvailability();
    co_await SaveAsync();
}

QCoro::Task<void> RecentFilesManager::SaveAsync()
{
    // The list as it stands now; a later change queues its own list behind this one.
    auto list
        = std::make_shared<const StoredList>(m_RecentFilePaths.begin(), m_RecentFilePaths.end());
    Infrastructure::BackgroundSaveQueue::Save save = [store = m_Store, list] {
        return store->SaveAsync(*list);
    };
    auto saving = m_Saves.SaveAsync(std::move(save));
    co_await std::move(saving);
}

QCoro::Task<bool> RecentFilesManager::WaitForSavesAsync(std::chrono::milliseconds limit)
{
    auto waiting = m_Saves.WaitUntilIdleAsync(limit);
    co_return co_await std::move(waiting);
}

void RecentFilesManager::UpdateAvailability()
{
    const bool available = !m_RecentFilePaths.IsEmpty();
    if (m_IsRecentFileAvailable == available)
        return;
    m_IsRecentFileAvailable = available;
    emit IsRecentFileAvailableChanged();
}

} // namespace Qv::AppServices::Core
