/*
 * Writes the two list types as bracketed text, where an absent list gives null and an empty one
 * [].
 */
#include "DiagnosticText.h"

namespace Qv::ChartContracts {

QString DiagnosticText::Of(const BodyList &value)
{
    if (!value)
        return Null();
    QStringList names;
    for (const SwissEphemeris::Body &body : *value)
        names << body.Name();
    return QLatin1Char('[') + names.join(QStringLiteral(", ")) + QLatin1Char(']');
}

QString DiagnosticText::Of(const AngleList &value)
{
    if (!value)
        return Null();
    QStringList angles;
    // 17 significant digits keep distinct doubles distinct, so 0.1 reads 0.10000000000000001.
    for (double angle : *value)
        angles << QString::number(angle, 'g', 17);
    return QLatin1Char('[') + angles.join(QStringLiteral(", ")) + QLatin1Char(']');
}

} // namespace Qv::ChartContracts
