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
                                  LocationsSerializationContext::ListContract(), logger,
                                  std::move(files), std::move(clock))
    , m_TimeZoneLookup(RequireLookup(std::move(timeZoneLookup)))
    , m_Logger(std::move(logger))
{ }

void LocationsDataService::UpgradeItem(SwissEphemeris::Location &location)
{
    if (!location.TimeZoneId().isEmpty())
        return;
    // Only a real answer is written into the shared file; a stand-in would stay there for good.
    if (auto zone = m_TimeZoneLookup->FindTimeZoneId(location.Latitude(), location.Longitude())) {
        location.SetTimeZoneId(*zone);
        return;
    }
    if (!m_ReportedMissingZone.exchange(true))
        m_Logger.LogWarning(QStringLiteral("The time zone of the place '%1' could not be looked "
                                           "up; it and other places without one keep no time zone "
                                           "until the lookup can answer")
                                .arg(location.Name()));
}

} // namespace Qv::AppServices::SwissEph::ReferenceData
