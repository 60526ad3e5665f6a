/*
 * Maps a record type to its display text by using the enum's number as an index into a fixed
 * table.
 */
#include "RecordType.h"

namespace Qv::RecordGenerators::Records {

QString RecordTypeNames::For(RecordType type)
{
    // Static texts, so every record of a run shares one string.
    static const QString names[] = {
        QStringLiteral("Geocentric Ephemeris"),
        QStringLiteral("Heliocentric Ephemeris"),
        QStringLiteral("Topocentric Ephemeris"),
        QStringLiteral("Geocentric Aspect Ephemeris"),
        QStringLiteral("Topocentric Aspect Ephemeris"),
        QStringLiteral("Heliocentric Aspect Ephemeris"),
    };
    const auto value = static_cast<std::int32_t>(type);
    // The table must follow the enum's numbering: 3 gives "Geocentric Aspect Ephemeris", while 6
    // lies past the end and gives "6".
    if (value >= 0 && value < std::int32_t(std::size(names)))
        return names[value];
    return QString::number(value);
}

} // namespace Qv::RecordGenerators::Records
