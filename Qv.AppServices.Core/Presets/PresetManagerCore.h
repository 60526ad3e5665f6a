#pragma once

#include "IConfirmationPrompt.h"
#include "IPresetSaveErrorNotifier.h"
#include "PresetMerge.h"
#include "PresetStates.h"
#include "PresetUserDialog.h"

#include <Qv.Controls.Contracts/IPreset.h>
#include <Qv.Platform/AsyncMutex.h>
#include <Qv.Platform/Logger.h>
#include <Qv.Platform/SharedTask.h>

#include <QCoro/QCoroTask>

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <exception>
#include <memory>
#include <mutex>
#include <optional>

namespace Qv::AppServices::Core::Presets {

// What PresetManager does whatever its preset type, on presets seen as IPreset: the questions,
// the list's order and defaults, and the merge before each save. The typed list and storage are
// reached through the hooks at the end, which PresetManager implements.
//
// The list lock is recursive: the list's change signals and the presets' property signals are
// raised while it is held, and a handler on the same thread may call back (GetDefaultPreset).
// It is never held across a suspension, a question or a file access.
class PresetManagerCore : private PresetUserDialog
{
public:
    using PresetUserDialog::ConfirmationTitle;

    PresetManagerCore(const PresetManagerCore &) = delete;
    PresetManagerCore &operator=(const PresetManagerCore &) = delete;

protected:
    PresetManagerCore(std::shared_ptr<IConfirmationPrompt> prompt, Qv::Platform::Logger logger,
                      std::shared_ptr<IPresetSaveErrorNotifier> notifier);
    virtual ~PresetManagerCore();

    QCoro::Task<void> LoadAsync();
    QCoro::Task<void> AddPresetAsync(AnyPresetPtr preset);
    QCoro::Task<void> DeletePresetAsync(AnyPresetPtr preset);
    QCoro::Task<void> ReplacePreset(AnyPresetPtr replacement);
    QCoro::Task<void> RenamePreset(QString newName, AnyPresetPtr preset);
    QCoro::Task<void> SetDefaultPreset(AnyPresetPtr preset);
    QCoro::Task<void> ClearDefaultPreset();
    QCoro::Task<void> ClearDefaultPreset(std::int32_t categoryId);
    AnyPresetPtr GetDefaultPreset();
    AnyPresetPtr GetDefaultPreset(std::int32_t categoryId);

    // The typed list, in order, and its changes, each announced as the list announces it.
    virtual AnyPresetList Items() const = 0;
    virtual void ResetItems(AnyPresetList items) = 0;
    virtual void AddItem(AnyPresetPtr item) = 0;
    virtual void RemoveItem(const AnyPresetPtr &item) = 0;
    virtual void ReplaceItem(const AnyPresetPtr &item, AnyPresetPtr replacement) = 0;
    // The typed storage.
    virtual QCoro::Task<AnyPresetList> LoadStoredAsync() = 0;
    virtual QCoro::Task<std::optional<AnyPresetList>> ReadStoredAsync() = 0;
    virtual QCoro::Task<void> SaveStoredAsync(AnyPresetList presets) = 0;
    virtual QByteArray StoredContentOf(const Controls::Contracts::IPreset &preset) = 0;

private:
    // The storage's content of a preset; a preset it cannot write fails with an error naming it.
    QByteArray ContentOf(const Controls::Contracts::IPreset &preset);
    std::exception_ptr UnwritableError(const Controls::Contracts::IPreset &preset);
    PresetStates Describe(const AnyPresetList &presets);

    QCoro::Task<void> RunLoadAsync();
    void SortPresets();
    AnyPresetPtr FindMatchingPreset(const Controls::Contracts::IPreset &preset) const;
    AnyPresetPtr FindRenameConflict(const QString &newName,
                                    const Controls::Contracts::IPreset &preset) const;
    QCoro::Task<void> SaveGuardedAsync();
    QCoro::Task<void> SaveAsync();
    void MergeStoredPresets(AnyPresetList stored);
    void ApplyStoredChanges(const PresetStates &baseline, const AnyPresetList &stored,
                            const PresetStates &storedStates);

    std::optional<PresetStates> m_Baseline;
    std::mutex m_LoadLock;
    std::shared_ptr<Qv::Platform::SharedTask<>> m_LoadTask;
    mutable std::recursive_mutex m_ListLock;
    Qv::Platform::AsyncMutex m_SaveGate;
};

} // namespace Qv::AppServices::Core::Presets
