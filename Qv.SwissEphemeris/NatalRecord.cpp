#include "NatalRecord.h"

#include <Qv.Platform/Exceptions.h>

namespace Qv::SwissEphemeris {

NatalRecord::NatalRecord(const QString &name, const Platform::DateTime &natalDateTime,
                         const QString &timeZoneId, const QString &locationName, double latitude,
                         double longitude, double height,
                         SwissEphemeris::AmbiguousTimeResolution ambiguousTimeResolution)
    : m_Name(name)
    , m_NatalDateTime(natalDateTime.WithKind(Platform::DateTimeKind::Unspecified))
    , m_TimeZoneId(timeZoneId)
    , m_LocationName(locationName)
    , m_Latitude(latitude)
    , m_Longitude(longitude)
    , m_Height(height)
    , m_AmbiguousTimeResolution(ambiguousTimeResolution)
{ }

void NatalRecord::SetNatalDateTime(const Platform::DateTime &natalDateTime)
{
    m_NatalDateTime = natalDateTime.WithKind(Platform::DateTimeKind::Unspecified);
}

int NatalRecord::CompareTo(const NatalRecord *other) const
{
    if (!other)
        throw Platform::ArgumentNullError(QStringLiteral("other"));
    return QString::compare(m_Name, other->m_Name, Qt::CaseSensitive);
}

} // namespace Qv::SwissEphemeris
