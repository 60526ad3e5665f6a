#include "DefaultSettingsTestDoubles.h"

#include <Orvane/ViewModels/DefaultSettingsEditorViewModel.h>
#include <Qv.Controls.SwissEph/TestSupport/DialogOwnerScope.h>
#include <Qv.TestSupport/AsyncTest.h>

#include <QSignalSpy>

#include <gmock/gmock.h>

using namespace Orvane::ViewModels;
using namespace Orvane::ViewModels::Tests;
using namespace Qv::TestSupport;
using Orvane::Models::DefaultSettingsModel;
using Qv::DialogServices::MessageDialogResponse;
using Qv::Platform::TimeSpan;
using Qv::SwissEphemeris::TimeUnit;
using ::testing::ElementsAre;

namespace {

QStringList OfferedUnits(const DefaultSettingsViewModel &settings)
{
    QStringList names;
    for (const auto &item : settings.TimeUnitChoice()->Items())
        names << item->Name();
    return names;
}

TEST(DefaultSettingsViewModel, OffersTheTimeUnitsTheStudiesAllow)
{
    struct Case
    {
        const char *Name;
        bool SubHour;
        TimeUnit Stored;
        QStringList Offered;
        const char *Shown;
    };
    const Case cases[] = {
        {"sub-hour units allowed",
         true,
         TimeUnit::Minutes,
         {"Seconds", "Minutes", "Hours", "Days", "Months", "Years"},
         "Minutes"},
        {"sub-hour units not allowed",
         false,
         TimeUnit::Months,
         {"Hours", "Days", "Months", "Years"},
         "Months"},
        {"a stored unit not offered shows as days",
         false,
         TimeUnit::Seconds,
         {"Hours", "Days", "Months", "Years"},
         "Days"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.Name);
        AmbientDefaultsServices ambient(c.SubHour);
        auto live = std::make_shared<DefaultSettingsModel>();
        live->SetTimeUnit(c.Stored);
        DefaultSettingsViewModel settings(live);
        EXPECT_EQ(OfferedUnits(settings), c.Offered);
        EXPECT_EQ(settings.TimeUnitChoice()->Name(), QString::fromLatin1(c.Shown));
        EXPECT_FALSE(settings.IsDirty());
        EXPECT_EQ(live->TimeUnit(), c.Stored);
    }
}

TEST(DefaultSettingsViewModel, OnlyARealChangeOfTheTimeSteppingMakesTheSetDirty)
{
    AmbientDefaultsServices ambient;
    auto live = std::make_shared<DefaultSettingsModel>();
    live->SetInterval(5);
    live->SetStartTime(std::chrono::hours(6));
    DefaultSettingsViewModel settings(live);
    QSignalSpy changes(&settings, &Qv::Platform::ObservableObject::PropertyChanged);

    settings.SetInterval(5);
    settings.SetStartTime(TimeSpan(std::chrono::hours(6)));
    EXPECT_FALSE(settings.IsDirty());
    EXPECT_EQ(changes.count(), 0);

    settings.SetInterval(7);
    settings.SetStartTime(TimeSpan(std::chrono::hours(12)));
    settings.TimeUnitChoice()->SetValue(TimeUnit::Hours);
    QStringList names;
    for (const auto &change : changes)
        names << change.at(0).toString();
    // "IsDirty" is announced once, with the first change.
    using Fields = Qv::Controls::SwissEph::ViewModels::IStudySettingsFields;
    EXPECT_THAT(names,
                ElementsAre(Fields::IntervalProperty, DefaultSettingsViewModel::IsDirtyProperty,
                            Fields::StartTimeProperty));
    EXPECT_TRUE(settings.IsDirty());
    EXPECT_EQ(settings.Editable()->Interval(), 7);
    // The live settings wait for a save.
    EXPECT_EQ(live->Interval(), 5);
    EXPECT_EQ(live->TimeUnit(), TimeUnit::Days);
}

class DefaultSettingsEditor : public ::testing::Test
{
protected:
    DefaultSettingsEditor()
    {
        Service->Settings->SetInterval(2);
        Workspace = std::make_unique<DefaultsWorkspace>(WorkspaceDefaults, Dialogs);
        Editor = std::make_unique<DefaultSettingsEditorViewModel>(Service, Workspace.get(), Dialogs,
                                                                  nullptr);
        Editor->ConnectCloseRequested(&Context, [this] { ++CloseRequests; });
    }

    DefaultSettingsViewModel &App() const { return *Editor->ApplicationSettings(); }
    DefaultSettingsViewModel &Ws() const { return *Editor->WorkspaceSettings(); }
    void Save() { RunUntilDone(Editor->SaveCommand()->ExecuteAsync(QVariant())); }
    void Close() { RunUntilDone(Editor->CloseCommand()->ExecuteAsync(QVariant())); }

