#include <Qv.SwissEphemeris/Ephemeris.h>
#include <Qv.SwissEphemeris/SwissEphemerisThreadPool.h>

#include <QApplication>
#include <QDir>

#include <benchmark/benchmark.h>

// The study views are widgets over studies that run on the ephemeris pool: the benchmarks run
// a QApplication on the offscreen platform with the pool started over the staged data files.
int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    Qv::SwissEphemeris::Ephemeris::Initialize(
        QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("Ephemerides")));
    Qv::SwissEphemeris::SwissEphemerisThreadPool::InitializeAsync(4).waitForFinished();
    ::benchmark::Initialize(&argc, argv);
    if (::benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    ::benchmark::RunSpecifiedBenchmarks();
    ::benchmark::Shutdown();
    Qv::SwissEphemeris::SwissEphemerisThreadPool::Shutdown();
    return 0;
}
