// qv-century-table OUT.csv [--workers=N]: the program's side of the whole-process comparison with
// qv-century-table-reference. It does what the program does for a century table: starts the
// ephemeris pool (min(processors, 8) workers unless told), generates the study of CenturyStudy.h
// and exports its records as CSV. Time the two whole processes in turn, several times, and
// compare the medians.

#include "CenturyStudy.h"

#include <Qv.Platform/Culture.h>
#include <Qv.RecordGenerators/Export/RecordsExporterService.h>
#include <Qv.SwissEphemeris/Ephemeris.h>
#include <Qv.SwissEphemeris/SwissEphemerisThreadPool.h>

#include <QCoreApplication>
#include <QDir>

#include <cstdio>
#include <exception>
#include <optional>

using Qv::SwissEphemeris::SwissEphemerisThreadPool;

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QStringList arguments = QCoreApplication::arguments().mid(1);
    std::optional<int> workers;
    for (const QString &argument : arguments.filter(QStringLiteral("--workers="))) {
        workers = argument.section(u'=', 1).toInt();
        arguments.removeOne(argument);
    }
    if (arguments.size() != 1 || (workers && *workers < 1)) {
        std::fprintf(stderr, "usage: qv-century-table OUT.csv [--workers=N]\n");
        return 2;
    }
    try {
        Qv::SwissEphemeris::Ephemeris::Initialize(
            QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("Ephemerides")));
        SwissEphemerisThreadPool::InitializeAsync(workers).waitForFinished();
        auto study = CenturyStudy::Make();
        const auto culture = Qv::Platform::Culture::Invariant();
        study->GenerateRecords(nullptr, {}, culture).waitForFinished();
        Qv::RecordGenerators::Export::RecordsExporterService exporter(culture);
        exporter
            .ExportToCsv(arguments.front(), study->RecordMetrics(), study->Records(),
                         study->ReferencePlane())
            .waitForFinished();
        SwissEphemerisThreadPool::Shutdown();
    } catch (const std::exception &error) {
        std::fprintf(stderr, "%s\n", error.what());
        return 1;
    }
    return 0;
}
