/*
 * Implements the preset manager on one list, with nothing loaded or saved. No method awaits
 * anything, so each task does its work in a single uninterrupted run. Categories are not told
 * apart: the overloads that take one act on the whole list.
 */
#pragma once

#include <Qv.Controls.Contracts/IPresetManager.h>

#include <algorithm>
#include <memory>

namespace Qv::TestSupport {

// A preset manager that keeps its presets in memory and never asks anything.
template<typename T>
class InMemoryPresetManager final : public Qv::Controls::Contracts::IPresetManager<T>
{
public:
    using PresetPtr = std::shared_ptr<T>;

    Qv::Platform::ObservableList<PresetPtr> &Presets() override { return m_Presets; }
    QCoro::Task<void> AddPresetAsync(PresetPtr preset) override
    {
        m_Presets.Add(std::move(preset));
        co_return;
    }
    QCoro::Task<void> SetDefaultPreset(PresetPtr preset) override
    {
        // Presets are compared by pointer, so one that is not in the list, even an equal copy,
        // leaves no preset as the default.
        for (const PresetPtr &existing : m_Presets)
            existing->SetIsDefault(existing == preset);
        co_return;
    }
    QCoro::Task<void> ClearDefaultPreset() override
    {
        for (const PresetPtr &existing : m_Presets)
            existing->SetIsDefault(false);
        co_return;
    }
    QCoro::Task<void> ClearDefaultPreset(std::int32_t) override
    {
        for (const PresetPtr &existing : m_Presets)
            existing->SetIsDefault(false);
        co_return;
    }
    PresetPtr GetDefaultPreset() override
    {
        // The first default in list order counts; without one the result is null.
        const auto it = std::find_if(m_Presets.begin(), m_Presets.end(),
                                     [](const PresetPtr &p) { return p->IsDefault(); });
        return it == m_Presets.end() ? nullptr : *it;
    }
    PresetPtr GetDefaultPreset(std::int32_t) override { return GetDefaultPreset(); }
    QCoro::Task<void> DeletePresetAsync(PresetPtr preset) override
    {
        m_Presets.Remove(preset);
        co_return;
    }
    QCoro::Task<void> RenamePreset(QString newName, PresetPtr preset) override
    {
        preset->SetName(newName);
        co_return;
    }
    QCoro::Task<void> ReplacePreset(PresetPtr replacement) override
    {
        // The first preset with the replacement's name gives up its place, so the order stays.
        // When no name matches, the list is left as it is.
        for (int i = 0; i < m_Presets.Count(); ++i) {
            if (m_Presets.At(i)->Name() == replacement->Name()) {
                // The pointer can be moved from because the loop ends here and does not read it
                // again.
                m_Presets.Replace(i, std::move(replacement));
                co_return;
            }
        }
    }
    QCoro::Task<void> LoadAsync() override { co_return; }

private:
    Qv::Platform::ObservableList<PresetPtr> m_Presets;
};

} // namespace Qv::TestSupport
