#include "ShellFakes.h"

#include <Qv.Controls.SwissEph/TestSupport/DialogOwnerScope.h>
#include <Qv.DialogServices/OperationFailureReporter.h>
#include <Qv.TestSupport/AsyncTest.h>
#include <Qv.TestSupport/CapturingLogSink.h>

#include <QSignalSpy>

#include <gmock/gmock.h>

using namespace ShellFakes;
using namespace Qv::TestSupport;
using Qv::DialogServices::MessageDialogResponse;
using Qv::DialogServices::OperationFailureReporter;

namespace {

struct WorkspaceFixture
{
    // The dialogs of the view models need an owner window, as in the program.
    Qv::TestSupport::DialogOwnerScope OwnerWindow;

    explicit WorkspaceFixture(const QStringList &names)
    {
        std::vector<std::unique_ptr<StudyViewModel>> studies;
        for (const QString &name : names)
            studies.push_back(std::make_unique<FakeGeneratorStudy>(name));
        Workspace
            = std::make_unique<TestWorkspace>(std::move(studies), Dialogs, Reporter, Activity);
    }

    FakeGeneratorStudy *Study(int index) const
    {
        return static_cast<FakeGeneratorStudy *>(Workspace->StudyViewModels().At(index));
    }
    QStringList Names() const
    {
        QStringList names;
        for (StudyViewModel *study : Workspace->StudyViewModels())
            names << study->Name();
        return names;
    }
    QString SelectedName() const
    {
        return Workspace->SelectedStudyViewModel() ? Workspace->SelectedStudyViewModel()->Name()
                                                   : QStringLiteral("(none)");
    }

    std::shared_ptr<ScriptedMessageDialogService> Dialogs
        = std::make_shared<ScriptedMessageDialogService>();
    CapturingLogger Log;
    std::shared_ptr<OperationFailureReporter> Reporter
        = OperationFailureReporter::CreateFrom(Dialogs, Log.Logger);
    std::shared_ptr<RecordingActivity> Activity = std::make_shared<RecordingActivity>();
    std::unique_ptr<TestWorkspace> Workspace;
};

} // namespace

TEST(WorkspaceViewModel, DeletingAStudySelectsTheOneBeforeItOrTheNewFirst)
{
    const struct
    {
        const char *Name;
        QStringList Studies;
        int Deleted;
        QStringList Left;
        QString Selected;
    } cases[] = {
        {"first of three", {"A", "B", "C"}, 0, {"B", "C"}, "B"},
        {"middle of three", {"A", "B", "C"}, 1, {"A", "C"}, "A"},
        {"last of three", {"A", "B", "C"}, 2, {"A", "B"}, "B"},
        {"the only one", {"A"}, 0, {}, "(none)"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.Name);
        WorkspaceFixture f(c.Studies);
        QPointer<FakeGeneratorStudy> deleted = f.Study(c.Deleted);
        const std::shared_ptr<int> disposed = deleted->Disposed;
        f.Workspace->SetSelectedStudyViewModel(deleted);
        f.Dialogs->Answers = {MessageDialogResponse::Yes};

        RunUntilDone(f.Workspace->DeleteStudyCmd()->ExecuteAsync());

        EXPECT_EQ(f.Dialogs->Texts(),
                  QStringList{"Confirmation Request: Delete the selected study?"});
        EXPECT_EQ(f.Names(), c.Left);
        EXPECT_EQ(f.SelectedName(), c.Selected);
        EXPECT_TRUE(f.Workspace->IsDirty());
        EXPECT_EQ(f.Workspace->Cleared, QStringList{c.Studies[c.Deleted]});
        EXPECT_EQ(*disposed, 1);
        EXPECT_EQ(f.Activity->Log, QStringList{"transient: Study Deleted"});
        ProcessPendingEvents();
        EXPECT_FALSE(deleted) << "the deleted study is released";
    }
}

TEST(WorkspaceViewModel, AnsweringNoToDeleteChangesNothing)
{
    WorkspaceFixture f({"A", "B"});
    f.Workspace->SetSelectedStudyViewModel(f.Study(1));
    f.Dialogs->Answers = {MessageDialogResponse::No};
    RunUntilDone(f.Workspace->DeleteStudyCmd()->ExecuteAsync());
    EXPECT_EQ(f.Names(), (QStringList{"A", "B"}));
    EXPECT_EQ(f.SelectedName(), QStringLiteral("B"));
    EXPECT_FALSE(f.Workspace->IsDirty());
    EXPECT_TRUE(f.Workspace->Cleared.isEmpty());
}

