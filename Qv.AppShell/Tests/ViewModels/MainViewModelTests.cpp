#include "MainFakes.h"

#include <Qv.Controls.SwissEph/TestSupport/DialogOwnerScope.h>
#include <Qv.DialogServices/OperationFailureReporter.h>
#include <Qv.Infrastructure/StartupDataGate.h>
#include <Qv.TestSupport/AsyncTest.h>
#include <Qv.TestSupport/CapturingLogSink.h>

#include <QDialog>
#include <QSignalSpy>

#include <gmock/gmock.h>

using namespace ShellFakes;
using namespace Qv::TestSupport;
using Qv::AppShell::ProductIdentity;
using Qv::DialogServices::MessageDialogResponse;
using Qv::DialogServices::OperationFailureReporter;

namespace {

const QString PlanPath = QStringLiteral("/work/Plan.orvane");
const QString OtherPath = QStringLiteral("/work/Other.orvane");

struct Fixture
{
    // The dialogs of the view models need an owner window, as in the program.
    Qv::TestSupport::DialogOwnerScope OwnerWindow;

    Fixture()
    {
        Repository = std::make_shared<FakeRepository>([this](QStringList names) {
            std::vector<std::unique_ptr<StudyViewModel>> studies;
            for (const QString &name : names)
                studies.push_back(std::make_unique<FakeGeneratorStudy>(name));
            return std::make_unique<TestWorkspace>(std::move(studies), Dialogs, Reporter, Activity);
        });
        Repository->Files[PlanPath] = {{"Sun"}, nullptr, false};
        Repository->Files[OtherPath] = {{"Moon", "Mars"}, nullptr, false};
        Main = std::make_unique<TestMainViewModel>(
            ProductIdentity(QStringLiteral("Orvane"), QStringLiteral(".orvane")), Dialogs, Windows,
            Repository, RecentFiles, Documentation, Activity, Theme, Log.Logger, Reporter, Gate);
    }

    TestWorkspace *Workspace() const { return Main->WorkspaceViewModel(); }
    // Opens Plan.orvane and makes it dirty; the log of services starts afresh.
    void OpenDirtyPlan()
    {
        RunUntilDone(Main->OpenRecentFileCmd()->ExecuteAsync(PlanPath));
        Workspace()->StudyViewModels().At(0)->SetIsDirty(true);
        ClearLogs();
    }
    void ClearLogs()
    {
        Activity->Log.clear();
        RecentFiles->Log.clear();
        Repository->Saves.clear();
        Repository->Opened.clear();
        Windows->Asked.clear();
        Dialogs->Shown.clear();
    }

    std::shared_ptr<ScriptedMessageDialogService> Dialogs
        = std::make_shared<ScriptedMessageDialogService>();
    CapturingLogger Log;
    std::shared_ptr<OperationFailureReporter> Reporter
        = OperationFailureReporter::CreateFrom(Dialogs, Log.Logger);
    std::shared_ptr<RecordingActivity> Activity = std::make_shared<RecordingActivity>();
    std::shared_ptr<FakeShellWindows> Windows = std::make_shared<FakeShellWindows>();
    std::shared_ptr<FakeRecentFiles> RecentFiles = std::make_shared<FakeRecentFiles>();
    std::shared_ptr<FakeDocumentHandler> Documentation = std::make_shared<FakeDocumentHandler>();
    std::shared_ptr<FakeThemeSettings> Theme = std::make_shared<FakeThemeSettings>();
    std::shared_ptr<Qv::Infrastructure::StartupDataGate> Gate
        = std::make_shared<Qv::Infrastructure::StartupDataGate>();
    std::shared_ptr<FakeRepository> Repository;
    std::unique_ptr<TestMainViewModel> Main;
};

enum class Action { New, Open, OpenRecent, OpenRequested, Exit };

} // namespace

