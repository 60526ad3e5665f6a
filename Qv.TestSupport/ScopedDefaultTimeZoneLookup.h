#pragma once

#include <Qv.Platform/TimeZones/DefaultTimeZoneLookup.h>

#include <memory>

namespace Qv::TestSupport {

// Sets the process's default time-zone lookup for one scope and puts the previous one back. The
// test main installs a fixed lookup; nullptr here means the real zone boundaries.
class ScopedDefaultTimeZoneLookup final
{
public:
    explicit ScopedDefaultTimeZoneLookup(
        std::shared_ptr<const Qv::Platform::ITimeZoneLookup> lookup)
        : m_Previous(Qv::Platform::DefaultTimeZoneLookup())
    {
        Qv::Platform::SetDefaultTimeZoneLookup(std::move(lookup));
    }
    ~ScopedDefaultTimeZoneLookup() { Qv::Platform::SetDefaultTimeZoneLookup(m_Previous); }
    ScopedDefaultTimeZoneLookup(const ScopedDefaultTimeZoneLookup &) = delete;
    ScopedDefaultTimeZoneLookup &operator=(const ScopedDefaultTimeZoneLookup &) = delete;

private:
    std::shared_ptr<const Qv::Platform::ITimeZoneLookup> m_Previous;
};

} // namespace Qv::TestSupport
