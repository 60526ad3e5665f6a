#pragma once

#include "IPresetCommandSource.h"

#include <Qv.AppServices.Core/IStudyDialogService.h>
#include <Qv.Controls.Contracts/IPresetManager.h>
#include <Qv.Platform/Exceptions.h>

#include <cstdint>
#include <optional>

namespace Qv::AppServices::Core::Presets {

// Carries out the preset commands of one owner (a study, or one of its body lists) over one
// preset manager: asks for names, turns the owner's settings into a preset, applies a preset
// back, and leaves questions and saving to the manager. Every command is unavailable while the
// owner is locked.
template<typename TPreset>
class PresetCommandManagerBase : public IPresetCommandSource<TPreset>
{
public:
    using PresetPtr = std::shared_ptr<TPreset>;

    PresetCommandManagerBase(std::shared_ptr<Controls::Contracts::IPresetManager<TPreset>> presets,
                             std::shared_ptr<IStudyDialogService> dialogs)
        : m_PresetManager(std::move(presets))
        , m_Dialogs(std::move(dialogs))
    {
        if (!m_PresetManager)
            throw Platform::ArgumentNullError(QStringLiteral("presetManager"));
        if (!m_Dialogs)
            throw Platform::ArgumentNullError(QStringLiteral("dialogs"));
    }

    // True while the owner must not change (a study that runs or is locked).
    virtual bool IsLocked() const = 0;
    // The category whose default the owner works with; none clears every default.
    virtual std::optional<std::int32_t> DefaultCategoryId() const { return std::nullopt; }
    // A new preset of that name holding the owner's current settings, or none.
    virtual PresetPtr CapturePreset(const QString &name) = 0;
    // The preset that is to take the existing one's place, or none.
    virtual PresetPtr CaptureReplacementPreset(const TPreset &existing)
    {
        return CapturePreset(existing.Name());
    }
    // Puts the preset's settings into the owner.
    virtual void ApplyPreset(const TPreset &preset) = 0;

    bool CanExecuteNewPresetCmd() const override { return !IsLocked(); }
    bool CanExecuteClearDefaultPresetCmd() const override { return !IsLocked(); }
    bool CanExecuteApplyPresetCmd(const PresetPtr &) const override { return !IsLocked(); }
    bool CanExecuteSetDefaultPresetCmd(const PresetPtr &) const override { return !IsLocked(); }
    bool CanExecuteRenamePresetCmd(const PresetPtr &) const override { return !IsLocked(); }
    bool CanExecuteReplacePresetCmd(const PresetPtr &) const override { return !IsLocked(); }
    bool CanExecuteDeletePresetCmd(const PresetPtr &) const override { return !IsLocked(); }

    QCoro::Task<void> ExecuteNewPresetCmd() override
    {
        const QString name = co_await m_Dialogs->ShowNameEntryDialogAsync();
        if (name.isEmpty())
            co_return;
        PresetPtr preset = CapturePreset(name);
        if (!preset)
            co_return;
        co_await m_PresetManager->AddPresetAsync(std::move(preset));
    }

    QCoro::Task<void> ExecuteClearDefaultPresetCmd() override
    {
        if (const auto category = DefaultCategoryId())
            co_await m_PresetManager->ClearDefaultPreset(*category);
        else
            co_await m_PresetManager->ClearDefaultPreset();
    }

    void ExecuteApplyPresetCmd(PresetPtr preset) override
    {
        if (preset)
            ApplyPreset(*preset);
    }

    QCoro::Task<void> ExecuteSetDefaultPresetCmd(PresetPtr preset) override
    {
        if (preset)
            co_await m_PresetManager->SetDefaultPreset(std::move(preset));
    }

    QCoro::Task<void> ExecuteRenamePresetCmd(PresetPtr preset) override
    {
        if (!preset)
            co_return;
        const QString name = co_await m_Dialogs->ShowNameEntryDialogAsync(preset->Name());
        if (name.isEmpty())
            co_return;
        co_await m_PresetManager->RenamePreset(name, std::move(preset));
    }

    QCoro::Task<void> ExecuteReplacePresetCmd(PresetPtr preset) override
    {
        if (!preset)
            co_return;
        PresetPtr replacement = CaptureReplacementPreset(*preset);
        if (replacement)
            co_await m_PresetManager->ReplacePreset(std::move(replacement));
    }

    QCoro::Task<void> ExecuteDeletePresetCmd(PresetPtr preset) override
    {
        if (preset)
            co_await m_PresetManager->DeletePresetAsync(std::move(preset));
    }

protected:
    Controls::Contracts::IPresetManager<TPreset> &PresetManager() const { return *m_PresetManager; }

private:
    std::shared_ptr<Controls::Contracts::IPresetManager<TPreset>> m_PresetManager;
    std::shared_ptr<IStudyDialogService> m_Dialogs;
};

} // namespace Qv::AppServices::Core::Presets
