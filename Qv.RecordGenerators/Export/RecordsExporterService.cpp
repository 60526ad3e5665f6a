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

RecordsExporterService::CellAccessor
RecordsExporterService::BuildCellAccessor(const QString &columnId) const
{
    if (columnId == RecordColumnIds::DateTime)
        return m_DateCell;
    if (columnId == RecordColumnIds::RecordTypeName)
        return m_TypeCell;
    int index = 0;
    if (RecordColumnIds::TryParseMetricIndex(columnId, index))
        return [index](const Record &record) {
            return record.RecordMetrics().Value(index);
        };
    return m_EmptyCell;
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
        for (const auto &record : records) {
            writer.Write(Platform::SystemLineEnd);
            writer.Write(QuoteField(DateText(*record)));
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
                writer.Write(QuoteField(values.At(qsizetype(j)).toString()));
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
    std::vector<CellAccessor> cells;
    QString header;
    cells.reserve(columns.size());
    for (std::size_t c = 0; c < columns.size(); ++c) {
        cells.push_back(BuildCellAccessor(columns[c].ColumnId));
        if (c > 0)
            header += u',';
        header += QuoteField(columns[c].Header);
    }
    return RunInBackground([path, header, cells = std::move(cells), records] {
        Internal::Utf8FileWriter writer(path);
        writer.Write(header);
        writer.Write(Platform::SystemLineEnd);
        for (const auto &record : records) {
            for (std::size_t c = 0; c < cells.size(); ++c) {
                if (c > 0)
                    writer.Write(u",");
                writer.Write(QuoteField(cells[c](*record)));
            }
            writer.Write(Platform::SystemLineEnd);
        }
        writer.Close();
    });
}

} // namespace Qv::RecordGenerators::Export
