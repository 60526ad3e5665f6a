/*
 * Runs the operations behind a preset manager: a change asks the user where needed, edits the list
 * under m_ListLock and then saves the whole list. A save passes m_SaveGate, reads the store again,
 * merges outside changes against m_Baseline, writes, and takes the written state as the new
 * baseline. The list lock is never held across a co_await, whereas the gate is, so saves run one
 * after another. Save errors are reported to the user instead of reaching the caller. The typed
 * list and the storage are reached through virtual hooks such as Items and SaveStoredAsync.
 */
#include "PresetManagerCore.h"

#include "PresetBase.h"

#include <Qv.Platform/Exceptions.h>

#include <QCollator>

#include <algorithm>

namespace Qv::AppServices::Core::Presets {

namespace {

using Controls::Contracts::IPreset;

// The callers are coroutines, so this exception reaches their caller through the awaited task.
void RequirePreset(const AnyPresetPtr &preset, const char *name = "preset")
{
    if (!preset)
        throw Qv::Platform::ArgumentNullError(QString::fromLatin1(name));
}

} // namespace

PresetManagerCore::PresetManagerCore(std::shared_ptr<IConfirmationPrompt> prompt,
                                     Qv::Platform::Logger logger,
                                     std::shared_ptr<IPresetSaveErrorNotifier> notifier)
    : PresetUserDialog(std::move(prompt), std::move(logger), std::move(notifier))
{ }

PresetManagerCore::~PresetManagerCore() = default;

QCoro::Task<void> PresetManagerCore::LoadAsync()
{
    // Callers share one load, and a successful one is kept, so later calls do not read the store
    // again. The local pointer keeps the task alive if another call replaces m_LoadTask.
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

QCoro::Task<void> PresetManagerCore::AddPresetAsync(AnyPresetPtr preset)
{
    RequirePreset(preset);
    // Checked before the question, so the user is not asked about a preset that could not be
    // stored anyway.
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
        if (AnyPresetPtr match = FindMatchingPreset(*preset)) {
            // The newcomer inherits the default flag: adding a plain "A" over a default "A" leaves
            // the new one as default. The flag is only raised here, so a newcomer that is already
            // default stays so.
            const bool wasDefault = match->IsDefault();
            RemoveItem(match);
            if (wasDefault)
                preset->SetIsDefault(true);
        }
        AddItem(preset);
    }
    SortPresets();
    auto saving = SaveGuardedAsync();
    co_await std::move(saving);
}

QCoro::Task<void> PresetManagerCore::DeletePresetAsync(AnyPresetPtr preset)
{
    RequirePreset(preset);
    auto asking = RequestConfirmationAsync(QStringLiteral("Delete the preset named ")
                                           + preset->Name() + QStringLiteral("?"));
    if (!co_await std::move(asking))
        co_return;
    {
        std::lock_guard lock(m_ListLock);
        RemoveItem(preset);
    }
    // The baseline still lists the deleted preset, which lets the three-way merge tell this
    // deletion from an addition made elsewhere.
    auto saving = SaveGuardedAsync();
    co_await std::move(saving);
}

QCoro::Task<void> PresetManagerCore::ReplacePreset(AnyPresetPtr replacement)
{
    RequirePreset(replacement, "replacement");
    if (auto refusal = UnwritableError(*replacement)) {
        auto reporting = ReportSaveFailureAsync(refusal);
        co_await std::move(reporting);
        co_return;
    }
    auto asking
        = RequestConfirmationAsync(QStringLiteral("Replace the preset named ") + replacement->Name()
                                   + QStringLiteral(" using the current settings?"));
    if (!co_await std::move(asking))
        co_return;
    {
        std::lock_guard lock(m_ListLock);
        // Looked up only after the answer. If the preset has gone by then, nothing is added or
        // saved, unlike in AddPresetAsync.
        const AnyPresetPtr match = FindMatchingPreset(*replacement);
        if (!match)
            co_return;
        // Copied both ways, so a replacement marked default loses the flag when the preset it
        // replaces was not default.
        replacement->SetIsDefault(match->IsDefault());
        ReplaceItem(match, replacement);
    }
    auto saving = SaveGuardedAsync();
    co_await std::move(saving);
}

QCoro::Task<void> PresetManagerCore::RenamePreset(QString newName, AnyPresetPtr preset)
{
    RequirePreset(preset);
    // The new name is tested by itself, since the preset still carries the old one and its content
    // would say nothing about the new.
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
        // Searched again after the answer, and before SetName: once the preset bears the new name,
        // FindRenameConflict reports no conflict.
        if (AnyPresetPtr other = FindRenameConflict(newName, *preset)) {
            const bool wasDefault = other->IsDefault();
            RemoveItem(other);
            if (wasDefault)
                preset->SetIsDefault(true);
        }
        preset->SetName(newName);
    }
    SortPresets();
    auto saving = SaveGuardedAsync();
    co_await std::move(saving);
}

