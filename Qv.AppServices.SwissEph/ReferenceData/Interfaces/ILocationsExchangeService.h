#pragma once

#include <Qv.AppServices.SwissEph/ReferenceData/CsvReadResult.h>
#include <Qv.SwissEphemeris/Location.h>

#include <QString>

#include <QCoro/QCoroTask>

#include <memory>
#include <vector>

namespace Qv::AppServices::SwissEph::ReferenceData::Interfaces {

using LocationPtr = std::shared_ptr<SwissEphemeris::Location>;

// Imports locations from, and exports them to, the locations CSV format.
class ILocationsExchangeService
{
public:
    virtual ~ILocationsExchangeService() = default;
    // The locations of the file and the rows it left out.
    virtual QCoro::Task<CsvReadResult<LocationPtr>> ReadCsvAsync(QString path) const = 0;
    virtual QCoro::Task<void> WriteCsvAsync(QString path,
                                            std::vector<LocationPtr> locations) const = 0;
};

} // namespace Qv::AppServices::SwissEph::ReferenceData::Interfaces
