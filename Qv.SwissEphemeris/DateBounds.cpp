#include "DateBounds.h"

namespace Qv::SwissEphemeris {

const DateTimeUTC &DateBounds::Min()
{
    static const DateTimeUTC value(1, 1, 1, 0, 0, 0);
    return value;
}

const DateTimeUTC &DateBounds::Max()
{
    static const DateTimeUTC value(3500, 1, 1, 0, 0, 0);
    return value;
}

} // namespace Qv::SwissEphemeris
