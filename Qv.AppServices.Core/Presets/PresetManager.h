#pragma once

#include "IConfirmationPrompt.h"
#include "IPresetSaveErrorNotifier.h"
#include "IPresetStorage.h"
#include "PresetBase.h"
#include "PresetStates.h"

#include <Qv.Controls.Contracts/IPresetManager.h>
#include <Qv.Platform/AsyncMutex.h>
#include <Qv.Platform/Exceptions.h>
#include <Qv.Platform/Logger.h>
#include <Qv.Platform/SharedTask.h>

#include <QCollator>

#include <algorithm>
#include <mutex>
#include <type_traits>

namespace Qv::AppServices::Core::Presets {

namespace Internal {
// Orders names as the current culture does, a missing name first.
bool NameLess(const QCollator &collator, const QString &a, const QString &b);
} // namespace Internal

// Keeps one list of presets in memory, asks before anything is overwritten or deleted, and saves
// the whole list after every change. Before each save the file is read again and the changes
// others made since this manager last read or wrote it are merged in, three-way.
//
// The list lock is recursive: the list's change signals and the presets' property signals are
// raised while it is held, and a handler on the same thread may call back (GetDefaultPreset).
// It is never held across a suspension, a question or a file access.
template<typename T>
class PresetManager final : public Controls::Contracts::IPresetManager<T>
{
    static_assert(std::is_base_of_v<Controls::Contracts::IPreset, T>);

public:
    using PresetPtr = std::shared_ptr<T>;
    using PresetList = std::vector<PresetPtr>;

    static constexpr const char *ConfirmationTitle = "Confirmation Required";

    PresetManager(std::shared_ptr<IPresetStorage<T>> storage,
                  std::shared_ptr<IConfirmationPrompt> prompt = {},
                  Qv::Platform::Logger logger = {},
                  std::shared_ptr<IPresetSaveErrorNotifier> notifier = {})
        : m_Storage(std::move(storage))
        , m_Prompt(std::move(prompt))
        , m_Logger(std::move(logger))
        , m_Notifier(std::move(notifier))
    {
        if (!m_Storage)
            throw Qv::Platform::ArgumentNullError(QStringLiteral("storage"));
    }

    Qv::Platform::ObservableList<PresetPtr> &Presets() override { return m_Presets; }

    QCoro::Task<void> LoadAsync() override
    {
        std::shared_ptr<Qv::Platform::SharedTask<>> load;
        {
            std::lock_guard lock(m_LoadLock);
            // A failed load is not kept: the next call starts another.
            if (!m_LoadTask || m_LoadTask->IsFaulted())
                m_LoadTask = std::make_shared<Qv::Platform::SharedTask<>>(RunLoadAsync());
            load = m_LoadTask;
        }
        co_await load->Get();
    }

    QCoro::Task<void> AddPresetAsync(PresetPtr preset) override
    {
        RequirePreset(preset);
        bool exists;
        {
            std::lock_guard lock(m_ListLock);
            exists = FindMatchingPreset(*preset) != nullptr;
        }
        if (exists
            && !co_await RequestConfirmationAsync(
                QStringLiteral("A preset with the same name already exists. Do you want to "
                               "replace it?")))
            co_return;
        {
            std::lock_guard lock(m_ListLock);
            // Asked again: the list may have changed while the user answered.
            if (PresetPtr match = FindMatchingPreset(*preset)) {
                const bool wasDefault = match->IsDefault();
                m_Presets.Remove(match);
                if (wasDefault)
                    preset->SetIsDefault(true);
            }
            m_Presets.Add(preset);
        }
        SortPresets();
        co_await SaveGuardedAsync();
    }

    QCoro::Task<void> DeletePresetAsync(PresetPtr preset) override
    {
        RequirePreset(preset);
        if (!co_await RequestConfirmationAsync(QStringLiteral("Delete the preset named ")
                                               + preset->Name() + QStringLiteral("?")))
            co_return;
        {
            std::lock_guard lock(m_ListLock);
            m_Presets.Remove(preset);
        }
        co_await SaveGuardedAsync();
    }

    QCoro::Task<void> ReplacePreset(PresetPtr replacement) override
    {
        RequirePreset(replacement, "replacement");
        if (!co_await RequestConfirmationAsync(QStringLiteral("Replace the preset named ")
                                               + replacement->Name()
                                               + QStringLiteral(" using the current settings?")))
            co_return;
        {
            std::lock_guard lock(m_ListLock);
            const PresetPtr match = FindMatchingPreset(*replacement);
            if (!match)
                co_return;
            replacement->SetIsDefault(match->IsDefault());
            m_Presets.Replace(m_Presets.IndexOf(match), replacement);
        }
        co_await SaveGuardedAsync();
    }