TEST(WorkspaceViewModel, StudyCommandsNeedAFreeSelectedStudyThatIsNotGenerating)
{
    WorkspaceFixture f({"A", "B"});
    QSignalSpy refreshed(f.Workspace->CopyStudyCmd(), &Qv::Platform::ICommand::CanExecuteChanged);
    const auto available = [&] {
        const bool copy = f.Workspace->CopyStudyCmd()->CanExecute();
        EXPECT_EQ(copy, f.Workspace->DeleteStudyCmd()->CanExecute());
        return copy;
    };
    EXPECT_FALSE(available()) << "nothing selected";
    f.Workspace->SetSelectedStudyViewModel(f.Study(0));
    EXPECT_TRUE(available());
    f.Workspace->SetIsLocked(true);
    EXPECT_FALSE(available()) << "locked";
    f.Workspace->SetIsLocked(false);
    f.Study(1)->StartRun();
    EXPECT_TRUE(available()) << "another study generating";
    f.Study(0)->StartRun();
    EXPECT_FALSE(available()) << "the selected study generating";
    f.Study(0)->StopRun();
    EXPECT_TRUE(available());
    EXPECT_GE(refreshed.count(), 6);
}

TEST(WorkspaceViewModel, ACopyIsANewUnlockedStudyWithoutResultsAtTheEnd)
{
    WorkspaceFixture f({"Sun", "Moon"});
    f.Study(0)->Model->Results = 12;
    f.Workspace->SetSelectedStudyViewModel(f.Study(0));

    RunUntilDone(f.Workspace->CopyStudyCmd()->ExecuteAsync());

    ASSERT_EQ(f.Names(), (QStringList{"Sun", "Moon", "Sun (copy)"}));
    FakeGeneratorStudy *copy = f.Study(2);
    EXPECT_EQ(f.Workspace->SelectedStudyViewModel(), copy);
    EXPECT_NE(copy->Id(), f.Study(0)->Id());
    EXPECT_FALSE(copy->Id().isNull());
    EXPECT_EQ(copy->Model->Results, 0);
    EXPECT_FALSE(copy->IsLocked());
    EXPECT_FALSE(copy->IsRunComplete());
    EXPECT_EQ(copy->parent(), f.Workspace.get());
    EXPECT_EQ(f.Study(0)->Model->Results, 12) << "the original keeps its results";
    EXPECT_TRUE(f.Workspace->IsDirty());
    EXPECT_EQ(f.Activity->Log, QStringList{"transient: Study Copied"});

    // A copy of a copy keeps the name it was read with.
    RunUntilDone(f.Workspace->CopyStudyCmd()->ExecuteAsync());
    EXPECT_EQ(f.Names(), (QStringList{"Sun", "Moon", "Sun (copy)", "Sun (copy)"}));
    f.Study(3)->StartRun();
    EXPECT_TRUE(f.Workspace->IsAnyStudyRunning()) << "a copy is watched like the others";
}

TEST(WorkspaceViewModel, AFailedCopyIsReportedAndAddsNothing)
{
    WorkspaceFixture f({"Sun"});
    f.Workspace->Contract = CopyContract(/*failRead=*/true);
    f.Workspace->SetSelectedStudyViewModel(f.Study(0));
    RunUntilDone(f.Workspace->CopyStudyCmd()->ExecuteAsync());
    EXPECT_EQ(f.Names(), QStringList{"Sun"});
    EXPECT_FALSE(f.Workspace->IsDirty());
    EXPECT_EQ(f.Dialogs->Texts(), QStringList{"Error: The following error occurred while copying "
                                              "the study:\r\nThe copy could not be read."});
    EXPECT_EQ(f.Log.Sink->Messages(), QStringList{"Copying the study failed"});
}

TEST(WorkspaceViewModel, OnlyGeneratingStudiesAreCopied)
{
    std::vector<std::unique_ptr<StudyViewModel>> studies;
    studies.push_back(std::make_unique<FakePlainStudy>(QStringLiteral("Plain")));
    WorkspaceFixture f({});
    TestWorkspace workspace(std::move(studies), f.Dialogs, f.Reporter, f.Activity);
    workspace.SetSelectedStudyViewModel(workspace.StudyViewModels().At(0));
    RunUntilDone(workspace.CopyStudyCmd()->ExecuteAsync());
    EXPECT_EQ(workspace.StudyViewModels().Count(), 1);
    EXPECT_FALSE(workspace.IsDirty());
}

