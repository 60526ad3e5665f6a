#include "PresetStates.h"

#include <QSet>

namespace Qv::AppServices::Core::Presets {

using Controls::Contracts::ICategorizedPreset;
using Controls::Contracts::IPreset;

std::optional<std::int32_t> CategoryOf(const IPreset &preset)
{
    if (const auto *categorized = dynamic_cast<const ICategorizedPreset *>(&preset))
        return categorized->CategoryId();
    return std::nullopt;
}

QString BuildIdentityKey(const IPreset &preset)
{
    const QString name = preset.Name();
    if (const auto category = CategoryOf(preset))
        return QString::number(*category) + QChar(0x0001) + name;
    return name.isNull() ? QString(QLatin1String("")) : name;
}

std::int32_t DefaultScopeOf(const IPreset &preset)
{
    return CategoryOf(preset).value_or(UncategorizedScope);
}

namespace {

template<typename K, typename V>
bool HoldSameEntries(const QHash<K, V> &a, const QHash<K, V> &b)
{
    if (a.size() != b.size())
        return false;
    for (auto it = a.cbegin(); it != a.cend(); ++it) {
        const auto found = b.constFind(it.key());
        if (found == b.cend() || found.value() != it.value())
            return false;
    }
    return true;
}

std::optional<QString> Lookup(const QHash<std::int32_t, QString> &map, std::int32_t scope)
{
    const auto it = map.constFind(scope);
    if (it == map.cend())
        return std::nullopt;
    return it.value();
}

} // namespace

bool PresetStates::SameAs(const PresetStates &other) const
{
    return HoldSameEntries(ContentByKey, other.ContentByKey)
           && HoldSameEntries(DefaultKeyByScope, other.DefaultKeyByScope);
}

QHash<std::int32_t, QString> ResolveDefaults(const PresetStates &baseline,
                                             const PresetStates &current,
                                             const PresetStates &stored)
{
    QSet<std::int32_t> scopes;
    for (const auto *map :
         {&baseline.DefaultKeyByScope, &current.DefaultKeyByScope, &stored.DefaultKeyByScope})
        for (auto it = map->cbegin(); it != map->cend(); ++it)
            scopes.insert(it.key());

    QHash<std::int32_t, QString> resolved;
    for (const std::int32_t scope : scopes) {
        const auto b = Lookup(baseline.DefaultKeyByScope, scope);
        const auto c = Lookup(current.DefaultKeyByScope, scope);
        const auto s = Lookup(stored.DefaultKeyByScope, scope);
        const bool localDefaultDeletedHere = !c && b && !current.ContentByKey.contains(*b);
        const auto key = (c == b || localDefaultDeletedHere) ? s : c;
        if (key)
            resolved.insert(scope, *key);
    }
    return resolved;
}

} // namespace Qv::AppServices::Core::Presets
