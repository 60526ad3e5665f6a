#include "LocationsDataService.h"

#include "LocationsSerializationContext.h"

namespace Qv::AppServices::SwissEph::ReferenceData {

namespace {

std::shared_ptr<const Platform::ITimeZoneLookup>
RequireLookup(std::shared_ptr<const Platform::ITimeZoneLookup> lookup)
{
    if (!lookup)
        throw Platform::ArgumentNullError(QStringLiteral("timeZoneLookup"));
    return lookup;
}

} // namespace

LocationsDataService::LocationsDataService(
    Infrastructure::IAppDataService &dataFolders,
    std::shared_ptr<const Platform::ITimeZoneLookup> timeZoneLookup, Platform::Logger logger,
    std::shared_ptr<Infrastructure::IFileOperations> files, std::shared_ptr<Platform::IClock> clock)
    : SharedCollectionDataService(dataFolders, QString::fromLatin1(FileName),
                                  LocationsSerializationContext::ListContract(), std::move(logger),
                                  std::move(files), std::move(clock))
    , m_TimeZoneLookup(RequireLookup(std::move(timeZoneLookup)))
{ }

void LocationsDataService::UpgradeItem(SwissEphemeris::Location &location)
{
    if (location.TimeZoneId().isEmpty())
        location.SetTimeZoneId(
            m_TimeZoneLookup->TimeZoneIdAt(location.Latitude(), location.Longitude()));
}

} // namespace Qv::AppServices::SwissEph::ReferenceData
