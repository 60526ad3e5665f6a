#pragma once

#include "IConfirmationPrompt.h"
#include "IPresetSaveErrorNotifier.h"
#include "IPresetStorage.h"
#include "PresetBase.h"
#include "PresetMerge.h"
#include "PresetStates.h"
#include "PresetUserDialog.h"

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

// Keeps one list of presets in memory, asks before anything is overwritten or deleted, and saves
// the whole list after every change. Before each save the file is read again and the changes
// others made since this manager last read or wrote it are merged in, three-way. A preset that
// cannot be written (a name with a lone surrogate) is refused before it enters the list, with a
// save failure that names it, so that it cannot hold up later saves.
//
// The list lock is recursive: the list's change signals and the presets' property signals are
// raised while it is held, and a handler on the same thread may call back (GetDefaultPreset).
// It is never held across a suspension, a question or a file access.
template<typename T>
class PresetManager final : public Controls::Contracts::IPresetManager<T>, private PresetUserDialog
{
    static_assert(std::is_base_of_v<Controls::Contracts::IPreset, T>);

public:
    using PresetPtr = std::shared_ptr<T>;
    using PresetList = std::vector<PresetPtr>;

    using PresetUserDialog::ConfirmationTitle;

    PresetManager(std::shared_ptr<IPresetStorage<T>> storage,
                  std::shared_ptr<IConfirmationPrompt> prompt = {},
                  Qv::Platform::Logger logger = {},
                  std::shared_ptr<IPresetSaveErrorNotifier> notifier = {})
        : PresetUserDialog(std::move(prompt), std::move(logger), std::move(notifier))
        , m_Storage(std::move(storage))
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
        auto loading = load->Get();
        co_await std::move(loading);
    }

    QCoro::Task<void> AddPresetAsync(PresetPtr preset) override
    {
        RequirePreset(preset);
        if (auto refusal = UnwritableError(*preset)) {
            auto reporting = ReportSaveFailureAsync(refusal);
            co_await std::move(reporting);
            co_return;
        }
        bool exists;
        {
            std::lock_guard lock(m_ListLock);
            exists = FindMatchingPreset(*preset) != nullptr;
        }
        if (exists) {
            auto asking = RequestConfirmationAsync(QStringLiteral(
                "A preset with the same name already exists. Do you want to replace it?"));
            if (!co_await std::move(asking))
                co_return;
        }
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
        auto saving = SaveGuardedAsync();
        co_await std::move(saving);
    }

    QCoro::Task<void> DeletePresetAsync(PresetPtr preset) override
    {
        RequirePreset(preset);
        auto asking = RequestConfirmationAsync(QStringLiteral("Delete the preset named ")
                                               + preset->Name() + QStringLiteral("?"));
        if (!co_await std::move(asking))
            co_return;
        {
            std::lock_guard lock(m_ListLock);
            m_Presets.Remove(preset);
        }
        auto saving = SaveGuardedAsync();
        co_await std::move(saving);
    }

    QCoro::Task<void> ReplacePreset(PresetPtr replacement) override
    {
        RequirePreset(replacement, "replacement");
        if (auto refusal = UnwritableError(*replacement)) {
            auto reporting = ReportSaveFailureAsync(refusal);
            co_await std::move(reporting);
            co_return;
        }
        auto asking = RequestConfirmationAsync(QStringLiteral("Replace the preset named ")
                                               + replacement->Name()
                                               + QStringLiteral(" using the current settings?"));
        if (!co_await std::move(asking))
            co_return;
        {
            std::lock_guard lock(m_ListLock);
            const PresetPtr match = FindMatchingPreset(*replacement);
            if (!match)
                co_return;
            replacement->SetIsDefault(match->IsDefault());
            m_Presets.Replace(m_Presets.IndexOf(match), replacement);
        }
        auto saving = SaveGuardedAsync();
        co_await std::move(saving);
    }

    QCoro::Task<void> RenamePreset(QString newName, PresetPtr preset) override
    {
        RequirePreset(preset);
        if (!newName.isValidUtf16()) {
            auto reporting = ReportSaveFailureAsync(UnwritableNameError(preset->Name(), newName));
            co_await std::move(reporting);
            co_return;
        }
        bool conflict;
        {
            std::lock_guard lock(m_ListLock);
            conflict = FindRenameConflict(newName, *preset) != nullptr;
        }
        if (conflict) {
            auto asking = RequestConfirmationAsync(QStringLiteral(
                "A preset with the same name already exists. Do you want to replace it?"));
            if (!co_await std::move(asking))
                co_return;
        }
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
        auto saving = SaveGuardedAsync();
        co_await std::move(saving);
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
        auto saving = SaveGuardedAsync();
        co_await std::move(saving);
    }

    QCoro::Task<void> ClearDefaultPreset() override
    {
        {
            std::lock_guard lock(m_ListLock);
            for (const PresetPtr &p : Snapshot())
                p->SetIsDefault(false);
        }
        auto saving = SaveGuardedAsync();
        co_await std::move(saving);
    }

    QCoro::Task<void> ClearDefaultPreset(std::int32_t categoryId) override
    {
        {
            std::lock_guard lock(m_ListLock);
            for (const PresetPtr &p : Snapshot())
                if (CategoryOf(*p) == categoryId)
                    p->SetIsDefault(false);
        }
        auto saving = SaveGuardedAsync();
        co_await std::move(saving);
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

    // The storage's content of a preset; a preset it cannot write fails with an error naming it.
    QByteArray ContentOf(const Controls::Contracts::IPreset &preset)
    {
        try {
            return m_Storage->ContentOf(static_cast<const T &>(preset));
        } catch (...) {
            throw Qv::Platform::ArgumentError(
                QStringLiteral("The preset '%1' cannot be saved: %2")
                    .arg(preset.Name(), Qv::Platform::MessageOf(std::current_exception())),
                QStringLiteral("preset"), std::current_exception());
        }
    }

    std::exception_ptr UnwritableError(const T &preset)
    {
        try {
            ContentOf(preset);
            return nullptr;
        } catch (...) {
            return std::current_exception();
        }
    }

    PresetStates Describe(const PresetList &presets)
    {
        return PresetStates::Describe(
            presets, [this](const Controls::Contracts::IPreset &p) { return ContentOf(p); });
    }

    QCoro::Task<void> RunLoadAsync()
    {
        auto loading = m_Storage->LoadAsync();
        PresetList loaded = co_await std::move(loading);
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
                             return NameLess(collator, a->Name(), b->Name());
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

    QCoro::Task<void> SaveGuardedAsync()
    {
        std::exception_ptr error;
        try {
            auto saving = SaveAsync();
            co_await std::move(saving);
        } catch (...) {
            error = std::current_exception();
        }
        if (!error)
            co_return;
        auto reporting = ReportSaveFailureAsync(error);
        co_await std::move(reporting);
    }

    QCoro::Task<void> SaveAsync()
    {
        auto locking = m_SaveGate.LockAsync();
        auto gate = co_await locking;
        bool loaded;
        {
            std::lock_guard lock(m_ListLock);
            loaded = m_Baseline.has_value();
        }
        std::optional<PresetList> stored;
        if (loaded) {
            auto reading = m_Storage->ReadCurrentAsync();
            stored = co_await std::move(reading);
        } else {
            auto loading = m_Storage->LoadAsync();
            stored = co_await std::move(loading);
        }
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
        auto writing = m_Storage->SaveAsync(copy);
        co_await std::move(writing);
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
        const AnyPresetList merged = MergeStoredChanges(
            baseline, AnyPresetList(presets.begin(), presets.end()),
            AnyPresetList(stored.begin(), stored.end()), storedStates,
            [this](const Controls::Contracts::IPreset &p) { return ContentOf(p); });
        PresetList result;
        result.reserve(merged.size());
        for (const AnyPresetPtr &p : merged)
            result.push_back(std::static_pointer_cast<T>(p));
        m_Presets.ResetTo(std::move(result));
    }

    std::shared_ptr<IPresetStorage<T>> m_Storage;

    Qv::Platform::ObservableList<PresetPtr> m_Presets;
    std::optional<PresetStates> m_Baseline;
    std::mutex m_LoadLock;
    std::shared_ptr<Qv::Platform::SharedTask<>> m_LoadTask;
    mutable std::recursive_mutex m_ListLock;
    Qv::Platform::AsyncMutex m_SaveGate;
};

} // namespace Qv::AppServices::Core::Presets
