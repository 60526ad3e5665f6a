#include "ThemeResourceKeys.h"

namespace Qv::Controls::Core::ResourceDictionaries::ThemeKeys {

QString GlyphTypeColor(int glyphType)
{
    return QStringLiteral("GlyphType%1Color").arg(glyphType);
}

} // namespace Qv::Controls::Core::ResourceDictionaries::ThemeKeys