// Whether New, Open, Open recent, a requested file and Exit ask about unsaved changes, and
// what each answer leads to. A workspace never saved is asked about as well: its studies exist
// nowhere else, so Yes saves it through the Save dialog.
TEST(MainViewModel, UnsavedChangesArePromptedForEveryDirtyWorkspace)
{
    const QString newPath = QStringLiteral("/work/New.orvane");
    const struct
    {
        const char *Name;
        bool Bound;
        bool Dirty;
        std::optional<MessageDialogResponse> Answer;
        // The Save dialog's answer when it is expected: a path, or nullopt for Cancel.
        std::optional<std::optional<QString>> SaveDialog;
        bool SaveFails;
        bool Proceeds;
        QString SavedTo;
    } cases[] = {
        {"never saved, clean", false, false, std::nullopt, std::nullopt, false, true, {}},
        {"never saved, dirty, Cancel",
         false,
         true,
         MessageDialogResponse::Cancel,
         std::nullopt,
         false,
         false,
         {}},
        {"never saved, dirty, No",
         false,
         true,
         MessageDialogResponse::No,
         std::nullopt,
         false,
         true,
         {}},
        {"never saved, dirty, Yes", false, true, MessageDialogResponse::Yes, newPath, false, true,
         newPath},
        {"never saved, dirty, Yes, Save dialog cancelled",
         false,
         true,
         MessageDialogResponse::Yes,
         std::optional<QString>(),
         false,
         false,
         {}},
        {"bound, clean", true, false, std::nullopt, std::nullopt, false, true, {}},
        {"bound, dirty, Cancel",
         true,
         true,
         MessageDialogResponse::Cancel,
         std::nullopt,
         false,
         false,
         {}},
        {"bound, dirty, No", true, true, MessageDialogResponse::No, std::nullopt, false, true, {}},
        {"bound, dirty, Yes", true, true, MessageDialogResponse::Yes, std::nullopt, false, true,
         PlanPath},
        {"bound, dirty, Yes, save fails", true, true, MessageDialogResponse::Yes, std::nullopt,
         true, false, PlanPath},
    };
    const struct
    {
        Action Kind;
        const char *Name;
        QString Prompt;
    } actions[] = {
        {Action::New, "new",
         "Unsaved Changes: Do you want to save your changes before creating a new workspace?"},
        {Action::Open, "open",
         "Unsaved Changes: Do you want to save your changes before opening another workspace?"},
        {Action::OpenRecent, "open recent",
         "Unsaved Changes: Do you want to save your changes before opening another workspace?"},
        {Action::OpenRequested, "requested file",
         "Unsaved Changes: Do you want to save your changes before opening another workspace?"},
        {Action::Exit, "exit",
         "Unsaved Changes: Would you like to save your changes before exiting?"},
    };
    for (const auto &action : actions) {
        for (const auto &c : cases) {
            SCOPED_TRACE(std::string(action.Name) + ": " + c.Name);
            Fixture f;
            if (c.Bound)
                RunUntilDone(f.Main->OpenRecentFileCmd()->ExecuteAsync(PlanPath));
            if (c.Dirty)
                f.Workspace()->SetIsDirty(true);
            f.ClearLogs();
            f.Repository->FailSave = c.SaveFails;
            if (c.Answer)
                f.Dialogs->Answers = {*c.Answer};
            TestWorkspace *before = f.Workspace();
            QSignalSpy closing(f.Main.get(), &TestMainViewModel::CloseRequested);
            f.Windows->Paths.clear();
            if (c.SaveDialog)
                f.Windows->Paths.push_back(*c.SaveDialog);
            f.Windows->Paths.push_back(OtherPath);

            switch (action.Kind) {
            case Action::New:
                RunUntilDone(f.Main->NewWorkspaceCmd()->ExecuteAsync());
                break;
            case Action::Open:
                RunUntilDone(f.Main->OpenWorkspaceCmd()->ExecuteAsync());
                break;
            case Action::OpenRecent:
                RunUntilDone(f.Main->OpenRecentFileCmd()->ExecuteAsync(OtherPath));
                break;
            case Action::OpenRequested:
                RunUntilDone(f.Main->OpenWorkspaceFileAsync(OtherPath));
                break;
            case Action::Exit:
                RunUntilDone(f.Main->ExitApplicationCmd()->ExecuteAsync());
                break;
            }

            const QStringList prompts
                = f.Dialogs->Texts().filter(QStringLiteral("Unsaved Changes"));
            EXPECT_EQ(prompts, c.Answer ? QStringList{action.Prompt} : QStringList{});
            EXPECT_EQ(f.Repository->Saves, c.SavedTo.isEmpty()
                                               ? QStringList{}
                                               : QStringList{QStringLiteral("save ") + c.SavedTo});
            // A bound workspace is saved to its own file; only a new one asks where.
            EXPECT_EQ(f.Windows->Asked.filter(QStringLiteral("Save Workspace")).size(),
                      c.SaveDialog ? 1 : 0);
            const bool proceeded
                = action.Kind == Action::Exit ? closing.count() == 1 : f.Workspace() != before;
            EXPECT_EQ(proceeded, c.Proceeds);
            if (c.SaveFails) {
                EXPECT_THAT(f.Dialogs->Texts().join('\n').toStdString(),
                            testing::HasSubstr("while saving the workspace:"));
            }
            EXPECT_FALSE(f.Workspace()->IsLocked());
        }
    }
}

