#pragma once

#include "CsvExchangeService.h"
#include "Interfaces/ILocationsExchangeService.h"

#include <Qv.Platform/Logger.h>
#include <Qv.Platform/TimeZones/ITimeZoneLookup.h>

#include <atomic>
#include <memory>

namespace Qv::AppServices::SwissEph::ReferenceData {

// The locations CSV: "Name,Latitude,Longitude,Height"; the time zone is looked up on reading,
// and a place the lookup finds no zone for is read without one (logged once). A row without a
// name, or with a place off the globe, is left out and counted by reason.
class LocationsExchangeService final :
    public CsvExchangeService<Interfaces::LocationPtr>,
    public Interfaces::ILocationsExchangeService
{
public:
    explicit LocationsExchangeService(std::shared_ptr<const Platform::ITimeZoneLookup> lookup,
                                      Platform::Logger logger = {});

    QCoro::Task<CsvReadResult<Interfaces::LocationPtr>> ReadCsvAsync(QString path) const override;
    QCoro::Task<void> WriteCsvAsync(QString path,
                                    std::vector<Interfaces::LocationPtr> locations) const override;

    QString HeaderLine() const override;
    int FieldCount() const override { return 4; }
    std::vector<int> TypedFieldIndices() const override { return {1, 2, 3}; }
    bool TypedFieldParses(int index, const QString &text) const override;
    CsvRow<Interfaces::LocationPtr> ParseFields(const QStringList &fields) const override;
    QString FormatFields(const Interfaces::LocationPtr &location) const override;

    static bool IsNumeric(const QString &text);
    static bool IsLocatable(double latitude, double longitude, double height);
    // Throws FormatError "Unable to parse <fieldName>: <text>" when text is no number.
    static double ParseCoordinate(const QString &text, const QString &fieldName);

private:
    std::shared_ptr<const Platform::ITimeZoneLookup> m_Lookup;
    Platform::Logger m_Logger;
    mutable std::atomic<bool> m_ReportedMissingZone = false;
};

} // namespace Qv::AppServices::SwissEph::ReferenceData