    QCoro::Task<void> RenamePreset(QString newName, PresetPtr preset) override
    {
        RequirePreset(preset);
        bool conflict;
        {
            std::lock_guard lock(m_ListLock);
            conflict = FindRenameConflict(newName, *preset) != nullptr;
        }
        if (conflict
            && !co_await RequestConfirmationAsync(
                QStringLiteral("A preset with the same name already exists. Do you want to "
                               "replace it?")))
            co_return;
        {
            std::lock_guard lock(m_ListLock);
            if (PresetPtr other = FindRenameConflict(newName, *preset)) {
                const bool wasDefault = other->IsDefault();
                m_Presets.Remove(other);
                if (wasDefault)
                    preset->SetIsDefault(true);
            }
            preset->SetName(newName);
        }
        SortPresets();
        co_await SaveGuardedAsync();
    }

    QCoro::Task<void> SetDefaultPreset(PresetPtr preset) override
    {
        RequirePreset(preset);
        {
            std::lock_guard lock(m_ListLock);
            const auto category = CategoryOf(*preset);
            for (const PresetPtr &p : Snapshot())
                if (!category || CategoryOf(*p) == category)
                    p->SetIsDefault(false);
            preset->SetIsDefault(true);
        }
        co_await SaveGuardedAsync();
    }

    QCoro::Task<void> ClearDefaultPreset() override
    {
        {
            std::lock_guard lock(m_ListLock);
            for (const PresetPtr &p : Snapshot())
                p->SetIsDefault(false);
        }
        co_await SaveGuardedAsync();
    }

    QCoro::Task<void> ClearDefaultPreset(std::int32_t categoryId) override
    {
        {
            std::lock_guard lock(m_ListLock);
            for (const PresetPtr &p : Snapshot())
                if (CategoryOf(*p) == categoryId)
                    p->SetIsDefault(false);
        }
        co_await SaveGuardedAsync();
    }

    PresetPtr GetDefaultPreset() override
    {
        std::lock_guard lock(m_ListLock);
        for (const PresetPtr &p : m_Presets)
            if (p->IsDefault())
                return p;
        return nullptr;
    }

    PresetPtr GetDefaultPreset(std::int32_t categoryId) override
    {
        std::lock_guard lock(m_ListLock);
        for (const PresetPtr &p : m_Presets)
            if (p->IsDefault() && CategoryOf(*p) == categoryId)
                return p;
        return nullptr;
    }

private:
    static void RequirePreset(const PresetPtr &preset, const char *name = "preset")
    {
        if (!preset)
            throw Qv::Platform::ArgumentNullError(QString::fromLatin1(name));
    }

    // A copy to walk while handlers of the presets' signals may change the list.
    PresetList Snapshot() const { return m_Presets.Items(); }

    PresetStates Describe(const PresetList &presets)
    {
        return PresetStates::Describe(presets,
                                      [this](const T &p) { return m_Storage->ContentOf(p); });
    }

    QCoro::Task<void> RunLoadAsync()
    {
        PresetList loaded = co_await m_Storage->LoadAsync();
        {
            std::lock_guard lock(m_ListLock);
            std::erase(loaded, nullptr);
            m_Presets.ResetTo(std::move(loaded));
            m_Baseline = Describe(m_Presets.Items());
        }
        SortPresets();
    }

    void SortPresets()
    {
        std::lock_guard lock(m_ListLock);
        QCollator collator;
        PresetList sorted = Snapshot();
        std::stable_sort(sorted.begin(), sorted.end(),
                         [&collator](const PresetPtr &a, const PresetPtr &b) {
                             return Internal::NameLess(collator, a->Name(), b->Name());
                         });
        m_Presets.ResetTo(std::move(sorted));
    }

    PresetPtr FindMatchingPreset(const T &preset) const
    {
        const auto category = CategoryOf(preset);
        for (const PresetPtr &p : m_Presets)
            if (OrdinalEquals(p->Name(), preset.Name()) && CategoryOf(*p) == category)
                return p;
        return nullptr;
    }

    PresetPtr FindRenameConflict(const QString &newName, const T &preset) const
    {
        if (OrdinalEquals(newName, preset.Name()))
            return nullptr;
        const std::int32_t scope = DefaultScopeOf(preset);
        for (const PresetPtr &p : m_Presets)
            if (OrdinalEquals(p->Name(), newName) && DefaultScopeOf(*p) == scope)
                return p;
        return nullptr;
    }

    QCoro::Task<bool> RequestConfirmationAsync(QString message)
    {
        if (!m_Prompt)
            co_return true;
        co_return co_await m_Prompt->ConfirmAsync(QString::fromLatin1(ConfirmationTitle),
                                                  std::move(message));
    }

