#include "DisplayText.h"

namespace Qv::Platform {

QString Abbreviate(QStringView text, qsizetype maxChars)
{
    if (text.size() <= maxChars)
        return text.toString();
    qsizetype cut = maxChars;
    if (cut > 0 && QChar::isHighSurrogate(text[cut - 1].unicode()))
        --cut;
    return text.left(cut).toString() + QStringLiteral("...");
}

} // namespace Qv::Platform
