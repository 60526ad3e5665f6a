// "default-settings": the Default Settings Editor over the program's services in a temporary
// data folder, the workspace set edited. "graph-settings": the Graph Settings window on its
// Planets tab, and "graph-settings-other" on its Other Bodies tab with a stored unknown body.
#include "GalleryPage.h"
#include "GalleryProgram.h"

#include <Orvane/App/App.h>
#include <Orvane/ViewModels/DefaultSettingsEditorViewModel.h>
#include <Orvane/ViewModels/GraphSettingsViewModel.h>
#include <Orvane/Views/DefaultSettingsEditorView.h>
#include <Orvane/Views/GraphSettingsWindow.h>
#include <Qv.AppServices.SwissEph/ReferenceData/Interfaces/ILocationsDataService.h>
#include <Qv.AppServices.SwissEph/Settings/IGraphSettingsService.h>
#include <Qv.DialogServices/IShowMessageDialogService.h>
#include <Qv.Platform.Widgets/DataContext.h>

#include <QTabWidget>
#include <QVBoxLayout>

namespace Qv::Tools::Gallery {

namespace {

QWidget *Framed(QWidget *window, QSize size)
{
    window->setWindowFlags(Qt::Widget);
    window->setFixedSize(size);
    auto *page = new QWidget;
    auto *layout = new QVBoxLayout(page);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(window);
    return page;
}

QWidget *CreateDefaultSettings()
{
    auto &services = GalleryProgram::Services();
    auto locations = services.GetRequiredService<
        AppServices::SwissEph::ReferenceData::Interfaces::ILocationsDataService>();
    if (locations->Items().IsEmpty()) {
        locations->Items().Add(std::make_shared<SwissEphemeris::Location>(
            QStringLiteral("Kyoto, Japan"), QStringLiteral("Asia/Tokyo"), 35.01164, 135.76803,
            164));
        locations->Items().Add(std::make_shared<SwissEphemeris::Location>(
            QStringLiteral("New York, NY"), QStringLiteral("America/New_York"), 40.71278, -74.00597,
            33));
    }
    auto editor
        = (*services.GetRequiredService<Orvane::ViewModels::DefaultSettingsEditorFactory>())();
    editor->WorkspaceSettings()->SetSelectedLocation(locations->Items().At(0));
    editor->WorkspaceSettings()->SetInterval(6);
    editor->WorkspaceSettings()->TimeUnitChoice()->SetValue(SwissEphemeris::TimeUnit::Hours);
    auto *view = new Orvane::Views::DefaultSettingsEditorView(editor);
    return Framed(view, QSize(Orvane::Views::DefaultSettingsEditorView::WindowWidth,
                              Orvane::Views::DefaultSettingsEditorView::WindowHeight));
}

QWidget *CreateGraphSettings(int tab)
{
    auto &services = GalleryProgram::Services();
    auto settings
        = services.GetRequiredService<AppServices::SwissEph::Settings::IGraphSettingsService>();
    settings->Current().SetBodyColor(99, QStringLiteral("#FFB03060"));
    auto *window = new Orvane::Views::GraphSettingsWindow;
    auto *editor = new Orvane::ViewModels::GraphSettingsViewModel(
        settings, services.GetRequiredService<DialogServices::IShowMessageDialogService>(), window,
        {}, nullptr, window);
    Platform::Widgets::DataContext::Set(window, editor);
    window->findChild<QTabWidget *>(QStringLiteral("GraphSettingsTabControl"))
        ->setCurrentIndex(tab);
    return Framed(window, QSize(700, 408));
}

const GalleryPageRegistration s_DefaultSettings({
    QStringLiteral("default-settings"),
    QStringLiteral("The Default Settings Editor, the workspace defaults edited."),
    &CreateDefaultSettings,
    {},
});

const GalleryPageRegistration s_GraphSettings({
    QStringLiteral("graph-settings"),
    QStringLiteral("The Graph Settings window on its Planets tab."),
    [] { return CreateGraphSettings(1); },
    {},
});

const GalleryPageRegistration s_GraphSettingsOther({
    QStringLiteral("graph-settings-other"),
    QStringLiteral("The Graph Settings window on its Other Bodies tab, a stored unknown body."),
    [] { return CreateGraphSettings(2); },
    {},
});

} // namespace

} // namespace Qv::Tools::Gallery
