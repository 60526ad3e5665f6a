#include "Location.h"

#include <Qv.Platform/Exceptions.h>

namespace Qv::SwissEphemeris {

Location::Location(const QString &name, const QString &timeZoneId, double latitude,
                   double longitude, double height)
    : m_Name(name)
    , m_TimeZoneId(timeZoneId)
    , m_Latitude(latitude)
    , m_Longitude(longitude)
    , m_Height(height)
{ }

int Location::CompareTo(const Location *other) const
{
    if (!other)
        throw Platform::ArgumentNullError(QStringLiteral("other"));
    return QString::compare(m_Name, other->m_Name, Qt::CaseSensitive);
}

} // namespace Qv::SwissEphemeris
