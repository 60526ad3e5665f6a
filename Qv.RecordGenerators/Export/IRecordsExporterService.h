#pragma once

#include "ExportColumn.h"

#include <Qv.RecordGenerators/Records/Record.h>
#include <Qv.RecordGenerators/Records/RecordMetric.h>
#include <Qv.SwissEphemeris/ReferencePlane.h>

#include <QFuture>
#include <QString>

#include <vector>

namespace Qv::RecordGenerators::Export {

// Writes records to CSV files on a background thread. The records and columns must not change
// until the returned future has ended.
class IRecordsExporterService
{
public:
    virtual ~IRecordsExporterService() = default;

    // By the study's metric list: every column but the sign columns the plane does not show.
    virtual QFuture<void>
    ExportToCsv(const QString &filePath, const std::vector<Records::RecordMetric> &metrics,
                const Records::RecordList &records, SwissEphemeris::ReferencePlane plane)
        = 0;
    // By the grid's visible columns, in the given order.
    virtual QFuture<void> ExportToCsv(const QString &filePath,
                                      const std::vector<ExportColumn> &columns,
                                      const Records::RecordList &records)
        = 0;

protected:
    IRecordsExporterService() = default;
    IRecordsExporterService(const IRecordsExporterService &) = default;
    IRecordsExporterService &operator=(const IRecordsExporterService &) = default;
};

} // namespace Qv::RecordGenerators::Export