QCoro::Task<void> PresetManagerCore::SetDefaultPreset(AnyPresetPtr preset)
{
    RequirePreset(preset);
    {
        std::lock_guard lock(m_ListLock);
        // With category 2, a default in category 3 is kept; a preset without a category clears
        // every default. The preset's own flag is set last, because the loop clears it too when
        // the preset is listed.
        const auto category = CategoryOf(*preset);
        // A copy to walk while handlers of the presets' signals may change the list.
        for (const AnyPresetPtr &p : Items())
            if (!category || CategoryOf(*p) == category)
                p->SetIsDefault(false);
        preset->SetIsDefault(true);
    }
    auto saving = SaveGuardedAsync();
    co_await std::move(saving);
}

QCoro::Task<void> PresetManagerCore::ClearDefaultPreset()
{
    {
        std::lock_guard lock(m_ListLock);
        for (const AnyPresetPtr &p : Items())
            p->SetIsDefault(false);
    }
    auto saving = SaveGuardedAsync();
    co_await std::move(saving);
}

QCoro::Task<void> PresetManagerCore::ClearDefaultPreset(std::int32_t categoryId)
{
    {
        std::lock_guard lock(m_ListLock);
        for (const AnyPresetPtr &p : Items())
            if (CategoryOf(*p) == categoryId)
                p->SetIsDefault(false);
    }
    auto saving = SaveGuardedAsync();
    co_await std::move(saving);
}

AnyPresetPtr PresetManagerCore::GetDefaultPreset()
{
    // The first default in list order wins, whatever its category; null when there is none.
    std::lock_guard lock(m_ListLock);
    for (const AnyPresetPtr &p : Items())
        if (p->IsDefault())
            return p;
    return nullptr;
}

AnyPresetPtr PresetManagerCore::GetDefaultPreset(std::int32_t categoryId)
{
    std::lock_guard lock(m_ListLock);
    for (const AnyPresetPtr &p : Items())
        if (p->IsDefault() && CategoryOf(*p) == categoryId)
            return p;
    return nullptr;
}

// Wraps any storage error in one that names the preset, keeping the original as its cause.
QByteArray PresetManagerCore::ContentOf(const IPreset &preset)
{
    try {
        return StoredContentOf(preset);
    } catch (...) {
        throw Qv::Platform::ArgumentError(
            QStringLiteral("The preset '%1' cannot be saved: %2")
                .arg(preset.Name(), Qv::Platform::MessageOf(std::current_exception())),
            QStringLiteral("preset"), std::current_exception());
    }
}

// Returns the error as a value, null meaning writable, because a coroutine cannot co_await its
// report inside a catch block.
std::exception_ptr PresetManagerCore::UnwritableError(const IPreset &preset)
{
    try {
        ContentOf(preset);
        return nullptr;
    } catch (...) {
        return std::current_exception();
    }
}

PresetStates PresetManagerCore::Describe(const AnyPresetList &presets)
{
    return PresetStates::Describe(presets, [this](const IPreset &p) { return ContentOf(p); });
}

QCoro::Task<void> PresetManagerCore::RunLoadAsync()
{
    auto loading = LoadStoredAsync();
    AnyPresetList loaded = co_await std::move(loading);
    {
        // List and baseline change under one lock, so a save cannot see the loaded list without
        // its baseline.
        std::lock_guard lock(m_ListLock);
        std::erase(loaded, nullptr);
        ResetItems(std::move(loaded));
        m_Baseline = Describe(Items());
    }
    SortPresets();
}

