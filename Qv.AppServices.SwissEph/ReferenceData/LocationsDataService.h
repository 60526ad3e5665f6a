#pragma once

#include "Interfaces/ILocationsDataService.h"
#include "SharedCollectionDataService.h"

#include <Qv.Platform/TimeZones/ITimeZoneLookup.h>

#include <atomic>

namespace Qv::AppServices::SwissEph::ReferenceData {

// The shared list of places in "Locations.json" of the shared data folder. A place stored
// without a time-zone id gets the zone of its coordinates as it is loaded, saved or merged, when
// the lookup finds one; otherwise it stays without (logged once).
class LocationsDataService final :
    public SharedCollectionDataService<SwissEphemeris::Location, Interfaces::ILocationsDataService>
{
public:
    static constexpr const char *FileName = "Locations.json";
    static inline const QString LoggerCategory
        = QStringLiteral("Qv.AppServices.SwissEph.ReferenceData.LocationsDataService");

    // files and clock replace the real file system and time (tests make them fail or jump).
    LocationsDataService(Infrastructure::IAppDataService &dataFolders,
                         std::shared_ptr<const Platform::ITimeZoneLookup> timeZoneLookup,
                         Platform::Logger logger = {},
                         std::shared_ptr<Infrastructure::IFileOperations> files
                         = Infrastructure::IFileOperations::System(),
                         std::shared_ptr<Platform::IClock> clock
                         = Platform::SystemClock::Instance());

protected:
    void UpgradeItem(SwissEphemeris::Location &location) override;

private:
    std::shared_ptr<const Platform::ITimeZoneLookup> m_TimeZoneLookup;
    Platform::Logger m_Logger;
    std::atomic<bool> m_ReportedMissingZone = false;
};

} // namespace Qv::AppServices::SwissEph::ReferenceData
