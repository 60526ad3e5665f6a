#include "CsvFormatter.h"

namespace Qv::Library {

QString CsvFormatter::EscapeField(const QString &field)
{
    if (field.isEmpty())
        return QStringLiteral("");
    QString escaped = field;
    escaped.replace(QLatin1Char('"'), QStringLiteral("\"\""));
    return escaped;
}

} // namespace Qv::Library
