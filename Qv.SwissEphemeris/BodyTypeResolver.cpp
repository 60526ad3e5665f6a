#include "BodyTypeResolver.h"

namespace Qv::SwissEphemeris {

BodyType BodyTypeResolver::Resolve(std::int32_t bodyNbr, BodyType fallback)
{
    if ((bodyNbr >= 0 && bodyNbr <= 9) || bodyNbr == 14)
        return BodyType::Planet;
    if (bodyNbr == 10 || bodyNbr == 12)
        return BodyType::MeanLunarAxis;
    if (bodyNbr == 11 || bodyNbr == 13)
        return BodyType::LunarAxis;
    if (bodyNbr == 15 || bodyNbr == 16)
        return BodyType::Centaur;
    if (bodyNbr >= 17 && bodyNbr <= 20)
        return BodyType::Asteroid;
    if (bodyNbr >= 40 && bodyNbr <= 47)
        return BodyType::Uranian;
    if (bodyNbr == 55)
        return BodyType::Barycenter;
    if (bodyNbr >= 1000 && bodyNbr <= 1003)
        return BodyType::DiurnalAngle;
    return fallback;
}

bool BodyTypeResolver::GoesRetrograde(std::int32_t bodyNbr)
{
    return (bodyNbr >= 2 && bodyNbr <= 9) || (bodyNbr >= 15 && bodyNbr <= 20)
           || (bodyNbr >= 40 && bodyNbr <= 47) || bodyNbr == 55;
}

} // namespace Qv::SwissEphemeris
