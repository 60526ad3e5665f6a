#include "Body.h"

namespace Qv::SwissEphemeris {

Body::Body(std::int32_t nbr, const QString &name, const QString &shortName,
           SwissEphemeris::BodyType bodyType, bool goesRetrograde)
    : m_Nbr(nbr)
    , m_Name(name)
    , m_ShortName(shortName)
    , m_BodyType(bodyType)
    , m_GoesRetrograde(goesRetrograde)
{ }

} // namespace Qv::SwissEphemeris
