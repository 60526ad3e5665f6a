#include "RecordsExporterService.h"

#include "Internal/Utf8FileWriter.h"

#include <Qv.Library/CsvFormatter.h>
#include <Qv.Platform/Exceptions.h>
#include <Qv.Platform/LineEnd.h>
#include <Qv.RecordGenerators/Records/RecordColumnIds.h>

#include <QFileInfo>
#include <QPromise>
#include <QtConcurrent/QtConcurrentRun>

namespace Qv::RecordGenerators::Export {

using Records::Record;
using Records::RecordColumnIds;
using Records::RecordList;
using Records::RecordMetric;

namespace {

// The full path, resolved on the calling thread; an empty path fails before anything is
// written.
QString FullPath(const QString &filePath)
{
    if (filePath.trimmed().isEmpty())
        throw Platform::ArgumentError(QStringLiteral("The file path is empty."),
                                      QStringLiteral("filePath"));
    return QFileInfo(filePath).absoluteFilePath();
}

// Runs the writing on a background thread; its error, unchanged, fails the future.
QFuture<void> RunInBackground(std::function<void()> write)
{
    return QtConcurrent::run([write = std::move(write)](QPromise<void> &promise) {
        try {
            write();
        } catch (...) {
            promise.setException(std::current_exception());
        }
    });
}

bool IsWritten(const RecordMetric &metric, SwissEphemeris::ReferencePlane plane)
{
    return !(metric.MetricType() == Records::RecordMetricType::SignCoordinate
             && plane != SwissEphemeris::ReferencePlane::Ecliptic && metric.SignMode() != 1);
}

} // namespace

RecordsExporterService::RecordsExporterService(const Platform::Culture &culture)
    : m_DateText(culture)
    , m_DateCell([this](const Record &record) { return DateText(record); })
    , m_TypeCell([](const Record &record) { return record.RecordTypeName(); })
    , m_EmptyCell([](const Record &) { return QString(); })
{ }

QString RecordsExporterService::QuoteField(const QString &text)
{
    return u'"' + Library::CsvFormatter::EscapeField(text) + u'"';
}

QString RecordsExporterService::DateText(const Record &record) const
{
    return m_DateText(record);
}

RecordsExporterService::Cell RecordsExporterService::CellOf(const QString &columnId)
{
    if (columnId == RecordColumnIds::DateTime)
        return {Cell::Kind::DateTime};
    if (columnId == RecordColumnIds::RecordTypeName)
        return {Cell::Kind::RecordTypeName};
    int index = 0;
    if (RecordColumnIds::TryParseMetricIndex(columnId, index))
        return {Cell::Kind::Metric, index};
    return {};
}

RecordsExporterService::CellAccessor
RecordsExporterService::BuildCellAccessor(const QString &columnId) const
{
    const Cell cell = CellOf(columnId);
    switch (cell.Source) {
    case Cell::Kind::DateTime:
        return m_DateCell;
    case Cell::Kind::RecordTypeName:
        return m_TypeCell;
    case Cell::Kind::Metric:
        return [index = cell.Index](const Record &record) {
            return record.RecordMetrics().Value(index);
        };
    case Cell::Kind::Empty:
        break;
    }
    return m_EmptyCell;
}

QAnyStringView RecordsExporterService::CellText(const Cell &cell, const Record &record,
                                                QString &date) const
{
    switch (cell.Source) {
    case Cell::Kind::DateTime:
        date = DateText(record);
        return date;
    case Cell::Kind::RecordTypeName:
        return record.RecordTypeName();
    case Cell::Kind::Metric:
        if (cell.Index < record.RecordMetrics().Count())
            return record.RecordMetrics().At(cell.Index);
        break;
    case Cell::Kind::Empty:
        break;
    }
    return {};
}

void RecordsExporterService::WriteQuotedField(Internal::Utf8FileWriter &writer, QAnyStringView text)
{
    writer.Write(u"\"");
    Records::RecordValues::VisitText(text, [&writer](auto view) {
        qsizetype from = 0;
        for (qsizetype quote = view.indexOf(u'"'); quote >= 0; quote = view.indexOf(u'"', from)) {
            writer.Write(view.mid(from, quote + 1 - from));
            writer.Write(u"\"");
            from = quote + 1;
        }
        writer.Write(view.mid(from));
    });
    writer.Write(u"\"");
}

QFuture<void> RecordsExporterService::ExportToCsv(const QString &filePath,
                                                  const std::vector<RecordMetric> &metrics,
                                                  const RecordList &records,
                                                  SwissEphemeris::ReferencePlane plane)
{
    QString path;
    try {
        path = FullPath(filePath);
    } catch (...) {
        return QtFuture::makeExceptionalFuture(std::current_exception());
    }
    return RunInBackground([this, path, metrics, records, plane] {
        std::vector<std::size_t> written;
        for (std::size_t j = 0; j < metrics.size(); ++j) {
            if (IsWritten(metrics[j], plane))
                written.push_back(j);
        }
        Internal::Utf8FileWriter writer(path);
        writer.Write(QuoteField(QStringLiteral("Date Time")));
        for (std::size_t j : written) {
            writer.Write(u",");
            writer.Write(QuoteField(metrics[j].Header()));
        }
        QString date;
        for (const auto &record : records) {
            writer.Write(Platform::SystemLineEnd);
            date = DateText(*record);
            WriteQuotedField(writer, date);
            const Records::RecordValues &values = record->RecordMetrics();
            for (std::size_t j : written) {
                if (qsizetype(j) >= values.Count())
                    throw Platform::ArgumentOutOfRangeError(
                        QStringLiteral("A record holds %1 values, fewer than the study's %2 "
                                       "columns.")
                            .arg(values.Count())
                            .arg(metrics.size()),
                        QStringLiteral("index"));
                writer.Write(u",");
                WriteQuotedField(writer, values.At(qsizetype(j)));
            }
        }
        writer.Close();
    });
}

QFuture<void> RecordsExporterService::ExportToCsv(const QString &filePath,
                                                  const std::vector<ExportColumn> &columns,
                                                  const RecordList &records)
{
    QString path;
    try {
        path = FullPath(filePath);
    } catch (...) {
        return QtFuture::makeExceptionalFuture(std::current_exception());
    }
    std::vector<Cell> cells;
    QString header;
    cells.reserve(columns.size());
    for (std::size_t c = 0; c < columns.size(); ++c) {
        cells.push_back(CellOf(columns[c].ColumnId));
        if (c > 0)
            header += u',';
        header += QuoteField(columns[c].Header);
    }
    return RunInBackground([this, path, header, cells = std::move(cells), records] {
        Internal::Utf8FileWriter writer(path);
        writer.Write(header);
        writer.Write(Platform::SystemLineEnd);
        QString date;
        for (const auto &record : records) {
            for (std::size_t c = 0; c < cells.size(); ++c) {
                if (c > 0)
                    writer.Write(u",");
                WriteQuotedField(writer, CellText(cells[c], *record, date));
            }
            writer.Write(Platform::SystemLineEnd);
        }
        writer.Close();
    });
}

} // namespace Qv::RecordGenerators::Export
