#include "Localization.h"

#include <Qv.Platform/Culture.h>

namespace Qv::PresentationServices {

Localization::Patterns Localization::ForShortDatePattern(const QString &shortDatePattern)
{
    const QChar first = shortDatePattern.isEmpty() ? QChar() : shortDatePattern.at(0).toLower();
    if (first == QLatin1Char('y'))
        return {QStringLiteral("yyyy/MM/dd"), QStringLiteral("yyyy/MM/dd HH:mm:ss"),
                QStringLiteral("yyyy MMM dd"), QStringLiteral("yyyy MMM dd HH:mm:ss"),
                QStringLiteral("0000/00/00")};
    if (first == QLatin1Char('d'))
        return {QStringLiteral("dd/MM/yyyy"), QStringLiteral("dd/MM/yyyy HH:mm:ss"),
                QStringLiteral("dd MMM yyyy"), QStringLiteral("dd MMM yyyy HH:mm:ss"),
                QStringLiteral("00/00/0000")};
    return {QStringLiteral("MM/dd/yyyy"), QStringLiteral("MM/dd/yyyy HH:mm:ss"),
            QStringLiteral("MMM dd, yyyy"), QStringLiteral("MMM dd, yyyy HH:mm:ss"),
            QStringLiteral("00/00/0000")};
}

const Localization::Patterns &Localization::Current()
{
    static const Patterns current
        = ForShortDatePattern(Qv::Platform::Culture::Current().ShortDatePattern);
    return current;
}

const QString &Localization::ShortDateFormat()
{
    return Current().ShortDateFormat;
}

const QString &Localization::ShortDateTimeFormat()
{
    return Current().ShortDateTimeFormat;
}

const QString &Localization::LongDateFormat()
{
    return Current().LongDateFormat;
}

const QString &Localization::MediumDateTimeFormat()
{
    return Current().MediumDateTimeFormat;
}

const QString &Localization::DateMask()
{
    return Current().DateMask;
}

} // namespace Qv::PresentationServices
