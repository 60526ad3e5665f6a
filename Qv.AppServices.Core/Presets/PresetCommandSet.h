/*
 * Builds the command objects that forward to one command source, each pairing an execute lambda
 * with an availability lambda. A command's parameter arrives as a QVariant, PresetOf turns it into
 * a typed preset pointer, and the source does the work. The set keeps no availability state of its
 * own: each query goes through to the source.
 */
#pragma once

#include "IPresetCommandSource.h"

#include <Qv.Controls.Contracts/IPreset.h>
#include <Qv.Controls.Contracts/IPresetCommands.h>
#include <Qv.Platform/Exceptions.h>

#include <memory>

namespace Qv::AppServices::Core::Presets {

// The seven bindable preset commands over one command source. The commands that take a preset
// expect it as a parameter made by ToCommandParameter (or holding a shared pointer to the
// preset type); without one they do nothing.
template<typename TPreset>
class PresetCommandSet final : public Controls::Contracts::IPresetCommands
{
public:
    using PresetPtr = std::shared_ptr<TPreset>;

    explicit PresetCommandSet(std::shared_ptr<IPresetCommandSource<TPreset>> source)
        : m_Source(std::move(source))
    {
        // Checked before the commands are built, because their lambdas dereference the source
        // without testing it.
        if (!m_Source)
            throw Platform::ArgumentNullError(QStringLiteral("source"));
        // The lambdas capture this raw pointer, so they do not own the source; m_Source keeps it
        // alive for them.
        auto *s = m_Source.get();
        m_New = std::make_unique<Platform::AsyncCommand>(
            [s](QVariant) { return s->ExecuteNewPresetCmd(); },
            [s](const QVariant &) { return s->CanExecuteNewPresetCmd(); });
        m_ClearDefault = std::make_unique<Platform::AsyncCommand>(
            [s](QVariant) { return s->ExecuteClearDefaultPresetCmd(); },
            [s](const QVariant &) { return s->CanExecuteClearDefaultPresetCmd(); });
        // Apply is a plain Command because its source method returns nothing to await; the other
        // commands return the source's task to an AsyncCommand.
        m_Apply = std::make_unique<Platform::Command>(
            [s](const QVariant &p) { s->ExecuteApplyPresetCmd(PresetOf(p)); },
            [s](const QVariant &p) { return s->CanExecuteApplyPresetCmd(PresetOf(p)); });
        // The availability check converts the parameter as well, so the source may be asked about
        // a null preset and has to cope with one.
        m_SetDefault = std::make_unique<Platform::AsyncCommand>(
            [s](QVariant p) { return s->ExecuteSetDefaultPresetCmd(PresetOf(p)); },
            [s](const QVariant &p) { return s->CanExecuteSetDefaultPresetCmd(PresetOf(p)); });
        m_Rename = std::make_unique<Platform::AsyncCommand>(
            [s](QVariant p) { return s->ExecuteRenamePresetCmd(PresetOf(p)); },
            [s](const QVariant &p) { return s->CanExecuteRenamePresetCmd(PresetOf(p)); });
        m_Replace = std::make_unique<Platform::AsyncCommand>(
            [s](QVariant p) { return s->ExecuteReplacePresetCmd(PresetOf(p)); },
            [s](const QVariant &p) { return s->CanExecuteReplacePresetCmd(PresetOf(p)); });
        m_Delete = std::make_unique<Platform::AsyncCommand>(
            [s](QVariant p) { return s->ExecuteDeletePresetCmd(PresetOf(p)); },
            [s](const QVariant &p) { return s->CanExecuteDeletePresetCmd(PresetOf(p)); });
    }

    // The set keeps ownership of the commands it hands out; the pointers are valid only while it
    // lives.
    Platform::AsyncCommand *NewCmd() const override { return m_New.get(); }
    Platform::AsyncCommand *ClearDefaultCmd() const override { return m_ClearDefault.get(); }
    Platform::Command *ApplyCmd() const override { return m_Apply.get(); }
    Platform::AsyncCommand *SetDefaultCmd() const override { return m_SetDefault.get(); }
    Platform::AsyncCommand *RenameCmd() const override { return m_Rename.get(); }
    Platform::AsyncCommand *ReplaceCmd() const override { return m_Replace.get(); }
    Platform::AsyncCommand *DeleteCmd() const override { return m_Delete.get(); }

private:
    // Execution and availability share this conversion, so both see the same preset for the same
    // parameter.
    static PresetPtr PresetOf(const QVariant &parameter)
    {
        return Controls::Contracts::PresetFromCommandParameter<TPreset>(parameter);
    }

    // Declared before the commands so that it is destroyed after them: their lambdas point into
    // it.
    std::shared_ptr<IPresetCommandSource<TPreset>> m_Source;
    std::unique_ptr<Platform::AsyncCommand> m_New;
    std::unique_ptr<Platform::AsyncCommand> m_ClearDefault;
    std::unique_ptr<Platform::Command> m_Apply;
    std::unique_ptr<Platform::AsyncCommand> m_SetDefault;
    std::unique_ptr<Platform::AsyncCommand> m_Rename;
    std::unique_ptr<Platform::AsyncCommand> m_Replace;
    std::unique_ptr<Platform::AsyncCommand> m_Delete;
};

} // namespace Qv::AppServices::Core::Presets
