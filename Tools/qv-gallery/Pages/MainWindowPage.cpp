// "main-window": the program's main window over a temporary data folder, with four studies in
// its list (stand-in study views until the study screens are in) and the second one selected.
#include "GalleryPage.h"

#include <Orvane/App/App.h>
#include <Orvane/App/MainViewModel.h>
#include <Orvane/App/MainWindow.h>
#include <Qv.RecordGenerators/Studies/EphemeridesStudy.h>

#include <QTemporaryDir>

namespace Qv::Tools::Gallery {

namespace {

// A named study for the list.
class SampleStudy final : public Controls::SwissEph::ViewModels::StudyViewModel
{
public:
    explicit SampleStudy(const QString &name)
        : StudyViewModel(std::make_shared<RecordGenerators::Studies::EphemeridesStudy>(
            name, nullptr, SwissEphemeris::ZodiacSystem::Tropical,
            SwissEphemeris::CoordinateOrigin::Geocentric, SwissEphemeris::ReferencePlane::Ecliptic,
            Platform::DateTime{}, Platform::DateTime{}))
    { }
    bool ParametersAreDefined() const override { return true; }
};

struct Program
{
    QTemporaryDir Root;
    std::unique_ptr<Orvane::App::App> Application
        = std::make_unique<Orvane::App::App>(Orvane::App::App::BuildServices({Root.path()}));
};

QWidget *Create()
{
    static Program program;
    auto viewModel
        = program.Application->Services().GetRequiredService<Orvane::App::MainViewModel>();
    auto *workspace = viewModel->WorkspaceViewModel();
    if (workspace->StudyViewModels().Count() == 0)
        for (const char *name :
             {"Ephemeris", "Aspect Ephemeris", "Graphic Ephemeris", "Graphic Aspect Ephemeris"})
            workspace->StudyViewModels().Add(new SampleStudy(QString::fromLatin1(name)));
    workspace->SetSelectedStudyViewModel(workspace->StudyViewModels().At(1));
    auto *window = new Orvane::App::MainWindow(*viewModel);
    window->setWindowFlags(Qt::Widget);
    window->resize(1200, 640);
    return window;
}

const GalleryPageRegistration registration({QStringLiteral("main-window"),
                                            QStringLiteral("The main window with four studies."),
                                            &Create,
                                            {}});

} // namespace

} // namespace Qv::Tools::Gallery