    QCoro::Task<void> SaveGuardedAsync()
    {
        std::exception_ptr error;
        try {
            co_await SaveAsync();
        } catch (...) {
            error = std::current_exception();
        }
        if (!error)
            co_return;
        m_Logger.LogError(QStringLiteral("The preset collection could not be saved"), error);
        if (m_Notifier)
            co_await m_Notifier->NotifySaveFailureAsync(
                QStringLiteral("The preset changes could not be saved: ")
                + Qv::Platform::MessageOf(error));
    }

    QCoro::Task<void> SaveAsync()
    {
        auto gate = co_await m_SaveGate.LockAsync();
        bool loaded;
        {
            std::lock_guard lock(m_ListLock);
            loaded = m_Baseline.has_value();
        }
        std::optional<PresetList> stored;
        if (loaded)
            stored = co_await m_Storage->ReadCurrentAsync();
        else
            stored = co_await m_Storage->LoadAsync();
        if (stored)
            MergeStoredPresets(std::move(*stored));
        SortPresets();

        PresetList copy;
        PresetStates written;
        {
            std::lock_guard lock(m_ListLock);
            copy = Snapshot();
            written = Describe(copy);
        }
        co_await m_Storage->SaveAsync(copy);
        std::lock_guard lock(m_ListLock);
        m_Baseline = std::move(written);
    }

    void MergeStoredPresets(PresetList stored)
    {
        std::erase(stored, nullptr);
        const PresetStates storedStates = Describe(stored);
        std::lock_guard lock(m_ListLock);
        const PresetStates baseline = m_Baseline.value_or(PresetStates{});
        if (!storedStates.SameAs(baseline))
            ApplyStoredChanges(baseline, stored, storedStates);
        m_Baseline = storedStates;
    }

    void ApplyStoredChanges(const PresetStates &baseline, const PresetList &stored,
                            const PresetStates &storedStates)
    {
        const PresetList presets = Snapshot();
        const PresetStates current = Describe(presets);
        QHash<QString, PresetPtr> storedByKey;
        for (const PresetPtr &s : stored) {
            const QString key = BuildIdentityKey(*s);
            if (!storedByKey.contains(key))
                storedByKey.insert(key, s);
        }

        PresetList result;
        for (const PresetPtr &p : presets) {
            const QString key = BuildIdentityKey(*p);
            const QByteArray content = m_Storage->ContentOf(*p);
            const auto base = baseline.ContentByKey.constFind(key);
            const bool unchangedHere
                = base != baseline.ContentByKey.cend() && base.value() == content;
            if (!unchangedHere) {
                result.push_back(p);
            } else if (const auto s = storedByKey.constFind(key); s != storedByKey.cend()) {
                result.push_back(storedStates.ContentByKey.value(key) == content ? p : s.value());
            } else {
                // Deleted elsewhere: kept only when it became the default here since then.
                const auto baseDefault = baseline.DefaultKeyByScope.constFind(DefaultScopeOf(*p));
                const bool becameDefaultHere = p->IsDefault()
                                               && (baseDefault == baseline.DefaultKeyByScope.cend()
                                                   || baseDefault.value() != key);
                if (becameDefaultHere)
                    result.push_back(p);
            }
        }
        for (const PresetPtr &s : stored) {
            const QString key = BuildIdentityKey(*s);
            if (!current.ContentByKey.contains(key) && !baseline.ContentByKey.contains(key))
                result.push_back(s);
        }

        QHash<std::int32_t, QString> defaults = ResolveDefaults(baseline, current, storedStates);
        for (const PresetPtr &r : result) {
            const QString key = BuildIdentityKey(*r);
            const std::int32_t scope = DefaultScopeOf(*r);
            const auto it = defaults.constFind(scope);
            const bool isDefault = it != defaults.cend() && it.value() == key;
            if (isDefault)
                defaults.remove(scope);
            r->SetIsDefault(isDefault);
        }
        m_Presets.ResetTo(std::move(result));
    }

    std::shared_ptr<IPresetStorage<T>> m_Storage;
    std::shared_ptr<IConfirmationPrompt> m_Prompt;
    Qv::Platform::Logger m_Logger;
    std::shared_ptr<IPresetSaveErrorNotifier> m_Notifier;

    Qv::Platform::ObservableList<PresetPtr> m_Presets;
    std::optional<PresetStates> m_Baseline;
    std::mutex m_LoadLock;
    std::shared_ptr<Qv::Platform::SharedTask<>> m_LoadTask;
    mutable std::recursive_mutex m_ListLock;
    Qv::Platform::AsyncMutex m_SaveGate;
};

} // namespace Qv::AppServices::Core::Presets
