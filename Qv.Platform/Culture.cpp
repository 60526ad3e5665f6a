#include "Culture.h"

#include <QRegularExpression>

namespace Qv::Platform {

Culture Culture::Invariant()
{
    Culture culture;
    culture.Name = QStringLiteral("Invariant");
    return culture;
}

Culture Culture::FromLocale(const QLocale &locale)
{
    Culture culture;
    culture.Name = locale.name();
    culture.DecimalSeparator = locale.decimalPoint();
    culture.NegativeSign = locale.negativeSign();
    culture.NaNSymbol = QStringLiteral("NaN");
    culture.PositiveInfinitySymbol = QStringLiteral("\u221E");
    culture.NegativeInfinitySymbol = culture.NegativeSign + QStringLiteral("\u221E");
    culture.ShortDatePattern = locale.dateFormat(QLocale::ShortFormat);
    // Qt's long time format ends with the zone ("t"); a time of day shows none.
    QString longTime = locale.timeFormat(QLocale::LongFormat);
    static const QRegularExpression zone(QStringLiteral("\\s*\\bt+\\b\\s*$"));
    longTime.remove(zone);
    culture.LongTimePattern = longTime.trimmed();
    return culture;
}

const Culture &Culture::Current()
{
    static const Culture current = FromLocale(QLocale::system());
    return current;
}

} // namespace Qv::Platform
