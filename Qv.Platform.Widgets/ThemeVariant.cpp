#include "ThemeVariant.h"

namespace Qv::Platform::Widgets {

QString ThemeVariantName(ThemeVariant variant)
{
    return variant == ThemeVariant::Dark ? QStringLiteral("Dark") : QStringLiteral("Light");
}

std::optional<ThemeVariant> ParseThemeVariant(const QString &name)
{
    if (name.compare(u"Light", Qt::CaseInsensitive) == 0)
        return ThemeVariant::Light;
    if (name.compare(u"Dark", Qt::CaseInsensitive) == 0)
        return ThemeVariant::Dark;
    return std::nullopt;
}

} // namespace Qv::Platform::Widgets
