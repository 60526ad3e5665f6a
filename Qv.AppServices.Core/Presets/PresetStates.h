#pragma once

#include <Qv.Controls.Contracts/IPreset.h>

#include <QByteArray>
#include <QHash>
#include <QString>

#include <cstdint>
#include <functional>
#include <limits>
#include <optional>

namespace Qv::AppServices::Core::Presets {

// The scope shared by every preset without a category.
inline constexpr std::int32_t UncategorizedScope = std::numeric_limits<std::int32_t>::min();

// A categorized preset's category and name joined by U+0001; any other preset's name.
QString BuildIdentityKey(const Controls::Contracts::IPreset &preset);
// A categorized preset's category; UncategorizedScope for any other.
std::int32_t DefaultScopeOf(const Controls::Contracts::IPreset &preset);
// The category of a categorized preset, nothing for any other.
std::optional<std::int32_t> CategoryOf(const Controls::Contracts::IPreset &preset);

// A snapshot of a preset list for the three-way merge: the content per identity key and the
// default's key per scope (the first in list order wins both).
struct PresetStates
{
    QHash<QString, QByteArray> ContentByKey;
    QHash<std::int32_t, QString> DefaultKeyByScope;

    bool SameAs(const PresetStates &other) const;

    template<typename List, typename ContentOf>
    static PresetStates Describe(const List &presets, ContentOf &&contentOf)
    {
        PresetStates states;
        for (const auto &preset : presets) {
            const QString key = BuildIdentityKey(*preset);
            if (!states.ContentByKey.contains(key))
                states.ContentByKey.insert(key, contentOf(*preset));
            const std::int32_t scope = DefaultScopeOf(*preset);
            if (preset->IsDefault() && !states.DefaultKeyByScope.contains(scope))
                states.DefaultKeyByScope.insert(scope, key);
        }
        return states;
    }
};

// The default key of each scope after a merge: the file's unless the default changed here (or
// the local default was deleted here, in which case the file's again). Scopes resolved to no
// default are absent.
QHash<std::int32_t, QString> ResolveDefaults(const PresetStates &baseline,
                                             const PresetStates &current,
                                             const PresetStates &stored);

} // namespace Qv::AppServices::Core::Presets
