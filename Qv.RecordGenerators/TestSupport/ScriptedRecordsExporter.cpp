#include "ScriptedRecordsExporter.h"

#include <Qv.Platform/Exceptions.h>

namespace Qv::TestSupport {

using Qv::RecordGenerators::Export::ExportColumn;
using Qv::RecordGenerators::Records::RecordList;
using Qv::RecordGenerators::Records::RecordMetric;

namespace {

void Complete(QPromise<void> &promise, QFuture<void> written)
{
    promise.start();
    try {
        written.waitForFinished();
    } catch (...) {
        promise.setException(std::current_exception());
    }
    promise.finish();
}

} // namespace

ScriptedRecordsExporter::ScriptedRecordsExporter(const Qv::Platform::Culture &culture)
    : m_Writer(culture)
{ }

ScriptedRecordsExporter::~ScriptedRecordsExporter()
{
    // Anyone still waiting learns that nothing was written.
    for (Pending &pending : m_Pending) {
        pending.Promise->start();
        pending.Promise->setException(
            std::make_exception_ptr(Qv::Platform::OperationCanceledError()));
        pending.Promise->finish();
    }
}

QFuture<void> ScriptedRecordsExporter::ExportToCsv(const QString &filePath,
                                                   const std::vector<RecordMetric> &metrics,
                                                   const RecordList &records,
                                                   Qv::SwissEphemeris::ReferencePlane plane)
{
    Calls.push_back({filePath, false, {}, metrics, plane, qsizetype(records.size())});
    // Pointers to the caller's lists: a held export reads them only when released.
    const auto *metricList = &metrics;
    const auto *recordList = &records;
    return Run([this, filePath, metricList, recordList, plane] {
        return m_Writer.ExportToCsv(filePath, *metricList, *recordList, plane);
    });
}

QFuture<void> ScriptedRecordsExporter::ExportToCsv(const QString &filePath,
                                                   const std::vector<ExportColumn> &columns,
                                                   const RecordList &records)
{
    Calls.push_back({filePath,
                     true,
                     columns,
                     {},
                     Qv::SwissEphemeris::ReferencePlane::Ecliptic,
                     qsizetype(records.size())});
    const auto *columnList = &columns;
    const auto *recordList = &records;
    return Run([this, filePath, columnList, recordList] {
        return m_Writer.ExportToCsv(filePath, *columnList, *recordList);
    });
}

QFuture<void> ScriptedRecordsExporter::Run(std::function<QFuture<void>()> write)
{
    if (Failure)
        return QtFuture::makeExceptionalFuture(Failure);
    auto promise = std::make_shared<QPromise<void>>();
    QFuture<void> future = promise->future();
    if (Hold) {
        m_Pending.push_back({std::move(write), promise});
        return future;
    }
    Complete(*promise, write());
    return future;
}

void ScriptedRecordsExporter::Release()
{
    std::vector<Pending> pending;
    pending.swap(m_Pending);
    for (Pending &export_ : pending)
        Complete(*export_.Promise, export_.Write());
}

} // namespace Qv::TestSupport