    AmbientDefaultsServices Ambient;
    QObject Context;
    // Without a window of its own the editor asks over the main window, as in the program.
    Qv::TestSupport::DialogOwnerScope OwnerWindow;
    std::shared_ptr<ScriptedMessageDialogService> Dialogs
        = std::make_shared<ScriptedMessageDialogService>();
    std::shared_ptr<FakeDefaultSettingsService> Service
        = std::make_shared<FakeDefaultSettingsService>();
    std::shared_ptr<DefaultSettingsModel> WorkspaceDefaults
        = std::make_shared<DefaultSettingsModel>();
    std::unique_ptr<DefaultsWorkspace> Workspace;
    std::unique_ptr<DefaultSettingsEditorViewModel> Editor;
    int CloseRequests = 0;
};

TEST_F(DefaultSettingsEditor, EditsTheApplicationAndTheWorkspaceDefaults)
{
    EXPECT_EQ(App().Interval(), 2);
    EXPECT_EQ(Ws().Interval(), 1);
    EXPECT_EQ(App().Live(), Service->Settings);
    EXPECT_EQ(Ws().Live(), WorkspaceDefaults);
    EXPECT_FALSE(Editor->SaveCommand()->CanExecute());
    EXPECT_TRUE(Editor->CanCloseWithoutAsking());

    Ws().SetInterval(3);
    EXPECT_TRUE(Editor->IsDirty());
    EXPECT_TRUE(Editor->SaveCommand()->CanExecute());
}

TEST_F(DefaultSettingsEditor, SavingTouchesOnlyTheSetsThatChanged)
{
    struct Case
    {
        const char *Name;
        bool EditApplication;
        bool EditWorkspace;
        int FileWrites;
        bool WorkspaceDirty;
    };
    const Case cases[] = {
        {"workspace only", false, true, 0, true},
        {"application only", true, false, 1, false},
        {"both", true, true, 1, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.Name);
        Service = std::make_shared<FakeDefaultSettingsService>();
        WorkspaceDefaults = std::make_shared<DefaultSettingsModel>();
        Workspace = std::make_unique<DefaultsWorkspace>(WorkspaceDefaults, Dialogs);
        Editor = std::make_unique<DefaultSettingsEditorViewModel>(Service, Workspace.get(), Dialogs,
                                                                  nullptr);
        if (c.EditApplication) {
            App().SetInterval(10);
            App().SetStartTime(std::chrono::hours(9));
            App().TimeUnitChoice()->SetValue(TimeUnit::Years);
        }
        if (c.EditWorkspace)
            Ws().SetInterval(20);

        Save();

        EXPECT_EQ(Service->Saves, c.FileWrites);
        EXPECT_EQ(Workspace->IsDirty(), c.WorkspaceDirty);
        EXPECT_FALSE(Editor->IsDirty());
        EXPECT_FALSE(Editor->SaveCommand()->CanExecute());
        EXPECT_EQ(Service->Settings->Interval(), c.EditApplication ? 10 : 1);
        EXPECT_EQ(Service->Settings->TimeUnit(),
                  c.EditApplication ? TimeUnit::Years : TimeUnit::Days);
        EXPECT_EQ(Service->Settings->StartTime(),
                  c.EditApplication ? TimeSpan(std::chrono::hours(9)) : TimeSpan(0));
        EXPECT_EQ(WorkspaceDefaults->Interval(), c.EditWorkspace ? 20 : 1);
    }
}

TEST_F(DefaultSettingsEditor, AFailedWriteRestoresTheApplicationDefaultsAndReports)
{
    App().SetInterval(10);
    App().SetStartTime(std::chrono::hours(9));
    App().TimeUnitChoice()->SetValue(TimeUnit::Months);
    Ws().SetInterval(20);
    Service->Fail = true;

    Save();

    EXPECT_EQ(Service->Settings->Interval(), 2);
    EXPECT_EQ(Service->Settings->StartTime(), TimeSpan(0));
    EXPECT_EQ(Service->Settings->TimeUnit(), TimeUnit::Days);
    EXPECT_TRUE(App().IsDirty());
    EXPECT_EQ(App().Interval(), 10);
    // The workspace defaults saved in the same command stay saved.
    EXPECT_EQ(WorkspaceDefaults->Interval(), 20);
    EXPECT_FALSE(Ws().IsDirty());
    EXPECT_THAT(Dialogs->Texts(),
                ElementsAre(QStringLiteral("Error: The following error occurred while saving the "
                                           "default settings:\r\nDefaultSettings.json is "
                                           "read-only.")));
}

TEST_F(DefaultSettingsEditor, ClosingWithChangesFollowsTheAnswer)
{
    struct Case
    {
        const char *Name;
        MessageDialogResponse Answer;
        int CloseRequests;
        int LiveInterval;
        bool DirtyAfter;
    };
    const Case cases[] = {
        {"cancel keeps the dialog open with the edits", MessageDialogResponse::Cancel, 0, 2, true},
        {"no closes and drops the edits", MessageDialogResponse::No, 1, 2, true},
        {"yes saves and closes", MessageDialogResponse::Yes, 1, 9, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.Name);
        Service = std::make_shared<FakeDefaultSettingsService>();
        Service->Settings->SetInterval(2);
        Editor = std::make_unique<DefaultSettingsEditorViewModel>(Service, Workspace.get(), Dialogs,
                                                                  nullptr);
        Editor->ConnectCloseRequested(&Context, [this] { ++CloseRequests; });
        CloseRequests = 0;
        Dialogs->Shown.clear();
        App().SetInterval(9);
        Dialogs->Answers = {c.Answer};

        Close();

        EXPECT_EQ(CloseRequests, c.CloseRequests);
        EXPECT_EQ(Service->Settings->Interval(), c.LiveInterval);
        EXPECT_EQ(Editor->IsDirty(), c.DirtyAfter);
        EXPECT_THAT(Dialogs->Texts(), ElementsAre(QStringLiteral(
                                          "Unsaved Changes: Would you like to save your changes "
                                          "before closing?")));
    }
}

TEST_F(DefaultSettingsEditor, ClosingWithoutChangesClosesAtOnceWithoutWriting)
{
    Close();
    EXPECT_EQ(CloseRequests, 1);
    EXPECT_TRUE(Dialogs->Shown.empty());
    EXPECT_EQ(Service->Saves, 0);
}

} // namespace
