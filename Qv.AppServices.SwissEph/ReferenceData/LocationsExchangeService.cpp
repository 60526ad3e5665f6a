#include "LocationsExchangeService.h"

#include <cmath>

namespace Qv::AppServices::SwissEph::ReferenceData {

using Interfaces::LocationPtr;

LocationsExchangeService::LocationsExchangeService(
    std::shared_ptr<const Platform::ITimeZoneLookup> lookup, Platform::Logger logger)
    : m_Lookup(std::move(lookup))
    , m_Logger(std::move(logger))
{
    if (!m_Lookup)
        throw Platform::ArgumentNullError(QStringLiteral("lookup"));
}

QCoro::Task<CsvReadResult<LocationPtr>> LocationsExchangeService::ReadCsvAsync(QString path) const
{
    return CsvExchangeService::ReadCsvAsync(std::move(path));
}

QCoro::Task<void> LocationsExchangeService::WriteCsvAsync(QString path,
                                                          std::vector<LocationPtr> locations) const
{
    for (const LocationPtr &location : locations) {
        if (!location)
            throw Platform::ArgumentNullError(QStringLiteral("locations"),
                                              QStringLiteral("The list holds no location."));
    }
    return CsvExchangeService::WriteCsvAsync(std::move(path), std::move(locations));
}

QString LocationsExchangeService::HeaderLine() const
{
    return QStringLiteral("Name,Latitude,Longitude,Height");
}

bool LocationsExchangeService::TypedFieldParses(int, const QString &text) const
{
    return IsNumeric(text);
}

CsvRow<LocationPtr> LocationsExchangeService::ParseFields(const QStringList &fields) const
{
    const QString name = CsvFormat::StripQuotes(fields.at(0));
    if (name.trimmed().isEmpty())
        return CsvLeftOut{QStringLiteral("without a name")};
    const double latitude = ParseCoordinate(fields.at(1), QStringLiteral("latitude"));
    const double longitude = ParseCoordinate(fields.at(2), QStringLiteral("longitude"));
    const double height = ParseCoordinate(fields.at(3), QStringLiteral("height"));
    if (!IsLocatable(latitude, longitude, 0))
        return CsvLeftOut{QStringLiteral("with a latitude or longitude out of range")};
    if (!IsLocatable(latitude, longitude, height))
        return CsvLeftOut{QStringLiteral("with a height that is not a finite number")};
    // Without a real answer the place has no zone, rather than a stand-in kept for good.
    const std::optional<QString> zone = m_Lookup->FindTimeZoneId(latitude, longitude);
    if (!zone && !m_ReportedMissingZone.exchange(true))
        m_Logger.LogWarning(QStringLiteral("The time zone of the imported place '%1' could not be "
                                           "looked up; it and other places without one keep no "
                                           "time zone")
                                .arg(name));
    return std::make_shared<SwissEphemeris::Location>(name, zone.value_or(QString()), latitude,
                                                      longitude, height);
}

QString LocationsExchangeService::FormatFields(const LocationPtr &location) const
{
    return CsvFormat::QuoteField(location->Name()) + u','
           + CsvFormat::FormatInvariantDouble(location->Latitude()) + u','
           + CsvFormat::FormatInvariantDouble(location->Longitude()) + u','
           + CsvFormat::FormatInvariantDouble(location->Height());
}

bool LocationsExchangeService::IsNumeric(const QString &text)
{
    return CsvFormat::ParseInvariantDouble(CsvFormat::StripQuotes(text)).has_value();
}

bool LocationsExchangeService::IsLocatable(double latitude, double longitude, double height)
{
    // Comparisons with NaN are false, so a NaN coordinate fails its range test.
    return latitude >= -90 && latitude <= 90 && longitude >= -180 && longitude <= 180
           && std::isfinite(height);
}

double LocationsExchangeService::ParseCoordinate(const QString &text, const QString &fieldName)
{
    if (const auto value = CsvFormat::ParseInvariantDouble(CsvFormat::StripQuotes(text)))
        return *value;
    throw Platform::FormatError(QStringLiteral("Unable to parse %1: %2").arg(fieldName, text));
}

} // namespace Qv::AppServices::SwissEph::ReferenceData
