#include "ShellFakes.h"

#include <Qv.AppShell/Services/DefaultSettingsServiceBase.h>
#include <Qv.AppShell/ViewModels/DefaultSettingsEditorViewModelCore.h>
#include <Qv.Controls.SwissEph/TestSupport/DialogOwnerScope.h>
#include <Qv.DialogServices/OperationFailureReporter.h>
#include <Qv.Infrastructure/AppDataService.h>
#include <Qv.PresentationServices/AmbientServices.h>
#include <Qv.TestSupport/AsyncTest.h>
#include <Qv.TestSupport/CapturingLogSink.h>

#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QWidget>

#include <gmock/gmock.h>

using namespace ShellFakes;
using namespace Qv::TestSupport;
using Qv::AppShell::Services::DefaultSettingsServiceBase;
using Qv::AppShell::ViewModels::DefaultSettingsEditorViewModelBase;
using Qv::AppShell::ViewModels::DefaultSettingsViewModelBase;
using Qv::DialogServices::MessageDialogResponse;
using Qv::PresentationServices::AmbientServices;
using Qv::SwissEphemeris::Location;
using Qv::SwissEphemeris::ZodiacSystem;
using LocationPtr = std::shared_ptr<Location>;

namespace {

// The stored form of the fake settings: the zodiac, and the location's name when there is one.
Qv::Infrastructure::JsonContract<FakeSettings> SettingsContract()
{
    Qv::Infrastructure::JsonContract<FakeSettings> contract;
    contract.Write = [](Qv::Platform::Json::JsonWriter &writer, const FakeSettings &settings) {
        writer.BeginObject();
        if (settings.Location())
            writer.Member("Location", settings.Location()->Name());
        writer.Member("ZodiacSystem", std::int32_t(settings.ZodiacSystem()));
        writer.EndObject();
    };
    contract.Read = [](const Qv::Platform::Json::Value &root) {
        FakeSettings settings;
        settings.SetLocation(nullptr);
        if (const auto *location = Qv::Platform::Json::FindMember(root, "Location"))
            settings.SetLocation(std::make_shared<Location>(
                Qv::Platform::Json::ReadString(*location, "$.Location"), "UTC", 1, 2, 3));
        settings.SetZodiacSystem(
            ZodiacSystem(Qv::Platform::Json::ReadInt32(root["ZodiacSystem"], "$.ZodiacSystem")));
        return settings;
    };
    return contract;
}

class FakeLocations final :
    public Qv::AppServices::SwissEph::ReferenceData::Interfaces::ILocationsDataService
{
public:
    Qv::Platform::ObservableList<LocationPtr> &Items() override { return m_Items; }
    QCoro::Task<void> LoadAsync() override { co_return; }
    QCoro::Task<std::vector<LocationPtr>> SaveAsync(std::vector<LocationPtr> items) override
    {
        co_return items;
    }

private:
    Qv::Platform::ObservableList<LocationPtr> m_Items;
};

// Provides the locations to the settings view models for the length of a test.
struct AmbientLocations
{
    AmbientLocations()
    {
        Container.AddInstance<
            Qv::AppServices::SwissEph::ReferenceData::Interfaces::ILocationsDataService>(Locations);
        AmbientServices::SetProvider(&Container);
    }
    ~AmbientLocations() { AmbientServices::SetProvider(nullptr); }

    std::shared_ptr<FakeLocations> Locations = std::make_shared<FakeLocations>();
    Qv::Platform::ServiceContainer Container;
};

class SettingsViewModel final : public DefaultSettingsViewModelBase<FakeSettings>
{
    Q_OBJECT

public:
    explicit SettingsViewModel(std::shared_ptr<FakeSettings> live)
        : DefaultSettingsViewModelBase(live, std::make_shared<FakeSettings>(*live),
                                       std::make_shared<FakeSettings>(*live))
    { }
};

class FakeSettingsService final :
    public Qv::AppShell::Services::Interfaces::IDefaultSettingsService<FakeSettings>
{
public:
    std::shared_ptr<FakeSettings> GetSettings() override { return Settings; }
    QCoro::Task<void> SaveAsync() override
    {
        ++Saves;
        if (Fail)
            throw Qv::Platform::IOError(QStringLiteral("The settings file is read-only."));
        co_return;
    }
    std::shared_ptr<FakeSettings> Settings = std::make_shared<FakeSettings>();
    int Saves = 0;
    bool Fail = false;
};

class Editor final : public DefaultSettingsEditorViewModelBase<FakeSettings, SettingsViewModel>
{
    Q_OBJECT

public:
    template<typename... Args>
    requires(sizeof...(Args) > 1) explicit Editor(Args &&...args)
        : DefaultSettingsEditorViewModelBase(std::forward<Args>(args)...)
    { }
};

struct EditorFixture
{
    // The dialogs of the view models need an owner window, as in the program.
    Qv::TestSupport::DialogOwnerScope OwnerWindow;