TEST(MainViewModel, ExitClosesAfterTheRecentFilesWritesOrTheirTimeLimit)
{
    for (const bool savesDone : {true, false}) {
        SCOPED_TRACE(savesDone ? "written" : "the disk holds them up");
        Fixture f;
        QSignalSpy closing(f.Main.get(), &TestMainViewModel::CloseRequested);
        int closedWhileWaiting = -1;
        f.RecentFiles->OnWait = [&] {
            closedWhileWaiting = int(closing.count());
        };
        f.RecentFiles->SavesDone = savesDone;
        RunUntilDone(f.Main->ExitApplicationCmd()->ExecuteAsync());
        EXPECT_EQ(f.RecentFiles->Log, QStringList{QStringLiteral("wait 3000 ms")});
        EXPECT_EQ(closedWhileWaiting, 0);
        EXPECT_EQ(closing.count(), 1);
    }
}

TEST(MainViewModel, OpeningSelectsTheFirstStudyRecordsTheFileAndReplacesTheWorkspace)
{
    Fixture f;
    QPointer<TestWorkspace> first = f.Workspace();
    f.Windows->Paths = {OtherPath};
    RunUntilDone(f.Main->OpenWorkspaceCmd()->ExecuteAsync());

    EXPECT_EQ(
        f.Windows->Asked,
        QStringList{"Open Workspace|Orvane Workspace Files|*.orvane|application/json|public.json"});
    ASSERT_NE(f.Workspace(), first.data());
    EXPECT_EQ(f.Workspace()->SelectedStudyViewModel()->Name(), QStringLiteral("Moon"));
    EXPECT_EQ(f.RecentFiles->Log, QStringList{"add " + OtherPath});
    EXPECT_EQ(f.Activity->Log, (QStringList{"underway: Loading Workspace", "idle: Load Complete"}));
    ProcessPendingEvents();
    EXPECT_FALSE(first) << "the replaced workspace is released";
}

