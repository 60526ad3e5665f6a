#include "ThemeColorTable.h"

#include "ThemeRegistry.h"

namespace Qv::Platform::Widgets {

void DefineColors(ThemeRegistry &registry, std::span<const ThemeColorRow> rows)
{
    for (const ThemeColorRow &row : rows)
        registry.DefineColor(QString::fromLatin1(row.Key), QColor::fromRgba(row.Light),
                             QColor::fromRgba(row.Dark));
}

QStringList ColorKeysOf(std::span<const ThemeColorRow> rows)
{
    QStringList keys;
    for (const ThemeColorRow &row : rows)
        keys << QString::fromLatin1(row.Key);
    return keys;
}

} // namespace Qv::Platform::Widgets
