#include "EphemerisRange.h"

namespace Qv::SwissEphemeris {

bool EphemerisRange::TryDescribe(std::int32_t body, double julianDayTT, QString &message)
{
    for (const Entry &entry : Entries) {
        if (entry.BodyNbr != body)
            continue;
        if (julianDayTT < entry.FirstJulianDayTT) {
            message = QStringLiteral("%1's ephemeris begins on %2.")
                          .arg(QLatin1String(entry.Name), QLatin1String(entry.FirstDay));
            return true;
        }
        if (julianDayTT > entry.LastJulianDayTT) {
            message = QStringLiteral("%1's ephemeris ends on %2.")
                          .arg(QLatin1String(entry.Name), QLatin1String(entry.LastDay));
            return true;
        }
        break;
    }
    message.clear();
    return false;
}

} // namespace Qv::SwissEphemeris