// Takes the list lock itself, so callers release theirs first. Names that collate as equal keep
// their current order.
void PresetManagerCore::SortPresets()
{
    std::lock_guard lock(m_ListLock);
    QCollator collator;
    AnyPresetList sorted = Items();
    std::stable_sort(sorted.begin(), sorted.end(),
                     [&collator](const AnyPresetPtr &a, const AnyPresetPtr &b) {
                         return NameLess(collator, a->Name(), b->Name());
                     });
    ResetItems(std::move(sorted));
}

// The caller holds the list lock. Names must match exactly, so "Fast" and "fast" in one category
// are two presets.
AnyPresetPtr PresetManagerCore::FindMatchingPreset(const IPreset &preset) const
{
    const auto category = CategoryOf(preset);
    for (const AnyPresetPtr &p : Items())
        if (OrdinalEquals(p->Name(), preset.Name()) && CategoryOf(*p) == category)
            return p;
    return nullptr;
}

AnyPresetPtr PresetManagerCore::FindRenameConflict(const QString &newName,
                                                   const IPreset &preset) const
{
    // Keeping the same name is no conflict; without this test the preset would find itself in the
    // list.
    if (OrdinalEquals(newName, preset.Name()))
        return nullptr;
    const std::int32_t scope = DefaultScopeOf(preset);
    for (const AnyPresetPtr &p : Items())
        if (OrdinalEquals(p->Name(), newName) && DefaultScopeOf(*p) == scope)
            return p;
    return nullptr;
}

QCoro::Task<void> PresetManagerCore::SaveGuardedAsync()
{
    // The error is carried out of the catch block, where co_await is not allowed. The list keeps
    // its change after a failure, so the next save includes it.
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

QCoro::Task<void> PresetManagerCore::SaveAsync()
{
    // Held until the coroutine ends, so no other save of this manager can come between this one's
    // read and write.
    auto locking = m_SaveGate.LockAsync();
    auto gate = co_await locking;
    bool loaded;
    {
        std::lock_guard lock(m_ListLock);
        loaded = m_Baseline.has_value();
    }
    std::optional<AnyPresetList> stored;
    // With a baseline, a missing or unusable file reads as nothing and the merge is skipped;
    // taking it as an empty list would look as if others had deleted everything. Without one, the
    // full load brings in stored presets that were never read, so that this save does not drop
    // them.
    if (loaded) {
        auto reading = ReadStoredAsync();
        stored = co_await std::move(reading);
    } else {
        auto loading = LoadStoredAsync();
        stored = co_await std::move(loading);
    }
    if (stored)
        MergeStoredPresets(std::move(*stored));
    SortPresets();

    AnyPresetList copy;
    PresetStates written;
    {
        // List and description are taken under one lock so that they match. A preset added during
        // the write is in neither, and its own save picks it up.
        std::lock_guard lock(m_ListLock);
        copy = Items();
        written = Describe(copy);
    }
    auto writing = SaveStoredAsync(copy);
    co_await std::move(writing);
    // Reached only when the write succeeded; after a failure the baseline stays at what was last
    // read or written.
    std::lock_guard lock(m_ListLock);
    m_Baseline = std::move(written);
}

void PresetManagerCore::MergeStoredPresets(AnyPresetList stored)
{
    std::erase(stored, nullptr);
    const PresetStates storedStates = Describe(stored);
    std::lock_guard lock(m_ListLock);
    // Without a baseline an empty one stands in, so every stored preset counts as added by others.
    // For a baseline of A, a list of A and B and a file of A and C, the merge sees B as added here
    // and C as added elsewhere.
    const PresetStates baseline = m_Baseline.value_or(PresetStates{});
    if (!storedStates.SameAs(baseline))
        ApplyStoredChanges(baseline, stored, storedStates);
    // Moved forward before the write, so that if it fails the next save does not merge the same
    // outside changes twice.
    m_Baseline = storedStates;
}

// Expects the list lock to be held, since it reads the list and replaces it with the merged one.
void PresetManagerCore::ApplyStoredChanges(const PresetStates &baseline,
                                           const AnyPresetList &stored,
                                           const PresetStates &storedStates)
{
    ResetItems(MergeStoredChanges(baseline, Items(), stored, storedStates,
                                  [this](const IPreset &p) { return ContentOf(p); }));
}

} // namespace Qv::AppServices::Core::Presets
