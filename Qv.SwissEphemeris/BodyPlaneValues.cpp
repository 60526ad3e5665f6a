#include "BodyPlaneValues.h"

#include "Internal/DefaultNumberText.h"
#include "Internal/SameDouble.h"

namespace Qv::SwissEphemeris {

QString BodyPlaneValues::ToString() const
{
    return QStringLiteral("BodyPlaneValues { Equatorial = %1, Ecliptic = %2 }")
        .arg(Internal::DefaultNumberText(m_Equatorial), Internal::DefaultNumberText(m_Ecliptic));
}

bool operator==(const BodyPlaneValues &a, const BodyPlaneValues &b)
{
    return Internal::SameDouble(a.m_Equatorial, b.m_Equatorial)
           && Internal::SameDouble(a.m_Ecliptic, b.m_Ecliptic);
}

} // namespace Qv::SwissEphemeris
