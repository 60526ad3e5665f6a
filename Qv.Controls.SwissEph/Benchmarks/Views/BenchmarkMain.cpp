// The study views' benchmarks paint as the program does: the offscreen platform at scale 1, the
// United States English culture, the program's style set with its Inter font, instant
// animations, and windows of 1280 x 800.
#include "ViewBenchmarks.h"

#include <Orvane/Assets/ApplicationResources.h>
#include <Qv.Controls.Core/Styles/RootStyleSet.h>
#include <Qv.Platform.Widgets/Animations.h>
#include <Qv.Platform.Widgets/ThemeRegistry.h>

#include <QApplication>
#include <QLocale>

#include <benchmark/benchmark.h>

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    qputenv("QT_SCALE_FACTOR", "1");
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    QApplication app(argc, argv);
    auto &registry = Qv::Platform::Widgets::ThemeRegistry::Current();
    Orvane::Assets::ApplicationResources::Load(registry);
    Qv::Controls::Core::Styles::RootStyleSet::Install(registry);
    Qv::Platform::Widgets::Animations::SetInstant(true);

    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();

    const bool grid = ViewBenchmarks::ReportGridFigures();
    const bool views = ViewBenchmarks::ReportStudyViewFigures();
    return grid && views ? 0 : 1;
}