TEST(MainViewModel, OpenFailuresKeepThePreviousWorkspaceUnlocked)
{
    const auto error = [](auto e) {
        return std::make_exception_ptr(e);
    };
    const QString missingText = QStringLiteral(
        "Operation Cancelled: The selected workspace no longer exists at that location. The file "
        "path will be removed from the list of recently opened workspaces.");
    const struct
    {
        const char *Name;
        bool Recent;
        std::optional<FakeRepository::File> File;
        QStringList Dialogs;
        QStringList RecentLog;
    } cases[] = {
        {"recent file gone", true, std::nullopt, {missingText}, {"remove /work/Gone.orvane"}},
        {"recent file's folder gone",
         true,
         FakeRepository::File{{},
                              error(Qv::Platform::DirectoryNotFoundError(
                                  QStringLiteral("Could not find a part of the path."))),
                              false},
         {missingText},
         {"remove /work/Gone.orvane"}},
        {"file gone, opened from the dialog",
         false,
         std::nullopt,
         {"Error: The following error occurred while opening the workspace:\r\nCould not find "
          "file '/work/Gone.orvane'."},
         {}},
        {"newer schema",
         false,
         FakeRepository::File{{},
                              error(Qv::Platform::InvalidDataError(QStringLiteral(
                                  "This workspace file uses schema version 3, but this version "
                                  "of Orvane supports up to version 2. Please update Orvane to "
                                  "open this file."))),
                              false},
         {"Error: The following error occurred while opening the workspace:\r\nThis workspace file "
          "uses schema version 3, but this version of Orvane supports up to version 2. Please "
          "update Orvane to open this file."},
         {}},
        {"nothing read", false, FakeRepository::File{{}, nullptr, true}, {}, {}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.Name);
        Fixture f;
        const QString gone = QStringLiteral("/work/Gone.orvane");
        if (c.File)
            f.Repository->Files[gone] = *c.File;
        TestWorkspace *before = f.Workspace();
        if (c.Recent) {
            RunUntilDone(f.Main->OpenRecentFileCmd()->ExecuteAsync(gone));
        } else {
            f.Windows->Paths = {gone};
            RunUntilDone(f.Main->OpenWorkspaceCmd()->ExecuteAsync());
        }
        EXPECT_EQ(f.Workspace(), before);
        EXPECT_FALSE(f.Workspace()->IsLocked());
        EXPECT_EQ(f.Dialogs->Texts(), c.Dialogs);
        EXPECT_EQ(f.RecentFiles->Log, c.RecentLog);
        EXPECT_EQ(f.Activity->Log,
                  (QStringList{"underway: Loading Workspace", "idle: Load Failed"}));
    }
}

// A file that takes long to read locks the workspace; Exit (and with it the window's close) stays
// available, ends the open, writes nothing and closes.
TEST(MainViewModel, ExitEndsAnOpenStillUnderWay)
{
    Fixture f;
    TestWorkspace *before = f.Workspace();
    f.Repository->OpenGate.Open = false;
    TaskProbe<void> opening(f.Main->OpenRecentFileCmd()->ExecuteAsync(OtherPath));
    ProcessPendingEvents();
    ASSERT_EQ(f.Repository->OpenGate.Waiting, 1);
    EXPECT_TRUE(f.Workspace()->IsLocked());
    EXPECT_FALSE(f.Main->NewWorkspaceCmd()->CanExecute());
    EXPECT_TRUE(f.Main->CanExecuteExitApplicationCmd());
    EXPECT_TRUE(f.Main->ExitApplicationCmd()->CanExecute());

    QSignalSpy closing(f.Main.get(), &TestMainViewModel::CloseRequested);
    RunUntilDone(f.Main->ExitApplicationCmd()->ExecuteAsync());
    opening.Wait();
    EXPECT_EQ(closing.count(), 1);
    EXPECT_EQ(f.Workspace(), before);
    EXPECT_FALSE(f.Workspace()->IsLocked());
    EXPECT_EQ(f.RecentFiles->Log, QStringList{QStringLiteral("wait 3000 ms")});
    EXPECT_TRUE(f.Repository->Saves.isEmpty());
    EXPECT_TRUE(f.Dialogs->Shown.empty());
    EXPECT_EQ(f.Activity->Log, (QStringList{"underway: Loading Workspace", "idle: Load Failed"}));
    EXPECT_EQ(f.Repository->ActiveFilePath(), QString());
}

