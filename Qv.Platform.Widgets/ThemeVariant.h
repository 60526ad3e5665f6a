#pragma once

#include <QString>

#include <optional>

namespace Qv::Platform::Widgets {

// The two looks of the program; every theme colour has one value for each.
enum class ThemeVariant { Light, Dark };

// "Light" or "Dark".
QString ThemeVariantName(ThemeVariant variant);
// The variant of "Light" or "Dark" (any letter case); nothing for any other text.
std::optional<ThemeVariant> ParseThemeVariant(const QString &name);

} // namespace Qv::Platform::Widgets
