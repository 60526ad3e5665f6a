#pragma once

#include "Internal/JsonFileStoreCore.h"
#include "JsonContract.h"

#include <Qv.Platform/Cancellation.h>

#include <optional>

namespace Qv::Infrastructure {

// Settings, presets and layouts are small; a store takes a larger file for a damaged one rather
// than read it into memory.
inline constexpr qint64 JsonFileStoreMaxDocumentBytes = 64 * 1024 * 1024;
// What a store's document may keep beyond what its text read so far allows: room for the small
// settings files, whose few objects cost more than their short text.
inline constexpr std::size_t JsonFileStoreKeptAllowance = std::size_t(1) << 20;

// The contract every owner of a JSON file talks to.
template<typename T>
class IJsonFileStore
{
public:
    virtual ~IJsonFileStore() = default;
    // The stored document, or nothing when the file is missing, empty, null or unusable.
    virtual std::optional<T> Load() = 0;
    // As Load, retrying read and access errors (3 attempts, 100 and 200 ms apart).
    virtual QCoro::Task<std::optional<T>> LoadAsync(std::stop_token token = {}) = 0;
    // Writes the document atomically; a degraded file is first copied to ".bak".
    virtual QCoro::Task<void> SaveAsync(T document, std::stop_token token = {}) = 0;
    virtual bool LastLoadDegraded() const = 0;
};

// Keeps one JSON document of type T in one file. A damaged or unreadable file reads as absent
// with a logged warning and marks the load degraded; before such a file is overwritten it is
// kept as file + ".bak", and a save whose backup fails is refused.
template<typename T>
class JsonFileStore final : public IJsonFileStore<T>
{
public:
    JsonFileStore(QString filePath, JsonContract<T> contract, Qv::Platform::Logger logger = {},
                  std::shared_ptr<IFileOperations> files = IFileOperations::System(),
                  std::shared_ptr<Qv::Platform::IClock> clock
                  = Qv::Platform::SystemClock::Instance())
        : m_Contract(std::move(contract))
        , m_Core(std::move(filePath), std::move(logger), std::move(files), std::move(clock))
    { }

    std::optional<T> Load() override
    {
        std::optional<T> result;
        m_Core.Load([&](Qv::Platform::FileSystem::FileReader &file) { result = Parse(file); });
        return result;
    }

    QCoro::Task<std::optional<T>> LoadAsync(std::stop_token token = {}) override
    {
        auto result = std::make_shared<std::optional<T>>();
        Internal::JsonFileStoreCore::Consume consume
            = [this, result](Qv::Platform::FileSystem::FileReader &file) {
                  *result = Parse(file);
              };
        auto loading = m_Core.LoadAsync(std::move(consume), std::move(token));
        co_await std::move(loading);
        co_return std::move(*result);
    }

    QCoro::Task<void> SaveAsync(T document, std::stop_token token = {}) override
    {
        auto held = std::make_shared<T>(std::move(document));
        std::function<QByteArray()> serialize = [this, held, token] {
            Qv::Platform::ThrowIfCancellationRequested(token);
            return m_Contract.Serialize(*held);
        };
        auto saving = m_Core.SaveAsync(std::move(serialize), std::move(token));
        co_await std::move(saving);
    }

    bool LastLoadDegraded() const override { return m_Core.LastLoadDegraded(); }
    const QString &FilePath() const { return m_Core.FilePath(); }
    QString BackupFilePath() const { return m_Core.BackupFilePath(); }

private:
    // Read as the bytes arrive, within what the text read may make the program keep: a file
    // that asks for more is refused as a malformed one is, soon after it begins to.
    std::optional<T> Parse(Qv::Platform::FileSystem::FileReader &file) const
    {
        Qv::Platform::Json::JsonPullReader reader(file);
        reader.LimitKeptToTextRead(JsonFileStoreKeptAllowance);
        std::optional<T> document;
        if (!reader.TryReadNull())
            document = m_Contract.ReadFrom(
                reader, [this](const QString &warning) { m_Core.Logger().LogWarning(warning); });
        reader.ReadEnd();
        return document;
    }

    JsonContract<T> m_Contract;
    Internal::JsonFileStoreCore m_Core;
};

} // namespace Qv::Infrastructure