TEST(WorkspaceViewModel, DirtyFollowsStudiesAndMovesButNeverClearsByItself)
{
    WorkspaceFixture f({"A", "B"});
    f.Study(0)->SetIsDirty(true);
    EXPECT_TRUE(f.Workspace->IsDirty());
    f.Study(0)->SetIsDirty(false);
    EXPECT_TRUE(f.Workspace->IsDirty()) << "a study becoming clean leaves the workspace dirty";

    f.Workspace->ResetIsDirty();
    EXPECT_FALSE(f.Workspace->IsDirty());
    f.Workspace->StudyViewModels().Move(0, 1);
    EXPECT_TRUE(f.Workspace->IsDirty());
    EXPECT_EQ(f.Names(), (QStringList{"B", "A"}));

    f.Study(0)->SetIsDirty(true);
    f.Workspace->ResetIsDirty();
    EXPECT_FALSE(f.Study(0)->IsDirty());
    EXPECT_FALSE(f.Workspace->IsDirty());
}

TEST(WorkspaceViewModel, EveryEditCountsAlsoOnADirtyStudy)
{
    WorkspaceFixture f({"A"});
    f.Study(0)->SetIsDirty(true);
    const auto before = f.Workspace->ChangeCount();
    f.Study(0)->SetIsDirty(true);
    f.Study(0)->SetName(QStringLiteral("B"));
    EXPECT_EQ(f.Workspace->ChangeCount(), before + 2);
    f.Workspace->SetIsDirty(true);
    EXPECT_EQ(f.Workspace->ChangeCount(), before + 3);
    f.Workspace->ResetIsDirty();
    EXPECT_EQ(f.Workspace->ChangeCount(), before + 3) << "cleaning is no edit";
}

TEST(WorkspaceViewModel, AnyStudyRunningHoldsUntilEveryRunHasStopped)
{
    WorkspaceFixture f({"A", "B"});
    QSignalSpy running(f.Workspace.get(), &TestWorkspace::IsAnyStudyRunningChanged);
    f.Study(0)->StartRun();
    f.Study(1)->StartRun();
    f.Study(0)->StopRun();
    EXPECT_TRUE(f.Workspace->IsAnyStudyRunning());
    f.Study(1)->StopRun();
    EXPECT_FALSE(f.Workspace->IsAnyStudyRunning());
    EXPECT_EQ(running.count(), 4);
}

TEST(WorkspaceViewModel, SelectedStudyParametersAndDefaultSettingsAreAnnounced)
{
    WorkspaceFixture f({"A"});
    EXPECT_FALSE(f.Workspace->IsSelectedStudyParametersDefined());
    QSignalSpy defined(f.Workspace.get(), &TestWorkspace::IsSelectedStudyParametersDefinedChanged);
    f.Workspace->SetSelectedStudyViewModel(f.Study(0));
    f.Study(0)->SetIsParametersDefined(true);
    EXPECT_TRUE(f.Workspace->IsSelectedStudyParametersDefined());
    EXPECT_EQ(defined.count(), 2);

    EXPECT_THAT([&] { f.Workspace->ReplaceDefaultSettings(nullptr); },
                testing::Throws<Qv::Platform::ArgumentNullError>());
    QSignalSpy replaced(f.Workspace.get(), &TestWorkspace::DefaultSettingsModelChanged);
    auto settings = std::make_shared<FakeSettings>();
    f.Workspace->ReplaceDefaultSettings(settings);
    EXPECT_EQ(f.Workspace->DefaultSettingsModel(), settings);
    EXPECT_EQ(replaced.count(), 1);
}

TEST(WorkspaceViewModel, DisposeReleasesEveryStudyOnce)
{
    WorkspaceFixture f({"A", "B"});
    QPointer<FakeGeneratorStudy> a = f.Study(0);
    const std::shared_ptr<int> disposed = a->Disposed;
    f.Workspace->SetSelectedStudyViewModel(a);
    f.Workspace->Dispose();
    f.Workspace->Dispose();
    EXPECT_EQ(f.Workspace->StudyViewModels().Count(), 0);
    EXPECT_EQ(f.Workspace->SelectedStudyViewModel(), nullptr);
    EXPECT_EQ(*disposed, 1);
    ProcessPendingEvents();
    EXPECT_FALSE(a);
}