    EditorFixture()
    {
        Workspace = std::make_unique<TestWorkspace>(std::vector<std::unique_ptr<StudyViewModel>>{},
                                                    Dialogs, Reporter, Activity);
        Under = std::make_unique<Editor>(
            Service, Workspace.get(), Dialogs,
            [](std::shared_ptr<FakeSettings> live) {
                return std::make_unique<SettingsViewModel>(live);
            },
            Reporter);
    }

    AmbientLocations Ambient;
    std::shared_ptr<ScriptedMessageDialogService> Dialogs
        = std::make_shared<ScriptedMessageDialogService>();
    CapturingLogger Log;
    std::shared_ptr<Qv::DialogServices::OperationFailureReporter> Reporter
        = Qv::DialogServices::OperationFailureReporter::CreateFrom(Dialogs, Log.Logger);
    std::shared_ptr<RecordingActivity> Activity = std::make_shared<RecordingActivity>();
    std::shared_ptr<FakeSettingsService> Service = std::make_shared<FakeSettingsService>();
    std::unique_ptr<TestWorkspace> Workspace;
    std::unique_ptr<Editor> Under;
};

} // namespace

TEST(DefaultSettingsServiceBase, WithoutAFileTheBuiltInDefaultsAreUsedAndNothingIsWritten)
{
    QTemporaryDir root;
    Qv::Infrastructure::AppDataService folders(QStringLiteral("Orvane"), {}, root.path());
    DefaultSettingsServiceBase<FakeSettings> service(folders, SettingsContract());
    const auto settings = service.GetSettings();
    EXPECT_EQ(settings->Location()->Name(), QStringLiteral("New York, NY"));
    EXPECT_EQ(settings->StartDateTime(), Qv::Platform::DateTime(2000, 1, 1));
    EXPECT_EQ(service.GetSettings(), settings) << "one object for the process";
    EXPECT_FALSE(QFile::exists(service.FilePath()));

    settings->SetZodiacSystem(ZodiacSystem::Sidereal);
    RunUntilDone(service.SaveAsync());
    QFile file(service.FilePath());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_THAT(file.readAll().toStdString(), testing::HasSubstr("\"ZodiacSystem\": 1"));
}

TEST(DefaultSettingsServiceBase, AStoredFileWithoutALocationGetsTheDefaultLocationAndAWarning)
{
    QTemporaryDir root;
    Qv::Infrastructure::AppDataService folders(QStringLiteral("Orvane"), {}, root.path());
    CapturingLogger log;
    DefaultSettingsServiceBase<FakeSettings> service(folders, SettingsContract(), log.Logger);
    QFile file(service.FilePath());
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("{\"ZodiacSystem\": 1}");
    file.close();

    const auto settings = service.GetSettings();
    EXPECT_EQ(settings->ZodiacSystem(), ZodiacSystem::Sidereal);
    ASSERT_TRUE(settings->Location());
    EXPECT_EQ(settings->Location()->Name(), QStringLiteral("New York, NY"));
    EXPECT_EQ(log.Sink->Messages(), QStringList{"DefaultSettings.json holds no Location; using the "
                                                "default location in its place"});
}

TEST(DefaultSettingsServiceBase, SavingBeforeAnythingWasLoadedWritesNothing)
{
    QTemporaryDir root;
    Qv::Infrastructure::AppDataService folders(QStringLiteral("Orvane"), {}, root.path());
    DefaultSettingsServiceBase<FakeSettings> service(folders, SettingsContract());
    RunUntilDone(service.SaveAsync());
    EXPECT_FALSE(QFile::exists(service.FilePath()));
}

TEST(DefaultSettingsViewModel, EditsLandInTheCopyUntilCommittedAndTheSameLocationIsNoEdit)
{
    AmbientLocations ambient;
    auto live = std::make_shared<FakeSettings>();
    SettingsViewModel settings(live);
    EXPECT_EQ(settings.Locations(), &ambient.Locations->Items());
    EXPECT_EQ(settings.SelectedLocation(), settings.Editable()->Location());

    settings.SetSelectedLocation(settings.SelectedLocation());
    EXPECT_FALSE(settings.IsDirty());
    settings.SetSelectedLocation(nullptr);
    EXPECT_FALSE(settings.IsDirty()) << "choosing nothing changes only the property";

    const auto london = std::make_shared<Location>("London", "Europe/London", 51.5, -0.12, 80);
    settings.SetSelectedLocation(london);
    settings.ZodiacSystemChoice()->SetValue(ZodiacSystem::Sidereal);
    EXPECT_TRUE(settings.IsDirty());
    EXPECT_EQ(settings.Editable()->Location()->Name(), QStringLiteral("London"));
    EXPECT_NE(settings.Editable()->Location(), london) << "the editable settings hold a copy";
    EXPECT_EQ(live->ZodiacSystem(), ZodiacSystem::Tropical) << "the live settings are untouched";

    settings.SaveChanges();
    EXPECT_FALSE(settings.IsDirty());
    EXPECT_EQ(live->ZodiacSystem(), ZodiacSystem::Sidereal);
    EXPECT_EQ(live->Location()->Name(), QStringLiteral("London"));
    settings.RestoreLiveFromBackup();
    EXPECT_EQ(live->ZodiacSystem(), ZodiacSystem::Tropical);
}

