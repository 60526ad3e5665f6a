#include <QApplication>

#include <benchmark/benchmark.h>

// The graph control is a widget: the benchmarks run a QApplication on the offscreen platform.
// QT_SCALE_FACTOR=2 in the environment gives every window a pixel ratio of 2.
int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    ::benchmark::Initialize(&argc, argv);
    if (::benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    ::benchmark::AddCustomContext("device_pixel_ratio", std::to_string(app.devicePixelRatio()));
    ::benchmark::RunSpecifiedBenchmarks();
    ::benchmark::Shutdown();
    return 0;
}
