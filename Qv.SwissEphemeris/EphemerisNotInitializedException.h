#pragma once

#include <Qv.Platform/Exceptions.h>

namespace Qv::SwissEphemeris {

// A calculation was asked for on a thread that was never given the data path.
class EphemerisNotInitializedException final : public Platform::Exception
{
public:
    explicit EphemerisNotInitializedException(const QString &message)
        : Platform::Exception(message)
    { }
};

} // namespace Qv::SwissEphemeris
