/*
 * Orders preset names for sorting: null names come first, the others follow the collator's
 * locale-aware comparison.
 */
#include "PresetManager.h"

namespace Qv::AppServices::Core::Presets::Internal {

bool NameLess(const QCollator &collator, const QString &a, const QString &b)
{
    if (a.isNull() || b.isNull())
        return a.isNull() && !b.isNull();
    return collator.compare(a, b) < 0;
}

} // namespace Qv::AppServices::Core::Presets::Internal
