#pragma once

#include "IRecordsExporterService.h"
#include "LongDateTimeText.h"

#include <Qv.Platform/Culture.h>

#include <functional>

namespace Qv::RecordGenerators::Export {

namespace Internal {
class Utf8FileWriter;
} // namespace Internal

// The records CSV export: every field quoted, fields separated by ",", lines ended with the
// system's line end, UTF-8 without byte-order mark. Dates use the medium date-time pattern of
// the culture's family with English month names.
class RecordsExporterService final : public IRecordsExporterService
{
public:
    // The culture decides only the order of the date's parts.
    explicit RecordsExporterService(const Platform::Culture &culture);

    QFuture<void> ExportToCsv(const QString &filePath,
                              const std::vector<Records::RecordMetric> &metrics,
                              const Records::RecordList &records,
                              SwissEphemeris::ReferencePlane plane) override;
    QFuture<void> ExportToCsv(const QString &filePath, const std::vector<ExportColumn> &columns,
                              const Records::RecordList &records) override;

    // '"' + the escaped text + '"'.
    static QString QuoteField(const QString &text);
    // The cell text of a column of a record; unknown identifiers give the empty text.
    using CellAccessor = std::function<QString(const Records::Record &)>;
    CellAccessor BuildCellAccessor(const QString &columnId) const;
    // The record's wall-clock time in the export's date pattern.
    QString DateText(const Records::Record &record) const;

private:
    // What a column's cells hold, read once per export rather than once per cell.
    struct Cell
    {
        enum class Kind { DateTime, RecordTypeName, Metric, Empty };
        Kind Source = Kind::Empty;
        int Index = 0;
    };
    static Cell CellOf(const QString &columnId);
    // The cell's text, valid while the record and `date` live; `date` holds a date cell's text.
    QAnyStringView CellText(const Cell &cell, const Records::Record &record, QString &date) const;
    // Writes '"', the text with every '"' doubled, and '"', without building the field first.
    static void WriteQuotedField(Internal::Utf8FileWriter &writer, QAnyStringView text);

    LongDateTimeText m_DateText;
    CellAccessor m_DateCell;
    CellAccessor m_TypeCell;
    CellAccessor m_EmptyCell;
};

} // namespace Qv::RecordGenerators::Export
