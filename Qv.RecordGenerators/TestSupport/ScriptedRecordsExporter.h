#pragma once

#include <Qv.Platform/Culture.h>
#include <Qv.RecordGenerators/Export/IRecordsExporterService.h>
#include <Qv.RecordGenerators/Export/RecordsExporterService.h>

#include <QPromise>

#include <exception>
#include <memory>
#include <vector>

namespace Qv::TestSupport {

// A records exporter for view-model tests. It writes the CSV through the real exporter, at once
// or, while Hold is set, only on Release() - and then from the very lists it was handed, as a
// writer on a background thread reads them while it works. Failure makes every export fail.
class ScriptedRecordsExporter final : public Qv::RecordGenerators::Export::IRecordsExporterService
{
public:
    struct Call
    {
        QString Path;
        // By the grid's columns; otherwise by record metrics.
        bool ByColumns = false;
        std::vector<Qv::RecordGenerators::Export::ExportColumn> Columns;
        std::vector<Qv::RecordGenerators::Records::RecordMetric> Metrics;
        Qv::SwissEphemeris::ReferencePlane Plane = Qv::SwissEphemeris::ReferencePlane::Ecliptic;
        qsizetype RecordCount = 0;
    };

    explicit ScriptedRecordsExporter(const Qv::Platform::Culture &culture
                                     = Qv::Platform::Culture::Invariant());
    ~ScriptedRecordsExporter() override;

    QFuture<void>
    ExportToCsv(const QString &filePath,
                const std::vector<Qv::RecordGenerators::Records::RecordMetric> &metrics,
                const Qv::RecordGenerators::Records::RecordList &records,
                Qv::SwissEphemeris::ReferencePlane plane) override;
    QFuture<void>
    ExportToCsv(const QString &filePath,
                const std::vector<Qv::RecordGenerators::Export::ExportColumn> &columns,
                const Qv::RecordGenerators::Records::RecordList &records) override;

    // Writes the held exports now, from the lists they were given.
    void Release();
    int PendingCount() const { return int(m_Pending.size()); }

    std::vector<Call> Calls;
    bool Hold = false;
    std::exception_ptr Failure;

private:
    struct Pending
    {
        std::function<QFuture<void>()> Write;
        std::shared_ptr<QPromise<void>> Promise;
    };

    QFuture<void> Run(std::function<QFuture<void>()> write);

    Qv::RecordGenerators::Export::RecordsExporterService m_Writer;
    std::vector<Pending> m_Pending;
};

} // namespace Qv::TestSupport
