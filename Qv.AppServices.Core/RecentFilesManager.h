#pragma once

#include "IRecentFilesManager.h"

#include <Qv.Infrastructure/BackgroundSaveQueue.h>
#include <Qv.Infrastructure/IAppDataService.h>
#include <Qv.Infrastructure/JsonFileStore.h>
#include <Qv.Platform/SharedTask.h>

#include <memory>
#include <mutex>
#include <optional>
#include <vector>

namespace Qv::AppServices::Core {

// The recent-files list over "RecentFiles.json" in the per-user folder: at most 7 entries after
// an addition, newest first. The list is changed on the UI thread; only the load bookkeeping is
// locked. The file is written on a worker, in the order of the changes.
class RecentFilesManager final : public IRecentFilesManager
{
    Q_OBJECT

public:
    static constexpr const char *FileName = "RecentFiles.json";
    static inline const QString LoggerCategory
        = QStringLiteral("Qv.AppServices.Core.RecentFilesManager");

    // The stored form: entries may be null or lack their path; both are skipped when loading.
    using StoredList = std::vector<std::optional<FilePathItem>>;
    static Infrastructure::JsonContract<StoredList> Contract();

    RecentFilesManager(Infrastructure::IAppDataService &appData, Platform::Logger logger = {},
                       std::shared_ptr<Infrastructure::IFileOperations> files
                       = Infrastructure::IFileOperations::System(),
                       std::shared_ptr<Platform::IClock> clock = Platform::SystemClock::Instance(),
                       QObject *parent = nullptr);

    Platform::ObservableList<FilePathItem> &RecentFilePaths() override { return m_RecentFilePaths; }
    bool IsRecentFileAvailable() const override { return m_IsRecentFileAvailable; }

    QCoro::Task<void> LoadAsync() override;
    QCoro::Task<void> AddOrUpdateAsync(QString path) override;
    QCoro::Task<void> RemoveAsync(QString path) override;
    QCoro::Task<bool> WaitForSavesAsync(std::chrono::milliseconds limit) override;

private:
    // One stored entry: a null one reads as none.
    static std::optional<FilePathItem> ReadEntry(const Platform::Json::Value &element,
                                                 const std::string &path);
    QCoro::Task<void> RunLoadAsync();
    void Fill(const StoredList &stored);
    QCoro::Task<void> SaveAsync();
    void UpdateAvailability();
    void RemoveFirst(const QString &path);

    // Shared with the save running on the worker.
    std::shared_ptr<Infrastructure::JsonFileStore<StoredList>> m_Store;
    Infrastructure::BackgroundSaveQueue m_Saves;
    Platform::ObservableList<FilePathItem> m_RecentFilePaths;
    bool m_IsRecentFileAvailable = false;
    std::mutex m_Lock;
    bool m_Loaded = false;
    std::shared_ptr<Platform::SharedTask<>> m_LoadTask;
};

} // namespace Qv::AppServices::Core
