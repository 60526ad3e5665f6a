#pragma once

#include <QColor>
#include <QStringList>

#include <span>

namespace Qv::Platform::Widgets {

class ThemeRegistry;

// One row of a table of theme colours as resources write them: the key and its ARGB value in
// the light and the dark variant.
struct ThemeColorRow
{
    const char *Key;
    QRgb Light;
    QRgb Dark;
};

// Defines every colour of the table in the registry.
void DefineColors(ThemeRegistry &registry, std::span<const ThemeColorRow> rows);
// The keys of the table, in its order.
QStringList ColorKeysOf(std::span<const ThemeColorRow> rows);

} // namespace Qv::Platform::Widgets
