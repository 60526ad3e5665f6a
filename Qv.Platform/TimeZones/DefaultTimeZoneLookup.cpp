#include "DefaultTimeZoneLookup.h"

#include "TimeZoneLookup.h"

#include <mutex>

namespace Qv::Platform {

namespace {

std::mutex s_Lock;
std::shared_ptr<const ITimeZoneLookup> s_Lookup;

} // namespace

std::shared_ptr<const ITimeZoneLookup> DefaultTimeZoneLookup()
{
    const std::lock_guard lock(s_Lock);
    if (!s_Lookup)
        s_Lookup = std::make_shared<TimeZoneLookup>();
    return s_Lookup;
}

void SetDefaultTimeZoneLookup(std::shared_ptr<const ITimeZoneLookup> lookup)
{
    const std::lock_guard lock(s_Lock);
    s_Lookup = std::move(lookup);
}

} // namespace Qv::Platform
