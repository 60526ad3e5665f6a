#pragma once

#include "IConfirmationPrompt.h"
#include "IPresetSaveErrorNotifier.h"
#include "IPresetStorage.h"
#include "PresetManagerCore.h"

#include <Qv.Controls.Contracts/IPresetManager.h>
#include <Qv.Platform/Exceptions.h>
#include <Qv.Platform/Logger.h>
#include <Qv.Platform/ObservableList.h>

#include <type_traits>

namespace Qv::AppServices::Core::Presets {

// Keeps one list of presets in memory, asks before anything is overwritten or deleted, and saves
// the whole list after every change. Before each save the file is read again and the changes
// others made since this manager last read or wrote it are merged in, three-way. A preset that
// cannot be written (a name with a lone surrogate) is refused before it enters the list, with a
// save failure that names it, so that it cannot hold up later saves.
//
// The work is PresetManagerCore's; this shell holds the typed list and storage.
template<typename T>
class PresetManager final : public Controls::Contracts::IPresetManager<T>, private PresetManagerCore
{
    static_assert(std::is_base_of_v<Controls::Contracts::IPreset, T>);

public:
    using PresetPtr = std::shared_ptr<T>;
    using PresetList = std::vector<PresetPtr>;

    using PresetManagerCore::ConfirmationTitle;

    PresetManager(std::shared_ptr<IPresetStorage<T>> storage,
                  std::shared_ptr<IConfirmationPrompt> prompt = {},
                  Qv::Platform::Logger logger = {},
                  std::shared_ptr<IPresetSaveErrorNotifier> notifier = {})
        : PresetManagerCore(std::move(prompt), std::move(logger), std::move(notifier))
        , m_Storage(std::move(storage))
    {
        if (!m_Storage)
            throw Qv::Platform::ArgumentNullError(QStringLiteral("storage"));
    }

    Qv::Platform::ObservableList<PresetPtr> &Presets() override { return m_Presets; }

    QCoro::Task<void> LoadAsync() override { return PresetManagerCore::LoadAsync(); }
    QCoro::Task<void> AddPresetAsync(PresetPtr preset) override
    {
        return PresetManagerCore::AddPresetAsync(std::move(preset));
    }
    QCoro::Task<void> DeletePresetAsync(PresetPtr preset) override
    {
        return PresetManagerCore::DeletePresetAsync(std::move(preset));
    }
    QCoro::Task<void> ReplacePreset(PresetPtr replacement) override
    {
        return PresetManagerCore::ReplacePreset(std::move(replacement));
    }
    QCoro::Task<void> RenamePreset(QString newName, PresetPtr preset) override
    {
        return PresetManagerCore::RenamePreset(std::move(newName), std::move(preset));
    }
    QCoro::Task<void> SetDefaultPreset(PresetPtr preset) override
    {
        return PresetManagerCore::SetDefaultPreset(std::move(preset));
    }
    QCoro::Task<void> ClearDefaultPreset() override
    {
        return PresetManagerCore::ClearDefaultPreset();
    }
    QCoro::Task<void> ClearDefaultPreset(std::int32_t categoryId) override
    {
        return PresetManagerCore::ClearDefaultPreset(categoryId);
    }
    PresetPtr GetDefaultPreset() override
    {
        return std::static_pointer_cast<T>(PresetManagerCore::GetDefaultPreset());
    }
    PresetPtr GetDefaultPreset(std::int32_t categoryId) override
    {
        return std::static_pointer_cast<T>(PresetManagerCore::GetDefaultPreset(categoryId));
    }

private:
    static PresetList Typed(const AnyPresetList &presets)
    {
        PresetList typed;
        typed.reserve(presets.size());
        for (const AnyPresetPtr &p : presets)
            typed.push_back(std::static_pointer_cast<T>(p));
        return typed;
    }
    static AnyPresetList Untyped(const PresetList &presets)
    {
        return AnyPresetList(presets.begin(), presets.end());
    }

    AnyPresetList Items() const override { return Untyped(m_Presets.Items()); }
    void ResetItems(AnyPresetList items) override { m_Presets.ResetTo(Typed(items)); }
    void AddItem(AnyPresetPtr item) override
    {
        m_Presets.Add(std::static_pointer_cast<T>(std::move(item)));
    }
    void RemoveItem(const AnyPresetPtr &item) override
    {
        m_Presets.Remove(std::static_pointer_cast<T>(item));
    }
    void ReplaceItem(const AnyPresetPtr &item, AnyPresetPtr replacement) override
    {
        m_Presets.Replace(m_Presets.IndexOf(std::static_pointer_cast<T>(item)),
                          std::static_pointer_cast<T>(std::move(replacement)));
    }

    QCoro::Task<AnyPresetList> LoadStoredAsync() override
    {
        auto loading = m_Storage->LoadAsync();
        co_return Untyped(co_await std::move(loading));
    }
    QCoro::Task<std::optional<AnyPresetList>> ReadStoredAsync() override
    {
        auto reading = m_Storage->ReadCurrentAsync();
        const std::optional<PresetList> stored = co_await std::move(reading);
        if (!stored)
            co_return std::nullopt;
        co_return Untyped(*stored);
    }
    QCoro::Task<void> SaveStoredAsync(AnyPresetList presets) override
    {
        return m_Storage->SaveAsync(Typed(presets));
    }
    QByteArray StoredContentOf(const Controls::Contracts::IPreset &preset) override
    {
        return m_Storage->ContentOf(static_cast<const T &>(preset));
    }

    std::shared_ptr<IPresetStorage<T>> m_Storage;
    Qv::Platform::ObservableList<PresetPtr> m_Presets;
};

} // namespace Qv::AppServices::Core::Presets