TEST(MainViewModel, ARequestedFileWhileBusyIsRefusedByName)
{
    Fixture f;
    RunUntilDone(f.Main->OpenRecentFileCmd()->ExecuteAsync(PlanPath));
    f.ClearLogs();
    static_cast<FakeGeneratorStudy *>(f.Workspace()->StudyViewModels().At(0))->StartRun();
    RunUntilDone(f.Main->OpenWorkspaceFileAsync(OtherPath));
    EXPECT_EQ(f.Dialogs->Texts(),
              QStringList{"Workspace Not Opened: Orvane is busy, so Other.orvane was not opened. "
                          "Finish what is in progress, then open the file again."});
    EXPECT_TRUE(f.Repository->Opened.isEmpty());

    static_cast<FakeGeneratorStudy *>(f.Workspace()->StudyViewModels().At(0))->StopRun();
    f.Dialogs->Shown.clear();
    QDialog modal;
    modal.setModal(true);
    modal.show();
    RunUntilDone(f.Main->OpenWorkspaceFileAsync(OtherPath));
    EXPECT_EQ(f.Dialogs->Shown.size(), 1u) << "a modal dialog open also makes it busy";
    modal.close();
    RunUntilDone(f.Main->OpenWorkspaceFileAsync(OtherPath));
    EXPECT_EQ(f.Repository->Opened, QStringList{OtherPath});
}

TEST(MainViewModel, SaveAsksForAPathOnlyWhenUnboundAndSaveAsAlways)
{
    Fixture f;
    f.Workspace()->SetIsDirty(true);
    EXPECT_TRUE(f.Main->SaveWorkspaceCmd()->CanExecute());
    f.Windows->Paths = {QStringLiteral("/work/Plan.old.orvane")};
    RunUntilDone(f.Main->SaveWorkspaceCmd()->ExecuteAsync());
    EXPECT_EQ(f.Windows->Asked,
              QStringList{"Save Workspace|Plan|.orvane|Orvane Workspace Files|*.orvane|"
                          "application/json|public.json"});
    EXPECT_EQ(f.Repository->Saves, QStringList{"save /work/Plan.old.orvane"});
    EXPECT_EQ(f.Workspace()->Name(), QStringLiteral("Plan.old"));
    EXPECT_FALSE(f.Workspace()->IsDirty());
    EXPECT_FALSE(f.Main->SaveWorkspaceCmd()->CanExecute()) << "nothing left to save";
    EXPECT_EQ(f.RecentFiles->Log, QStringList{"add /work/Plan.old.orvane"});
    EXPECT_EQ(f.Activity->Log, (QStringList{"underway: Saving Workspace", "idle: Save Complete"}));

    f.ClearLogs();
    f.Workspace()->SetIsDirty(true);
    RunUntilDone(f.Main->SaveWorkspaceCmd()->ExecuteAsync());
    EXPECT_TRUE(f.Windows->Asked.isEmpty());
    EXPECT_EQ(f.Repository->Saves, QStringList{"save /work/Plan.old.orvane"});

    f.ClearLogs();
    f.Windows->Paths = {std::nullopt};
    RunUntilDone(f.Main->SaveWorkspaceAsCmd()->ExecuteAsync());
    EXPECT_EQ(f.Windows->Asked.size(), 1);
    EXPECT_TRUE(f.Repository->Saves.isEmpty()) << "cancelled";
}

TEST(MainViewModel, AFailedSaveKeepsTheWorkspaceDirtyAndReportsIt)
{
    Fixture f;
    f.OpenDirtyPlan();
    f.Repository->FailSave = true;
    RunUntilDone(f.Main->SaveWorkspaceCmd()->ExecuteAsync());
    EXPECT_TRUE(f.Workspace()->IsDirty());
    EXPECT_FALSE(f.Workspace()->IsLocked());
    EXPECT_EQ(f.Activity->Log, (QStringList{"underway: Saving Workspace", "idle: Save Failed"}));
    EXPECT_EQ(f.Dialogs->Texts(),
              QStringList{"Error: The following error occurred while saving the "
                          "workspace:\r\nAccess to the path is denied."});
    EXPECT_TRUE(f.RecentFiles->Log.isEmpty());
}

