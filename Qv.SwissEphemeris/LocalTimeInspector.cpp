#include "LocalTimeInspector.h"

#include <Qv.Platform/IanaTimeZone.h>

namespace Qv::SwissEphemeris {

LocalTimeInspection LocalTimeInspector::Inspect(const Platform::DateTime &local,
                                                const QString &ianaZoneId)
{
    const auto zone = Platform::IanaTimeZone::Find(ianaZoneId);
    switch (zone.MapLocal(local.Ticks()).Kind) {
    case Platform::IanaTimeZone::LocalKind::Ambiguous:
        return {LocalTimeKind::Ambiguous};
    case Platform::IanaTimeZone::LocalKind::Skipped:
        return {LocalTimeKind::Skipped};
    case Platform::IanaTimeZone::LocalKind::Unique:
        break;
    }
    return {LocalTimeKind::Unique};
}

} // namespace Qv::SwissEphemeris
