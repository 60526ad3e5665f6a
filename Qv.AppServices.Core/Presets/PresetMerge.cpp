#include "PresetMerge.h"

namespace Qv::AppServices::Core::Presets {

AnyPresetList MergeStoredChanges(const PresetStates &baseline, const AnyPresetList &presets,
                                 const AnyPresetList &stored, const PresetStates &storedStates,
                                 const PresetContentOf &contentOf)
{
    const PresetStates current = PresetStates::Describe(presets, contentOf);
    QHash<QString, AnyPresetPtr> storedByKey;
    for (const AnyPresetPtr &s : stored) {
        const QString key = BuildIdentityKey(*s);
        if (!storedByKey.contains(key))
            storedByKey.insert(key, s);
    }

    AnyPresetList result;
    for (const AnyPresetPtr &p : presets) {
        const QString key = BuildIdentityKey(*p);
        const QByteArray content = contentOf(*p);
        const auto base = baseline.ContentByKey.constFind(key);
        const bool unchangedHere = base != baseline.ContentByKey.cend() && base.value() == content;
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
    for (const AnyPresetPtr &s : stored) {
        const QString key = BuildIdentityKey(*s);
        if (!current.ContentByKey.contains(key) && !baseline.ContentByKey.contains(key))
            result.push_back(s);
    }

    QHash<std::int32_t, QString> defaults = ResolveDefaults(baseline, current, storedStates);
    for (const AnyPresetPtr &r : result) {
        const QString key = BuildIdentityKey(*r);
        const std::int32_t scope = DefaultScopeOf(*r);
        const auto it = defaults.constFind(scope);
        const bool isDefault = it != defaults.cend() && it.value() == key;
        if (isDefault)
            defaults.remove(scope);
        r->SetIsDefault(isDefault);
    }
    return result;
}

bool NameLess(const QCollator &collator, const QString &a, const QString &b)
{
    if (a.isNull() || b.isNull())
        return a.isNull() && !b.isNull();
    return collator.compare(a, b) < 0;
}

} // namespace Qv::AppServices::Core::Presets