TEST(MainViewModel, EditsMadeWhileASaveIsAwaitedKeepTheWorkspaceDirty)
{
    for (const bool editDuringSave : {false, true}) {
        SCOPED_TRACE(editDuringSave ? "edited while saving" : "untouched while saving");
        Fixture f;
        f.OpenDirtyPlan();
        StudyViewModel *study = f.Workspace()->StudyViewModels().At(0);
        f.Repository->SaveGate.Open = false;
        TaskProbe<void> saving(f.Main->SaveWorkspaceCmd()->ExecuteAsync());
        ProcessPendingEvents();
        ASSERT_EQ(f.Repository->SaveGate.Waiting, 1);
        EXPECT_TRUE(f.Workspace()->IsLocked());
        if (editDuringSave)
            study->SetName(QStringLiteral("Sun at noon"));
        f.Repository->SaveGate.Release();
        saving.Wait();
        EXPECT_EQ(f.Workspace()->IsDirty(), editDuringSave);
        EXPECT_EQ(study->IsDirty(), editDuringSave);
        EXPECT_EQ(f.Main->SaveWorkspaceCmd()->CanExecute(), editDuringSave);
    }
}

TEST(MainViewModel, CommandsFollowTheLockRunningStudiesAndTheStartupGate)
{
    Fixture f;
    RunUntilDone(f.Main->OpenRecentFileCmd()->ExecuteAsync(PlanPath));
    const auto states = [&] {
        QString s;
        for (Qv::Platform::ICommand *command :
             {static_cast<Qv::Platform::ICommand *>(f.Main->NewWorkspaceCmd()),
              static_cast<Qv::Platform::ICommand *>(f.Main->OpenWorkspaceCmd()),
              static_cast<Qv::Platform::ICommand *>(f.Main->SaveWorkspaceAsCmd()),
              static_cast<Qv::Platform::ICommand *>(f.Main->ExitApplicationCmd()),
              static_cast<Qv::Platform::ICommand *>(f.Main->OpenDefaultSettingsEditorCmd()),
              static_cast<Qv::Platform::ICommand *>(f.Main->OpenLocationsEditorCmd()),
              static_cast<Qv::Platform::ICommand *>(f.Main->OpenAboutDialogCmd())})
            s += command->CanExecute() ? '+' : '-';
        return s;
    };
    EXPECT_EQ(states(), QStringLiteral("+++++-+")) << "the locations wait for the start-up data";
    f.Gate->Open();
    ProcessPendingEvents();
    EXPECT_EQ(states(), QStringLiteral("+++++++"));
    auto *study = static_cast<FakeGeneratorStudy *>(f.Workspace()->StudyViewModels().At(0));
    study->StartRun();
    EXPECT_EQ(states(), QStringLiteral("----+++"));
    study->StopRun();
    f.Workspace()->SetIsLocked(true);
    EXPECT_EQ(states(), QStringLiteral("-----++"));
}

TEST(MainViewModel, ThemeSavesRunOneAtATimeAndStoreTheLatestChoice)
{
    Fixture f;
    f.Main->ToggleThemeCmd()->Execute();
    ProcessPendingEvents();
    f.Main->ToggleThemeCmd()->Execute();
    ProcessPendingEvents();
    EXPECT_EQ(f.Theme->Stored, (QStringList{"Dark", "Light"}));
    EXPECT_EQ(f.Main->Applied, (QStringList{"Dark", "Light"}));

    // While a save is under way, only the latest of the following toggles is written after it.
    f.Theme->SaveGate.Open = false;
    f.Main->ToggleThemeCmd()->Execute();
    f.Main->ToggleThemeCmd()->Execute();
    f.Main->ToggleThemeCmd()->Execute();
    f.Main->ToggleThemeCmd()->Execute();
    EXPECT_EQ(f.Main->CurrentTheme(), QStringLiteral("Light"));
    EXPECT_EQ(f.Theme->Started, (QStringList{"Dark", "Light", "Dark"}));
    f.Theme->SaveGate.Open = true;
    f.Theme->SaveGate.Release();
    ProcessPendingEvents();
    EXPECT_EQ(f.Theme->Stored, (QStringList{"Dark", "Light", "Dark", "Light"}));
}