TEST(DefaultSettingsViewModel, NeedsTheAmbientServices)
{
    EXPECT_THAT([] { SettingsViewModel settings(std::make_shared<FakeSettings>()); },
                testing::ThrowsMessage<Qv::Platform::InvalidOperationError>(testing::StrEq(
                    "AmbientServices.Provider has not been assigned. The hosting application's "
                    "composition root must assign it when it builds the service container.")));
}

TEST(DefaultSettingsEditor, SavingOnlyTheWorkspaceColumnMarksTheWorkspaceAndWritesNoFile)
{
    EditorFixture f;
    f.Under->WorkspaceSettings()->SetStartDateTime(Qv::Platform::DateTime(1990, 5, 1));
    EXPECT_TRUE(f.Under->SaveCommand()->CanExecute());
    RunUntilDone(f.Under->SaveCommand()->ExecuteAsync());
    EXPECT_EQ(f.Service->Saves, 0);
    EXPECT_TRUE(f.Workspace->IsDirty());
    EXPECT_EQ(f.Workspace->DefaultSettingsModel()->StartDateTime(),
              Qv::Platform::DateTime(1990, 5, 1));
    EXPECT_FALSE(f.Under->IsDirty());
    EXPECT_FALSE(f.Under->SaveCommand()->CanExecute());
}

TEST(DefaultSettingsEditor, AFailedSaveRestoresTheLiveDefaultsAndStaysDirty)
{
    EditorFixture f;
    f.Service->Fail = true;
    QWidget window;
    f.Under->ApplicationSettings()->ZodiacSystemChoice()->SetValue(ZodiacSystem::Sidereal);
    RunUntilDone(f.Under->SaveCommand()->ExecuteAsync(QVariant::fromValue(&window)));

    EXPECT_EQ(f.Service->Saves, 1);
    EXPECT_EQ(f.Service->Settings->ZodiacSystem(), ZodiacSystem::Tropical)
        << "the program keeps the old defaults";
    EXPECT_TRUE(f.Under->ApplicationSettings()->IsDirty());
    EXPECT_EQ(f.Under->ApplicationSettings()->Editable()->ZodiacSystem(), ZodiacSystem::Sidereal);
    EXPECT_TRUE(f.Under->IsDirty());
    ASSERT_EQ(f.Dialogs->Shown.size(), 1u);
    EXPECT_EQ(f.Dialogs->Shown[0].Owner, &window);
    EXPECT_EQ(f.Dialogs->Texts(),
              QStringList{"Error: The following error occurred while saving the "
                          "default settings:\r\nThe settings file is read-only."});
}

TEST(DefaultSettingsEditor, ClosingWithUnsavedEditsAsks)
{
    const struct
    {
        const char *Name;
        MessageDialogResponse Answer;
        bool SaveFails;
        bool Closes;
        int Saves;
    } cases[] = {
        {"Cancel keeps it open", MessageDialogResponse::Cancel, false, false, 0},
        {"No closes without saving", MessageDialogResponse::No, false, true, 0},
        {"Yes saves and closes", MessageDialogResponse::Yes, false, true, 1},
        {"Yes with a failed save keeps it open", MessageDialogResponse::Yes, true, false, 1},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.Name);
        EditorFixture f;
        f.Service->Fail = c.SaveFails;
        QSignalSpy closing(f.Under.get(), &Editor::CloseRequested);
        f.Under->ApplicationSettings()->SetEndDateTime(Qv::Platform::DateTime(2050, 1, 1));
        EXPECT_FALSE(f.Under->CanCloseWithoutAsking());
        f.Dialogs->Answers = {c.Answer};
        RunUntilDone(f.Under->CloseCommand()->ExecuteAsync());
        EXPECT_EQ(
            f.Dialogs->Texts().first(),
            QStringLiteral("Unsaved Changes: Would you like to save your changes before closing?"));
        EXPECT_EQ(closing.count(), c.Closes ? 1 : 0);
        EXPECT_EQ(f.Service->Saves, c.Saves);
        if (c.Answer == MessageDialogResponse::No) {
            EXPECT_EQ(f.Service->Settings->EndDateTime(), Qv::Platform::DateTime(2030, 1, 1));
        }
    }

    EditorFixture clean;
    QSignalSpy closing(clean.Under.get(), &Editor::CloseRequested);
    EXPECT_TRUE(clean.Under->CanCloseWithoutAsking());
    RunUntilDone(clean.Under->CloseCommand()->ExecuteAsync());
    EXPECT_EQ(closing.count(), 1);
    EXPECT_TRUE(clean.Dialogs->Shown.empty());
}

#include "DefaultSettingsTests.moc"
