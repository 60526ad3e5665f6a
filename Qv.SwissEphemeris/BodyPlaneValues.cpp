#include "BodyPlaneValues.h"

#include "Internal/DefaultNumberText.h"

#include <Qv.Platform/NanEquality.h>

namespace Qv::SwissEphemeris {

QString BodyPlaneValues::ToString() const
{
    return QStringLiteral("BodyPlaneValues { Equatorial = %1, Ecliptic = %2 }")
        .arg(Internal::DefaultNumberText(m_Equatorial), Internal::DefaultNumberText(m_Ecliptic));
}

bool operator==(const BodyPlaneValues &a, const BodyPlaneValues &b)
{
    return Platform::SameDouble(a.m_Equatorial, b.m_Equatorial)
           && Platform::SameDouble(a.m_Ecliptic, b.m_Ecliptic);
}

} // namespace Qv::SwissEphemeris
