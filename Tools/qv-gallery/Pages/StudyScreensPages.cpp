// "study-*": the main window over four studies, one of each kind, each run over a year of New
// York, with one kind's view selected. "graph-dev-harness": the developer graph window.
#include "GalleryEphemeris.h"
#include "GalleryPage.h"
#include "GalleryProgram.h"

#include <Orvane/App/App.h>
#include <Orvane/App/MainWindow.h>
#include <Orvane/ViewModels/AspectEphemeridesStudyViewModel.h>
#include <Orvane/ViewModels/EphemeridesStudyViewModel.h>
#include <Orvane/ViewModels/GraphDevHarnessViewModel.h>
#include <Orvane/ViewModels/GraphicAspectEphemeridesStudyViewModel.h>
#include <Orvane/ViewModels/GraphicEphemeridesStudyViewModel.h>
#include <Orvane/ViewModels/MainViewModel.h>
#include <Orvane/Views/GraphDevHarnessWindow.h>
#include <Qv.AppServices.Core/IActivityReportingService.h>
#include <Qv.Controls.SwissEph/ViewModels/BodySelectionFacet.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>

#include <algorithm>

namespace Qv::Tools::Gallery {

namespace {

using Qv::Controls::SwissEph::ViewModels::BodySelectionFacet;
using Qv::Controls::SwissEph::ViewModels::EphemerisGeneratorStudyViewModel;
using Qv::Controls::SwissEph::ViewModels::StudyViewModel;

template<typename Model>
std::shared_ptr<Model> NewYorkYear(const QString &name)
{
    return std::make_shared<Model>(
        name,
        std::make_shared<SwissEphemeris::Location>(QStringLiteral("New York, NY"),
                                                   QStringLiteral("America/New_York"), 40.71278,
                                                   -74.00597, 33.0),
        SwissEphemeris::ZodiacSystem::Tropical, SwissEphemeris::CoordinateOrigin::Geocentric,
        SwissEphemeris::ReferencePlane::Ecliptic, Platform::DateTime(2025, 1, 1),
        Platform::DateTime(2025, 12, 31));
}

// Ticks the offered bodies with these numbers.
void Tick(BodySelectionFacet &facet, std::initializer_list<int> numbers)
{
    for (const auto &item : *facet.Items())
        item->SetIsSelected(std::find(numbers.begin(), numbers.end(), item->Body().Nbr())
                            != numbers.end());
}

// Runs the study and waits, spinning the event loop, until it has its results.
void Run(EphemerisGeneratorStudyViewModel &study)
{
    if (!study.GenerateCmd()->CanExecute())
        return;
    study.GenerateCmd()->Execute();
    QElapsedTimer timer;
    timer.start();
    while ((study.IsRunning() || !study.IsRunComplete()) && timer.elapsed() < 120000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
}

struct Program
{
    QTemporaryDir Root;
    std::unique_ptr<Orvane::App::App> Application;
    std::shared_ptr<Orvane::ViewModels::MainViewModel> ViewModel;
    StudyViewModel *Studies[4] = {};

    Program()
    {
        StartEphemeris();
        Application
            = std::make_unique<Orvane::App::App>(Orvane::App::App::BuildServices({Root.path()}));
        ViewModel = Application->Services().GetRequiredService<Orvane::ViewModels::MainViewModel>();

        using namespace Orvane::ViewModels;
        auto *table = new EphemeridesStudyViewModel(
            NewYorkYear<RecordGenerators::Studies::EphemeridesStudy>("Planets 2025"));
        Tick(*table->Bodies(), {0, 1, 2, 3, 4, 5});
        auto *aspects = new AspectEphemeridesStudyViewModel(
            NewYorkYear<Orvane::Models::AspectEphemeridesStudy>("Sun and Moon to Mars"));
        Tick(*aspects->InnerBodies(), {0, 1});
        Tick(*aspects->OuterBodies(), {4});
        auto *graphic = new GraphicEphemeridesStudyViewModel(
            NewYorkYear<Orvane::Models::GraphicEphemeridesStudy>("Inner planets"));
        Tick(*graphic->Bodies(), {0, 2, 3, 4});
        graphic->Metrics()->Items()->At(3)->SetIsSelected(true);
        auto *graphicAspects = new GraphicAspectEphemeridesStudyViewModel(
            NewYorkYear<Orvane::Models::GraphicAspectEphemeridesStudy>("Moon phases"));
        Tick(*graphicAspects->InnerBodies(), {1});
        Tick(*graphicAspects->OuterBodies(), {0});
        StudyViewModel *studies[] = {table, aspects, graphic, graphicAspects};
        auto *workspace = ViewModel->WorkspaceViewModel();
        for (int i = 0; i < 4; ++i) {
            Studies[i] = studies[i];
            workspace->StudyViewModels().Add(studies[i]);
            Run(*qobject_cast<EphemerisGeneratorStudyViewModel *>(studies[i]));
        }
        // The status strip says "Generation Complete" for a moment after a run, then "Ready":
        // every page shows it settled, however soon after the runs it is made.
        auto *activity = ViewModel->ActivityReportingService();
        QElapsedTimer timer;
        timer.start();
        while (activity && activity->ActivityText() != QStringLiteral("Ready")
               && timer.elapsed() < 10000)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    }
};

Program &TheProgram()
{
    return UntilTheApplicationEnds<Program>();
}

QWidget *MainWindowShowing(int kind)
{
    Program &program = TheProgram();
    program.ViewModel->WorkspaceViewModel()->SetSelectedStudyViewModel(program.Studies[kind]);
    auto *window = new Orvane::App::MainWindow(*program.ViewModel);
    window->setWindowFlags(Qt::Widget);
    window->setMinimumSize(1440, 860);
    return window;
}

const GalleryPageRegistration s_Pages[] = {
    GalleryPageRegistration({QStringLiteral("study-ephemeris"),
                             QStringLiteral("An ephemeris study, run, in the main window."),
                             [] { return MainWindowShowing(0); },
                             {}}),
    GalleryPageRegistration({QStringLiteral("study-aspect-ephemeris"),
                             QStringLiteral("An aspect ephemeris study, run, in the main window."),
                             [] { return MainWindowShowing(1); },
                             {}}),
    GalleryPageRegistration({QStringLiteral("study-graphic-ephemeris"),
                             QStringLiteral("A graphic ephemeris study, run, in the main window."),
                             [] { return MainWindowShowing(2); },
                             {}}),
    GalleryPageRegistration(
        {QStringLiteral("study-graphic-aspect-ephemeris"),
         QStringLiteral("A graphic aspect ephemeris study, run, in the main window."),
         [] { return MainWindowShowing(3); },
         {}}),
    GalleryPageRegistration({QStringLiteral("graph-dev-harness"),
                             QStringLiteral("The developer graph window on its first data set."),
                             [] {
                                 TheProgram();
                                 auto *window = new Orvane::Views::GraphDevHarnessWindow;
                                 window->setWindowFlags(Qt::Widget);
                                 window->setMinimumSize(1240, 820);
                                 window->SetViewModel(
                                     new Orvane::ViewModels::GraphDevHarnessViewModel(window));
                                 return static_cast<QWidget *>(window);
                             },
                             {}}),
};

} // namespace

} // namespace Qv::Tools::Gallery
