#pragma once

#include <Qv.Platform/Exceptions.h>

namespace Qv::SwissEphemeris {

// A calculation failed because the moment lies outside the body's ephemeris.
class EphemerisRangeException final : public Platform::Exception
{
public:
    explicit EphemerisRangeException(const QString &message)
        : Platform::Exception(message)
    { }
};

} // namespace Qv::SwissEphemeris
