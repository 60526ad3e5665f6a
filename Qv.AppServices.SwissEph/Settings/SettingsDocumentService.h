#pragma once

#include "SettingsDocumentServiceBase.h"

#include <Qv.Infrastructure/JsonFileStore.h>
#include <Qv.Platform/AsyncMutex.h>
#include <Qv.Platform/Exceptions.h>
#include <Qv.Platform/SharedTask.h>

namespace Qv::AppServices::SwissEph::Settings {

// A small JSON file of user settings: read once, kept as the current document, changed in place
// while the user edits, announced after every change, and written back on request (one save at
// a time, each writing the copy it took before waiting).
template<typename TDocument>
class SettingsDocumentService : public SettingsDocumentServiceBase
{
public:
    SettingsDocumentService(TDocument defaultDocument,
                            std::shared_ptr<Infrastructure::IJsonFileStore<TDocument>> store,
                            Platform::Logger logger = {})
        : SettingsDocumentServiceBase(std::move(logger))
        , m_Current(std::make_shared<TDocument>(std::move(defaultDocument)))
        , m_Store(std::move(store))
    {
        if (!m_Store)
            throw Platform::ArgumentNullError(QStringLiteral("store"));
    }

    // The current document, on the UI thread.
    TDocument &Current() { return *m_Current; }
    const TDocument &Current() const { return *m_Current; }

    // Loads the document once; a failed load is forgotten, so the next call tries again.
    QCoro::Task<void> LoadAsync()
    {
        std::shared_ptr<Platform::SharedTask<>> load;
        {
            std::lock_guard lock(m_LoadLock);
            if (!m_LoadTask || m_LoadTask->IsFaulted())
                m_LoadTask = std::make_shared<Platform::SharedTask<>>(RunLoadAsync());
            load = m_LoadTask;
        }
        co_await load->Get();
    }

    // Changes the current document in place and announces it; saves nothing.
    QCoro::Task<void> ApplyAsync(std::function<void(TDocument &)> change)
    {
        if (!change)
            throw Platform::ArgumentNullError(QStringLiteral("change"));
        change(*m_Current);
        RaiseChanged();
        co_return;
    }

    // Writes a copy of the current document after the load; the store's failure is this
    // operation's, and the document in memory stays as it is.
    QCoro::Task<void> SaveAsync()
    {
        co_await LoadAsync();
        TDocument copy = Clone(*m_Current);
        auto gate = co_await m_SaveGate.LockAsync();
        co_await m_Store->SaveAsync(std::move(copy));
    }

protected:
    // Repairs a freshly loaded document in place.
    virtual void Sanitize(TDocument &document) const = 0;
    virtual TDocument Clone(const TDocument &document) const = 0;

private:
    QCoro::Task<void> RunLoadAsync()
    {
        std::optional<TDocument> loaded = co_await m_Store->LoadAsync();
        if (!loaded)
            co_return;
        Sanitize(*loaded);
        m_Current = std::make_shared<TDocument>(std::move(*loaded));
        RaiseChanged();
    }

    std::shared_ptr<TDocument> m_Current;
    std::shared_ptr<Infrastructure::IJsonFileStore<TDocument>> m_Store;
    std::mutex m_LoadLock;
    std::shared_ptr<Platform::SharedTask<>> m_LoadTask;
    Platform::AsyncMutex m_SaveGate;
};

} // namespace Qv::AppServices::SwissEph::Settings
