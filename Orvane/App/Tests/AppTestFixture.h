#pragma once

#include <Orvane/App/App.h>
#include <Orvane/App/MainWindow.h>
#include <Orvane/ViewModels/MainViewModel.h>
#include <Qv.AppServices.SwissEph/ReferenceData/Interfaces/ILocationsDataService.h>
#include <Qv.DialogServices/IShowMessageDialogService.h>
#include <Qv.DialogServices/TestSupport/ScriptedMessageDialogService.h>
#include <Qv.Infrastructure/ThemeSettingsService.h>

#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace AppTests {

// A study that does not generate, for the study list.
class PlainStudy final : public Qv::Controls::SwissEph::ViewModels::StudyViewModel
{
    Q_OBJECT

public:
    explicit PlainStudy(const QString &name);
    bool ParametersAreDefined() const override { return true; }
};

class FakeThemeSettings final : public Qv::Infrastructure::IThemeSettingsService
{
public:
    QString Stored = QStringLiteral("Dark");
    bool Fail = false;
    QString LoadTheme() override;
    QCoro::Task<void> SaveThemeAsync(QString themeName) override;
};

// The program's real container over a temporary data folder, with scripted message dialogs and
// a theme store in memory.
class AppFixture : public ::testing::Test
{
protected:
    AppFixture();
    ~AppFixture() override;

    // Starts the application: services, theme and (optionally) the main window.
    void Start(bool withWindow = true);
    Orvane::ViewModels::MainViewModel &ViewModel();
    Orvane::ViewModels::WorkspaceViewModel &Workspace();
    // Adds a study to the open workspace.
    PlainStudy *AddStudy(const QString &name);

    QTemporaryDir Folder;
    std::shared_ptr<Qv::TestSupport::ScriptedMessageDialogService> Dialogs;
    std::shared_ptr<FakeThemeSettings> Themes = std::make_shared<FakeThemeSettings>();
    std::unique_ptr<Orvane::App::App> Application;
};

} // namespace AppTests
