#include "BodyPlaneValues.h"

#include "Internal/SameDouble.h"

#include <QLocale>

namespace Qv::SwissEphemeris {

QString BodyPlaneValues::ToString() const
{
    const QLocale locale;
    return QStringLiteral("BodyPlaneValues { Equatorial = %1, Ecliptic = %2 }")
        .arg(locale.toString(m_Equatorial, 'g', QLocale::FloatingPointShortest),
             locale.toString(m_Ecliptic, 'g', QLocale::FloatingPointShortest));
}

bool operator==(const BodyPlaneValues &a, const BodyPlaneValues &b)
{
    return Internal::SameDouble(a.m_Equatorial, b.m_Equatorial)
           && Internal::SameDouble(a.m_Ecliptic, b.m_Ecliptic);
}

} // namespace Qv::SwissEphemeris
