#pragma once

#include "IPresetStorage.h"

#include <Qv.Infrastructure/IAppDataService.h>
#include <Qv.Infrastructure/JsonFileStore.h>
#include <Qv.Platform/Exceptions.h>

#include <QDir>

namespace Qv::AppServices::Core::Presets {

// The file-name independent part of the storage: the content of a preset as the storage writes
// it, without "IsDefault", compact.
QByteArray ContentWithoutDefaultFlag(const QByteArray &oneElementList);

// One preset list in one JSON file, "<list name>.json" in the per-user folder or, when shared, in
// the folder shared with other programs, kept through a JsonFileStore.
template<typename T>
class JsonFilePresetStorage final : public IPresetStorage<T>
{
public:
    using PresetList = typename IPresetStorage<T>::PresetList;
    using ListContract = Infrastructure::JsonContract<PresetList>;

    JsonFilePresetStorage(const QString &listName, Infrastructure::IAppDataService &appData,
                          ListContract contract, bool shared, Platform::Logger logger = {},
                          std::shared_ptr<Infrastructure::IFileOperations> files
                          = Infrastructure::IFileOperations::System(),
                          std::shared_ptr<Platform::IClock> clock
                          = Platform::SystemClock::Instance())
        : m_Contract(contract)
        , m_Store(QDir(shared ? appData.SharedDataFolder() : appData.UserDataFolder())
                      .filePath(listName + QStringLiteral(".json")),
                  std::move(contract), std::move(logger), std::move(files), std::move(clock))
    {
        if (listName.isEmpty())
            throw Platform::ArgumentError(QStringLiteral("The list name must not be empty."),
                                          QStringLiteral("listName"));
    }

    const QString &FilePath() const { return m_Store.FilePath(); }

    QCoro::Task<void> SaveAsync(PresetList presets) override
    {
        co_await m_Store.SaveAsync(std::move(presets));
    }

    QCoro::Task<PresetList> LoadAsync() override
    {
        std::optional<PresetList> stored = co_await m_Store.LoadAsync();
        co_return stored ? std::move(*stored) : PresetList{};
    }

    QCoro::Task<std::optional<PresetList>> ReadCurrentAsync() override
    {
        co_return co_await m_Store.LoadAsync();
    }

    QByteArray ContentOf(const T &preset) override
    {
        // A one-element list holding a non-owning handle to the preset.
        const PresetList one{std::shared_ptr<T>(std::shared_ptr<T>{}, const_cast<T *>(&preset))};
        return ContentWithoutDefaultFlag(m_Contract.Serialize(one));
    }

private:
    ListContract m_Contract;
    Infrastructure::JsonFileStore<PresetList> m_Store;
};

} // namespace Qv::AppServices::Core::Presets
