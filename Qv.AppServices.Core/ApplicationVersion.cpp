#include "ApplicationVersion.h"

#include <QStringList>

#ifndef QV_INFORMATIONAL_VERSION
#error "The build defines QV_INFORMATIONAL_VERSION"
#endif

namespace Qv::AppServices::Core {

QString ApplicationVersion::Get()
{
    return FromVersionInfo(QStringLiteral(QV_INFORMATIONAL_VERSION),
                           NumericVersion{QV_VERSION_MAJOR, QV_VERSION_MINOR, QV_VERSION_PATCH});
}

QString ApplicationVersion::FromVersionInfo(const std::optional<QString> &informationalVersion,
                                            const std::optional<NumericVersion> &numericVersion)
{
    if (informationalVersion && !informationalVersion->isEmpty()) {
        QString text = informationalVersion->section(QLatin1Char('+'), 0, 0);
        text = text.section(QLatin1Char('-'), 0, 0);
        const QStringList parts = text.split(QLatin1Char('.'));
        if (parts.size() >= 3)
            return parts.mid(0, 3).join(QLatin1Char('.'));
        return *informationalVersion;
    }
    if (numericVersion)
        return QStringLiteral("%1.%2.%3")
            .arg(numericVersion->Major)
            .arg(numericVersion->Minor)
            .arg(numericVersion->Build);
    return QString(QLatin1String(""));
}

} // namespace Qv::AppServices::Core
