#include "AppTestFixture.h"

#include <Qv.RecordGenerators/Studies/EphemeridesStudy.h>
#include <Qv.TestSupport/AsyncTest.h>

namespace AppTests {

namespace {

std::shared_ptr<Qv::RecordGenerators::Studies::IStudy> PlainModel(const QString &name)
{
    return std::make_shared<Qv::RecordGenerators::Studies::EphemeridesStudy>(
        name, nullptr, Qv::SwissEphemeris::ZodiacSystem::Tropical,
        Qv::SwissEphemeris::CoordinateOrigin::Geocentric,
        Qv::SwissEphemeris::ReferencePlane::Ecliptic, Qv::Platform::DateTime{},
        Qv::Platform::DateTime{});
}

} // namespace

PlainStudy::PlainStudy(const QString &name)
    : StudyViewModel(PlainModel(name))
{ }

QString FakeThemeSettings::LoadTheme()
{
    if (Fail)
        throw Qv::Platform::IOError(QStringLiteral("The theme file could not be read."));
    return Stored;
}

QCoro::Task<void> FakeThemeSettings::SaveThemeAsync(QString themeName)
{
    Stored = themeName;
    co_return;
}

AppFixture::AppFixture()
    : Dialogs(std::make_shared<Qv::TestSupport::ScriptedMessageDialogService>())
{ }

AppFixture::~AppFixture()
{
    Application.reset();
    Qv::TestSupport::ProcessPendingEvents();
}

void AppFixture::Start(bool withWindow)
{
    auto services = Orvane::App::App::BuildServices({Folder.path()});
    services->AddInstance<Qv::DialogServices::IShowMessageDialogService>(Dialogs);
    services->AddInstance<Qv::Infrastructure::IThemeSettingsService>(Themes);
    Application = std::make_unique<Orvane::App::App>(std::move(services));
    Application->Start({}, withWindow);
}

Orvane::ViewModels::MainViewModel &AppFixture::ViewModel()
{
    return *Application->Services().GetRequiredService<Orvane::ViewModels::MainViewModel>();
}

Orvane::ViewModels::WorkspaceViewModel &AppFixture::Workspace()
{
    return *ViewModel().WorkspaceViewModel();
}

PlainStudy *AppFixture::AddStudy(const QString &name)
{
    auto *study = new PlainStudy(name);
    Workspace().StudyViewModels().Add(study);
    return study;
}

} // namespace AppTests