TEST(MainViewModel, InitialThemeAndUpdateNotice)
{
    Fixture f;
    QSignalSpy dark(f.Main.get(), &TestMainViewModel::IsDarkThemeChanged);
    f.Main->SetInitialTheme(QStringLiteral("Light"));
    EXPECT_EQ(dark.count(), 0);
    f.Main->SetInitialTheme(QStringLiteral("Dark"));
    EXPECT_TRUE(f.Main->IsDarkTheme());
    f.Main->SetInitialTheme(QStringLiteral("dark"));
    EXPECT_EQ(f.Main->CurrentTheme(), QStringLiteral("Light"));
    EXPECT_TRUE(f.Theme->Started.isEmpty()) << "nothing is stored";
    EXPECT_TRUE(f.Main->Applied.isEmpty()) << "nothing is applied";

    FakeUpdateCheck check;
    f.Main->SetUpdateStatus(check);
    EXPECT_FALSE(f.Main->IsUpdateAvailable());
    EXPECT_FALSE(f.Main->OpenUpdatePageCmd()->CanExecute());
    EXPECT_EQ(f.Main->UpdateMessage(), QString());
    check.Current = false;
    f.Main->SetUpdateStatus(check);
    EXPECT_EQ(f.Main->UpdateMessage(), QStringLiteral("Version 2.1.0 is available"));
    f.Main->OpenUpdatePageCmd()->Execute();
    EXPECT_EQ(f.Documentation->OpenedPages,
              QStringList{"https://docs.example/downloads/orvane/download-and-install"});
    // A page the desktop cannot open is logged, not shown.
    f.Documentation->Fail = true;
    f.Main->OpenUpdatePageCmd()->Execute();
    EXPECT_EQ(f.Documentation->OpenedPages.size(), 1);
    EXPECT_TRUE(f.Dialogs->Shown.empty());
}

TEST(MainViewModel, SideFailuresAreReportedAndTheOperationStillCounts)
{
    Fixture f;
    f.RecentFiles->Fail = true;
    RunUntilDone(f.Main->OpenRecentFileCmd()->ExecuteAsync(PlanPath));
    EXPECT_EQ(f.Workspace()->StudyViewModels().Count(), 1);
    EXPECT_EQ(f.Activity->Log.last(), QStringLiteral("idle: Load Complete"));
    EXPECT_EQ(f.Dialogs->Texts(), QStringList{"Error: The following error occurred while updating "
                                              "the recent files list:\r\nThe recent files could "
                                              "not be written."});

    f.ClearLogs();
    f.Documentation->Fail = true;
    RunUntilDone(f.Main->OpenDocumentationCmd()->ExecuteAsync());
    EXPECT_EQ(f.Dialogs->Texts(), QStringList{"Error: The following error occurred while opening "
                                              "the documentation:\r\nNo browser."});

    f.ClearLogs();
    f.Repository->FailNew = true;
    TestWorkspace *before = f.Workspace();
    RunUntilDone(f.Main->NewWorkspaceCmd()->ExecuteAsync());
    EXPECT_EQ(f.Workspace(), before);
    EXPECT_EQ(f.Dialogs->Texts(), QStringList{"Error: The following error occurred while creating "
                                              "a new workspace:\r\nNo room for it."});
}

TEST(MainViewModel, WindowCommandsOpenTheirWindows)
{
    Fixture f;
    f.Gate->Open();
    f.Main->OpenDefaultSettingsEditorCmd()->Execute();
    f.Main->OpenLocationsEditorCmd()->Execute();
    f.Main->OpenAboutDialogCmd()->Execute();
    EXPECT_EQ(f.Windows->Windows, (QStringList{"default settings", "locations", "about"}));
    EXPECT_TRUE(TestMainViewModel::ShowWindowMenu);
    EXPECT_EQ(f.Main->Product().WorkspaceFilePattern(), QStringLiteral("*.orvane"));
}
