#include "AppTestFixture.h"
#include "StudyRecords.h"

#include <Orvane.Core/GraphicEphemeridesStudy.h>
#include <Orvane/Services/Interfaces/IShowWindowService.h>
#include <Orvane/ViewModels/AspectEphemeridesStudyViewModel.h>
#include <Orvane/ViewModels/EphemeridesStudyViewModel.h>
#include <Orvane/ViewModels/GraphicEphemeridesStudyViewModel.h>
#include <Orvane/ViewModels/NewStudyCommandManager.h>
#include <Orvane/ViewModels/StudyTypeCatalog.h>
#include <Orvane/ViewModels/StudyViewModelFactory.h>
#include <Orvane/ViewModels/WorkspaceRepository.h>
#include <Orvane/Views/StudyViewTemplates.h>
#include <Qv.AppServices.Core/IActivityReportingService.h>
#include <Qv.AppShell/Services/Interfaces/IDefaultSettingsService.h>
#include <Qv.Controls.Contracts/TestSupport/InMemoryPresetManager.h>
#include <Qv.Controls.Core/PartBuiltView.h>
#include <Qv.Controls.Core/StatusIndicator.h>
#include <Qv.Controls.Core/StudyViewHost.h>
#include <Qv.Controls.SwissEph/ViewModels/DialogOwner.h>
#include <Qv.Controls.SwissEph/ViewModels/GeneratorStudyViewModel.h>
#include <Qv.Controls.SwissEph/ViewModels/ViewModelServices.h>
#include <Qv.Controls.SwissEph/Views/RecordStatsView.h>
#include <Qv.Platform.Widgets/Animations.h>
#include <Qv.Platform.Widgets/DataContext.h>
#include <Qv.Platform.Widgets/Entrance.h>
#include <Qv.Platform.Widgets/FileDialogStorageProvider.h>
#include <Qv.Platform/BulkWork.h>
#include <Qv.TestSupport/AsyncTest.h>
#include <Qv.TestSupport/CapturingLogSink.h>
#include <Qv.TestSupport/FileSizeLimit.h>
#include <Qv.TestSupport/TestFolder.h>
#include <Qv.TestSupport/Widgets/WindowPixels.h>
#include <Qv.TestSupport/WorkerArenaRun.h>

#include <QAction>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QJsonDocument>
#include <QJsonObject>
#include <QListView>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>

#include <algorithm>
#include <map>

#if defined(Q_OS_UNIX)
#include <sys/stat.h>
#endif

namespace AppTests {
namespace {

using Orvane::ViewModels::StudyTypeCatalog;
using Orvane::ViewModels::StudyTypeDescriptor;
using Qv::AppServices::SwissEph::Presets::BodyListCategory;
using Qv::AppServices::SwissEph::Presets::EphemerisPreset;
using Qv::AppServices::SwissEph::Presets::SelectableBodiesPreset;
using Qv::Controls::SwissEph::ViewModels::StudyViewModel;
using Repository
    = Qv::AppShell::ViewModels::IWorkspaceRepository<Orvane::ViewModels::WorkspaceViewModel>;
using DefaultSettingsService = Qv::AppShell::Services::Interfaces::IDefaultSettingsService<
    Orvane::Models::DefaultSettingsModel>;

// In ascending order: a list keeps its bodies in the order they are offered.
std::vector<int> NumbersOf(const std::vector<Qv::SwissEphemeris::Body> &bodies)
{
    std::vector<int> numbers;
    for (const auto &body : bodies)
        numbers.push_back(body.Nbr());
    std::sort(numbers.begin(), numbers.end());
    return numbers;
}

// Body-selection defaults per list category; a failing manager throws when asked.
class CategorizedBodyPresets final :
    public Qv::Controls::Contracts::IPresetManager<SelectableBodiesPreset>
{
public:
    std::map<BodyListCategory, PresetPtr> Defaults;
    bool Fail = false;

    Qv::Platform::ObservableList<PresetPtr> &Presets() override { return m_Presets; }
    QCoro::Task<void> AddPresetAsync(PresetPtr) override { co_return; }
    QCoro::Task<void> SetDefaultPreset(PresetPtr) override { co_return; }
    QCoro::Task<void> ClearDefaultPreset() override { co_return; }
    QCoro::Task<void> ClearDefaultPreset(std::int32_t) override { co_return; }
    PresetPtr GetDefaultPreset() override { return nullptr; }
    PresetPtr GetDefaultPreset(std::int32_t categoryId) override
    {
        if (Fail)
            throw Qv::Platform::InvalidOperationError(
                QStringLiteral("The preset list is damaged."));
        const auto found = Defaults.find(BodyListCategory(categoryId));
        return found == Defaults.end() ? nullptr : found->second;
    }
    QCoro::Task<void> DeletePresetAsync(PresetPtr) override { co_return; }
    QCoro::Task<void> RenamePreset(QString, PresetPtr) override { co_return; }
    QCoro::Task<void> ReplacePreset(PresetPtr) override { co_return; }
    QCoro::Task<void> LoadAsync() override { co_return; }

private:
    Qv::Platform::ObservableList<PresetPtr> m_Presets;
};

class WorkspaceFixture : public AppFixture
{
protected:
    StudyViewModel *NewStudy(const StudyTypeDescriptor &kind)
    {
        Workspace().NewStudyCmd()->Execute(QVariant::fromValue(&kind));
        return Workspace().StudyViewModels().At(Workspace().StudyViewModels().Count() - 1);
    }
    std::shared_ptr<Repository> Files()
    {
        return Application->Services().GetRequiredService<Repository>();
    }
    QString PathOf(const QString &name) const { return Folder.filePath(name); }
    QString Log() const
    {
        QFile file(Folder.filePath(QStringLiteral("Orvane/Logs/Orvane.log")));
        return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
    }
};

using NewStudies = WorkspaceFixture;

TEST_F(NewStudies, EachKindIsCreatedWithItsNameSelectedAndTheWorkspaceDirty)
{
    Start(false);
    const StudyTypeDescriptor *kinds[]
        = {&StudyTypeCatalog::Ephemerides(), &StudyTypeCatalog::AspectEphemerides(),
           &StudyTypeCatalog::GraphicEphemerides(), &StudyTypeCatalog::GraphicAspectEphemerides(),
           // A second study of a kind takes the same name.
           &StudyTypeCatalog::GraphicEphemerides()};
    for (const StudyTypeDescriptor *kind : kinds) {
        Workspace().ResetIsDirty();
        StudyViewModel *study = NewStudy(*kind);
        EXPECT_TRUE(typeid(*study) == *kind->ViewModelType) << kind->ToString().toStdString();
        const auto &model = *study->Study();
        EXPECT_TRUE(typeid(model) == *kind->ModelType) << kind->ToString().toStdString();
        EXPECT_EQ(study->Name(), kind->DisplayName);
        EXPECT_EQ(Workspace().SelectedStudyViewModel(), study);
        EXPECT_TRUE(Workspace().IsDirty());
    }
    EXPECT_EQ(Workspace().StudyViewModels().Count(), 5);
}

TEST_F(NewStudies, TheModelTakesTheWorkspaceDefaultsAndAnUnknownValueFallsBack)
{
    Start(false);
    auto defaults = Workspace().DefaultSettingsModel();
    defaults->SetZodiacSystem(Qv::SwissEphemeris::ZodiacSystem::Sidereal);
    defaults->SetInterval(6);
    defaults->SetStartTime(Qv::Platform::TimeSpan(std::chrono::hours(6)));
    defaults->SetTimeUnit(Qv::SwissEphemeris::TimeUnit(9));

    StudyViewModel *study = NewStudy(StudyTypeCatalog::AspectEphemerides());
    auto model = std::dynamic_pointer_cast<Qv::RecordGenerators::Studies::RecordGeneratorStudy>(
        study->Study());
    ASSERT_NE(model, nullptr);
    EXPECT_EQ(model->TimeUnit(), Qv::SwissEphemeris::TimeUnit::Days);
    EXPECT_EQ(defaults->TimeUnit(), Qv::SwissEphemeris::TimeUnit::Days);
    EXPECT_EQ(model->Interval(), 6);
    EXPECT_EQ(model->StartTime(), Qv::Platform::TimeSpan(std::chrono::hours(6)));
    EXPECT_EQ(model->ZodiacSystem(), Qv::SwissEphemeris::ZodiacSystem::Sidereal);
    EXPECT_EQ(defaults->ZodiacSystem(), Qv::SwissEphemeris::ZodiacSystem::Sidereal);
    ASSERT_NE(model->Location(), nullptr);
    EXPECT_NE(model->Location(), defaults->Location());
    EXPECT_EQ(model->Location()->Name(), defaults->Location()->Name());
    // The warning reaches the program's log file.
    EXPECT_TRUE(Log().contains(QStringLiteral(
        "The workspace default TimeUnit is 9, which this version does not recognise; new studies "
        "use Days instead.")))
        << Log().toStdString();
}

TEST_F(NewStudies, TheCommandIsUnavailableWhileTheWorkspaceIsLocked)
{
    Start(false);
    const QVariant kind = QVariant::fromValue(&StudyTypeCatalog::Ephemerides());
    QSignalSpy changes(Workspace().NewStudyCmd(), &Qv::Platform::ICommand::CanExecuteChanged);
    Workspace().SetIsLocked(true);
    EXPECT_FALSE(Workspace().NewStudyCmd()->CanExecute(kind));
    Workspace().NewStudyCmd()->Execute(kind);
    EXPECT_EQ(Workspace().StudyViewModels().Count(), 0);
    const auto heard = changes.count();
    Workspace().SetIsLocked(false);
    EXPECT_GT(changes.count(), heard);
    EXPECT_TRUE(Workspace().NewStudyCmd()->CanExecute(kind));
}

TEST_F(NewStudies, DefaultPresetsGoToTheListsOfTheirCategory)
{
    Start(false);
    auto bodies = std::make_shared<CategorizedBodyPresets>();
    auto places = std::make_shared<Qv::TestSupport::InMemoryPresetManager<EphemerisPreset>>();
    auto services = Qv::Controls::SwissEph::ViewModels::ViewModelServices::Resolve();
    Orvane::ViewModels::NewStudyCommandManager manager(
        Workspace(), Dialogs, services->ActivityReportingService(), places, bodies, services);
    auto preset = [](std::vector<std::int32_t> numbers, BodyListCategory category) {
        return std::make_shared<SelectableBodiesPreset>(QStringLiteral("P"), std::move(numbers),
                                                        category);
    };

    struct Case
    {
        const StudyTypeDescriptor &Kind;
        std::map<BodyListCategory, std::shared_ptr<SelectableBodiesPreset>> Defaults;
        std::vector<int> Single, Inner, Outer;
    };
    const Case cases[] = {
        {StudyTypeCatalog::Ephemerides(), {}, {}, {}, {}},
        {StudyTypeCatalog::GraphicEphemerides(),
         {{BodyListCategory::Single, preset({0, 1}, BodyListCategory::Single)},
          {BodyListCategory::DualInner, preset({4}, BodyListCategory::DualInner)}},
         {0, 1},
         {},
         {}},
        {StudyTypeCatalog::AspectEphemerides(),
         {{BodyListCategory::DualOuter, preset({5, 6}, BodyListCategory::DualOuter)}},
         {},
         {},
         {5, 6}},
        {StudyTypeCatalog::GraphicAspectEphemerides(),
         {{BodyListCategory::Single, preset({2}, BodyListCategory::Single)},
          {BodyListCategory::DualInner, preset({0}, BodyListCategory::DualInner)},
          {BodyListCategory::DualOuter, preset({1}, BodyListCategory::DualOuter)}},
         {},
         {0},
         {1}},
    };
    for (const Case &c : cases) {
        bodies->Defaults = c.Defaults;
        manager.ExecuteNewStudyCmd(c.Kind);
        StudyViewModel *study = Workspace().SelectedStudyViewModel();
        ASSERT_NE(study, nullptr);
        const auto model = study->Study();
        if (auto single
            = std::dynamic_pointer_cast<Qv::RecordGenerators::Studies::EphemeridesStudy>(model)) {
            EXPECT_EQ(NumbersOf(single->Bodies()), c.Single) << c.Kind.DisplayName.toStdString();
        } else {
            auto pairs = std::dynamic_pointer_cast<Orvane::Models::AspectEphemeridesStudy>(model);
            ASSERT_NE(pairs, nullptr);
            EXPECT_EQ(NumbersOf(pairs->InnerBodies()), c.Inner) << c.Kind.DisplayName.toStdString();
            EXPECT_EQ(NumbersOf(pairs->OuterBodies()), c.Outer) << c.Kind.DisplayName.toStdString();
        }
    }

    // The default ephemeris preset sets the place of every kind.
    auto zurich = std::make_shared<Qv::SwissEphemeris::Location>(
        QStringLiteral("Zurich"), QStringLiteral("Europe/Zurich"), 47.37, 8.54, 400.0);
    auto settings = std::make_shared<EphemerisPreset>(
        QStringLiteral("Zurich"), zurich, Qv::SwissEphemeris::ZodiacSystem::Tropical,
        Qv::SwissEphemeris::CoordinateOrigin::Geocentric,
        Qv::SwissEphemeris::ReferencePlane::Ecliptic);
    Qv::TestSupport::RunUntilDone(places->AddPresetAsync(settings));
    Qv::TestSupport::RunUntilDone(places->SetDefaultPreset(settings));
    bodies->Defaults.clear();
    manager.ExecuteNewStudyCmd(StudyTypeCatalog::GraphicAspectEphemerides());
    auto model = std::dynamic_pointer_cast<Qv::RecordGenerators::Studies::GeneratorStudy>(
        Workspace().SelectedStudyViewModel()->Study());
    ASSERT_NE(model->Location(), nullptr);
    EXPECT_EQ(model->Location()->Name(), QStringLiteral("Zurich"));
}

TEST_F(NewStudies, APresetThatFailsLeavesTheWorkspaceAsItWasAndIsReported)
{
    Start(false);
    auto bodies = std::make_shared<CategorizedBodyPresets>();
    bodies->Fail = true;
    auto services = Qv::Controls::SwissEph::ViewModels::ViewModelServices::Resolve();
    Orvane::ViewModels::NewStudyCommandManager manager(
        Workspace(), Dialogs, services->ActivityReportingService(), nullptr, bodies, services);
    Workspace().ResetIsDirty();

    manager.ExecuteNewStudyCmd(StudyTypeCatalog::AspectEphemerides());
    Qv::TestSupport::ProcessPendingEvents();

    EXPECT_EQ(Workspace().StudyViewModels().Count(), 0);
    EXPECT_EQ(Workspace().SelectedStudyViewModel(), nullptr);
    EXPECT_FALSE(Workspace().IsDirty());
    EXPECT_EQ(Dialogs->Texts(),
              QStringList{QStringLiteral(
                  "Error: The new Aspect Ephemeris study was not created, because a default "
                  "preset could not be applied to it:\nThe preset list is damaged.")});
}

using DialogOwnerFixture = WorkspaceFixture;

// The program's composition gives the questions of its view models an owner: without one the
// dialog service refuses them, and Delete Study, Exit with changes and the like do nothing.
TEST_F(DialogOwnerFixture, TheMainWindowOwnsTheQuestionsOfTheWorkspace)
{
    Start();
    Orvane::App::MainWindow *window = Application->Window();
    EXPECT_EQ(Qv::Controls::SwissEph::ViewModels::DialogOwner::MainWindow(), window);

    NewStudy(StudyTypeCatalog::Ephemerides());
    Dialogs->Answers.push_back(Qv::DialogServices::MessageDialogResponse::Yes);
    window->findChild<QAction *>(QStringLiteral("DeleteStudyMenuItem"))->trigger();
    Qv::TestSupport::ProcessPendingEvents();

    ASSERT_EQ(Dialogs->Shown.size(), 1u);
    EXPECT_EQ(Dialogs->Shown[0].Type, Qv::DialogServices::MessageDialogType::YesNo);
    EXPECT_EQ(Dialogs->Texts(),
              QStringList{QStringLiteral("Confirmation Request: Delete the selected study?")});
    EXPECT_EQ(Dialogs->Shown[0].Owner, window);
    EXPECT_EQ(Workspace().StudyViewModels().Count(), 0);
}

// Open and Save start in the folder of the workspace's own file once it has one.
TEST_F(DialogOwnerFixture, FileDialogsStartInTheFolderOfTheWorkspaceFile)
{
    Start();
    QTemporaryDir elsewhere;
    const QString path = QDir(elsewhere.path()).filePath(QStringLiteral("Plan.orvane"));
    Qv::TestSupport::RunUntilDone(Files()->SaveWorkspaceAs(path, Workspace()));
    QString startedIn;
    Qv::Platform::Widgets::FileDialogStorageProvider::SetDialogHook([&](QFileDialog *dialog) {
        startedIn = dialog->directory().absolutePath();
        dialog->reject();
    });
    auto windows = Application->Services()
                       .GetRequiredService<Orvane::Services::Interfaces::IShowWindowService>();
    Qv::TestSupport::RunUntilDone(windows->ShowOpenFileDialogAsync({}, {}, {}, {}, {}));
    Qv::Platform::Widgets::FileDialogStorageProvider::SetDialogHook({});
    EXPECT_EQ(startedIn, elsewhere.path());
}

using WorkspaceFile = WorkspaceFixture;

TEST_F(WorkspaceFile, EveryKindComesBackAsItselfAfterSaveAndOpen)
{
    Start(false);
    for (const StudyTypeDescriptor *kind : StudyTypeCatalog::All())
        NewStudy(*kind);
    NewStudy(StudyTypeCatalog::GraphicEphemerides())->SetName(QStringLiteral("Second graph"));
    Workspace().DefaultSettingsModel()->SetInterval(12);
    const QString path = PathOf(QStringLiteral("Four Kinds.orvane"));

    Qv::TestSupport::RunUntilDone(Files()->SaveWorkspaceAs(path, Workspace()));
    EXPECT_EQ(Workspace().Name(), QStringLiteral("Four Kinds"));
    EXPECT_EQ(Files()->ActiveFilePath(), path);
    const std::unique_ptr<Orvane::ViewModels::WorkspaceViewModel> opened
        = Qv::TestSupport::RunUntilDone(Files()->OpenWorkspace(path));

    ASSERT_EQ(opened->StudyViewModels().Count(), 5);
    for (int i = 0; i < 5; ++i) {
        StudyViewModel *before = Workspace().StudyViewModels().At(i);
        StudyViewModel *after = opened->StudyViewModels().At(i);
        EXPECT_TRUE(typeid(*after) == typeid(*before)) << i;
        const auto &afterModel = *after->Study();
        const auto &beforeModel = *before->Study();
        EXPECT_TRUE(typeid(afterModel) == typeid(beforeModel)) << i;
        EXPECT_EQ(after->Name(), before->Name());
        EXPECT_EQ(after->Study()->Id(), before->Study()->Id());
    }
    EXPECT_EQ(opened->Name(), QStringLiteral("Four Kinds"));
    EXPECT_EQ(opened->DefaultSettingsModel()->Interval(), 12);
    EXPECT_FALSE(opened->IsDirty());
    opened->Dispose();
}

// A file can hold millions of things worth a warning: the log, which keeps its last megabyte
// only, gets the first hundred of one file and how many more there were.
TEST_F(WorkspaceFile, TheLogTakesTheFirstHundredWarningsOfAFileAndTheirCount)
{
    Start(false);
    QByteArray text = R"({"SchemaVersion":2,"Studies":[],"StudyLayouts":{)";
    const int layouts = 150;
    for (int i = 0; i < layouts; ++i)
        text += QStringLiteral(R"(%1"%2-0000-4000-8000-000000000000":{"ColumnLayouts":[null]})")
                    .arg(i == 0 ? "" : ",")
                    .arg(i, 8, 10, QLatin1Char('0'))
                    .toLatin1();
    const QString path = PathOf(QStringLiteral("Repaired.orvane"));
    ASSERT_TRUE(Qv::TestSupport::WriteFileBytes(path, text + "}}"));
    Qv::TestSupport::RunUntilDone(Files()->OpenWorkspace(path))->Dispose();
    const QString log = Log();
    EXPECT_EQ(log.count(QStringLiteral("is null and was left out.")),
              qsizetype(Orvane::ViewModels::WorkspaceRepository::MaxLoggedWarnings));
    EXPECT_TRUE(log.contains(QStringLiteral("50 more warnings about this file were left out.")))
        << log.toStdString();
}

// What the reader of a workspace file leaves out reaches the log, under the repository's own
// category.
TEST_F(WorkspaceFile, WhatTheReaderLeavesOutIsLoggedUnderTheRepository)
{
    Start(false);
    const QString path = PathOf(QStringLiteral("Left out.orvane"));
    Qv::TestSupport::RunUntilDone(Files()->SaveWorkspaceAs(path, Workspace()));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    QJsonObject saved = QJsonDocument::fromJson(file.readAll()).object();
    file.close();
    QJsonObject layouts = saved.value(QStringLiteral("StudyLayouts")).toObject();
    layouts.insert(QStringLiteral("0f8fad5b-d9cb-469f-a165-70867728950e"), QJsonValue::Null);
    saved.insert(QStringLiteral("StudyLayouts"), layouts);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(QJsonDocument(saved).toJson());
    file.close();

    Qv::TestSupport::RunUntilDone(ViewModel().OpenWorkspaceFileAsync(path));

    EXPECT_EQ(Dialogs->Texts(), QStringList());
    EXPECT_TRUE(Log().contains(QStringLiteral(
        "[WRN] Orvane.ViewModels.WorkspaceRepository: The study layout at "
        "$.StudyLayouts.0f8fad5b-d9cb-469f-a165-70867728950e is null and was left out.")))
        << Log().toStdString();
}

TEST_F(WorkspaceFile, ALegacyFileGetsTheMissingDefaultSettingsOfTheApplication)
{
    Start(false);
    auto application
        = Application->Services().GetRequiredService<DefaultSettingsService>()->GetSettings();
    application->SetInterval(3);
    struct Case
    {
        const char *Text;
        int Interval;
    };
    const Case cases[] = {
        // No default settings: a copy of the application's.
        {R"({"StudyViewModels": [], "Workspace": {"Name": "Old"}})", 3},
        // Default settings without a place: the application's place, their own interval.
        {R"({"StudyViewModels": [], "Workspace": {"Name": "Old"}, "DefaultSettingsModel": {
            "Location": null, "ZodiacSystem": 0, "CoordinateOrigin": 0, "ReferencePlane": 0,
            "StartDateTime": "2000-01-01T00:00:00", "StartTime": "00:00:00",
            "EndDateTime": "2030-01-01T00:00:00", "Interval": 7, "TimeUnit": 3}})",
         7},
    };
    for (const Case &c : cases) {
        const QString path = PathOf(QStringLiteral("Old.orvane"));
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(c.Text);
        file.close();
        const auto opened = Qv::TestSupport::RunUntilDone(Files()->OpenWorkspace(path));
        const auto settings = opened->DefaultSettingsModel();
        ASSERT_NE(settings, nullptr);
        EXPECT_NE(settings, application);
        EXPECT_EQ(settings->Interval(), c.Interval);
        ASSERT_NE(settings->Location(), nullptr);
        EXPECT_NE(settings->Location(), application->Location());
        EXPECT_EQ(settings->Location()->Name(), application->Location()->Name());
        opened->Dispose();
    }
}

TEST_F(WorkspaceFile, AStudyOfATypeDerivedFromAKindIsRefused)
{
    Start(false);
    class PrivateGraph final : public Orvane::Models::GraphicEphemeridesStudy
    {
    public:
        using GraphicEphemeridesStudy::GraphicEphemeridesStudy;
    };
    auto study = std::make_shared<PrivateGraph>(
        QStringLiteral("Graph"), nullptr, Qv::SwissEphemeris::ZodiacSystem::Tropical,
        Qv::SwissEphemeris::CoordinateOrigin::Geocentric,
        Qv::SwissEphemeris::ReferencePlane::Ecliptic, Qv::Platform::DateTime(2024, 1, 1),
        Qv::Platform::DateTime(2024, 2, 1));
    try {
        Orvane::ViewModels::StudyViewModelFactory::Create(
            study, Qv::Controls::SwissEph::ViewModels::ViewModelServices::Resolve());
        FAIL() << "a derived study type was accepted";
    } catch (const Qv::Platform::NotSupportedError &error) {
        EXPECT_EQ(Qv::Platform::MessageOf(error),
                  QStringLiteral("No view model factory is registered for study type "
                                 "'PrivateGraph'. Add a StudyTypeCatalog entry for it."));
    }
}

TEST_F(WorkspaceFile, ACopiedGraphicStudyStaysGraphic)
{
    Start(false);
    StudyViewModel *graph = NewStudy(StudyTypeCatalog::GraphicEphemerides());
    graph->SetName(QStringLiteral("Sun graph"));
    Qv::TestSupport::RunUntilDone(Workspace().CopyStudyCmd()->ExecuteAsync());

    ASSERT_EQ(Workspace().StudyViewModels().Count(), 2)
        << Dialogs->Texts().join('\n').toStdString();
    StudyViewModel *copy = Workspace().StudyViewModels().At(1);
    EXPECT_TRUE(typeid(*copy) == typeid(Orvane::ViewModels::GraphicEphemeridesStudyViewModel));
    EXPECT_NE(copy->Study()->Id(), graph->Study()->Id());
}

TEST_F(WorkspaceFile, OpeningOverShownStudyViewsLetsGoOfThemFirst)
{
    Start();
    NewStudy(StudyTypeCatalog::Ephemerides());
    NewStudy(StudyTypeCatalog::GraphicEphemerides());
    const QString path = PathOf(QStringLiteral("Shown.orvane"));
    Qv::TestSupport::RunUntilDone(Files()->SaveWorkspaceAs(path, Workspace()));
    Workspace().ResetIsDirty();
    auto *host = Application->Window()->findChild<Qv::Controls::Core::StudyViewHost *>(
        QStringLiteral("StudyContentControl"));
    // Both views are built: the table's, then the graph's shown.
    Workspace().SetSelectedStudyViewModel(Workspace().StudyViewModels().At(0));
    Workspace().SetSelectedStudyViewModel(Workspace().StudyViewModels().At(1));
    ASSERT_EQ(host->ViewCount(), 2);

    QPointer<Orvane::ViewModels::WorkspaceViewModel> old = &Workspace();
    int viewsWhenReplaced = -1;
    QObject::connect(&ViewModel(), &Orvane::ViewModels::MainViewModel::WorkspaceViewModelReplacing,
                     host, [&] { viewsWhenReplaced = host->ViewCount(); });
    Qv::TestSupport::RunUntilDone(ViewModel().OpenWorkspaceFileAsync(path));
    Qv::TestSupport::ProcessPendingEvents();

    EXPECT_EQ(Dialogs->Texts(), QStringList());
    // The window had let go of both views when the old workspace was about to be disposed.
    EXPECT_EQ(viewsWhenReplaced, 0);
    EXPECT_NE(&Workspace(), old.data());
    ASSERT_EQ(Workspace().StudyViewModels().Count(), 2);
    // The opened workspace shows its first study, then builds the graph's view when asked.
    EXPECT_EQ(host->SelectedItem(), Workspace().StudyViewModels().At(0));
    EXPECT_EQ(host->ViewCount(), 1);
    Workspace().SetSelectedStudyViewModel(Workspace().StudyViewModels().At(1));
    EXPECT_EQ(host->ViewCount(), 2);
}

TEST_F(WorkspaceFile, SwitchingOrReplacingWhileAStudysScreenIsHalfBuiltShowsTheLastChoiceWhole)
{
    Start();
    NewStudy(StudyTypeCatalog::Ephemerides());
    NewStudy(StudyTypeCatalog::AspectEphemerides());
    NewStudy(StudyTypeCatalog::GraphicEphemerides());
    const QString path = PathOf(QStringLiteral("Parts.orvane"));
    Qv::TestSupport::RunUntilDone(Files()->SaveWorkspaceAs(path, Workspace()));
    Workspace().ResetIsDirty();
    auto *host = Application->Window()->findChild<Qv::Controls::Core::StudyViewHost *>(
        QStringLiteral("StudyContentControl"));
    const auto oneTurn = [] {
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
    };
    const auto select = [this](int index) {
        Workspace().SetSelectedStudyViewModel(Workspace().StudyViewModels().At(index));
    };
    // Until the selected study's screen is shown, whole and bound to it.
    const auto settle = [&] {
        QDeadlineTimer deadline(5000);
        const auto shown = [&] {
            QWidget *view = host->ShownView();
            return view && view == host->ViewOf(host->SelectedItem());
        };
        while (!shown() && !deadline.hasExpired())
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 10);
        Qv::TestSupport::ProcessPendingEvents();
        QWidget *view = host->ShownView();
        ASSERT_TRUE(shown());
        EXPECT_FALSE(dynamic_cast<Qv::Controls::Core::IPartBuiltView &>(*view).HasPartsLeft());
        EXPECT_EQ(Qv::Platform::Widgets::DataContext::Of(view), host->SelectedItem());
        EXPECT_EQ(host->SelectedItem(), Workspace().SelectedStudyViewModel());
    };

    // A new study's screen is built in parts behind the one shown; the user moves on meanwhile.
    settle();
    select(0);
    oneTurn();
    select(1);
    oneTurn();
    select(0);
    select(2);
    settle();
    EXPECT_EQ(host->ShownView(), host->ViewOf(Workspace().StudyViewModels().At(2)));

    // The workspace is replaced while a screen is half built.
    select(1);
    oneTurn();
    Qv::TestSupport::RunUntilDone(ViewModel().OpenWorkspaceFileAsync(path));
    EXPECT_EQ(Dialogs->Texts(), QStringList());
    settle();
    EXPECT_EQ(host->SelectedItem(), Workspace().StudyViewModels().At(0));

    // The window closes with a screen half built.
    select(2);
    oneTurn();
}

TEST_F(WorkspaceFile, OpeningOverShownStudiesWithRecordsFreesTheirRecords)
{
    using Qv::RecordGenerators::Records::Record;
    Start();
    const StudyViewModel *studies[] = {NewStudy(StudyTypeCatalog::Ephemerides()),
                                       NewStudy(StudyTypeCatalog::GraphicEphemerides())};
    for (const StudyViewModel *study : studies)
        ASSERT_TRUE(GiveRecords(*study, 200));
    const QString path = PathOf(QStringLiteral("Records.orvane"));
    Qv::TestSupport::RunUntilDone(Files()->SaveWorkspaceAs(path, Workspace()));
    Workspace().ResetIsDirty();
    // Opened, its studies hold their records in their lists; both views are built and shown.
    Qv::TestSupport::RunUntilDone(ViewModel().OpenWorkspaceFileAsync(path));
    auto *host = Application->Window()->findChild<Qv::Controls::Core::StudyViewHost *>(
        QStringLiteral("StudyContentControl"));
    std::vector<std::weak_ptr<const Record>> shown;
    for (int i : {0, 1}) {
        Workspace().SetSelectedStudyViewModel(Workspace().StudyViewModels().At(i));
        Qv::TestSupport::ProcessPendingEvents();
        const auto *table
            = qobject_cast<Qv::Controls::SwissEph::ViewModels::GeneratorStudyViewModel *>(
                Workspace().StudyViewModels().At(i));
        ASSERT_NE(table, nullptr);
        ASSERT_EQ(table->Records()->Count(), 200);
        shown.emplace_back(table->Records()->At(199));
    }
    ASSERT_EQ(host->ViewCount(), 2);

    Qv::TestSupport::RunUntilDone(ViewModel().OpenWorkspaceFileAsync(path));
    Qv::TestSupport::ProcessPendingEvents();
    EXPECT_EQ(Dialogs->Texts(), QStringList());
    EXPECT_EQ(host->ViewCount(), 1);
    // The old records are freed in the background; none is left behind.
    QDeadlineTimer deadline(10000);
    const auto freed = [&] {
        return std::all_of(shown.begin(), shown.end(), [](const auto &r) { return r.expired(); });
    };
    while (!freed() && !deadline.hasExpired()) {
        Qv::TestSupport::ProcessPendingEvents();
        QThread::msleep(5);
    }
    EXPECT_TRUE(freed());
}

// The program sets the allocator up to give back what its workers let go of: a run's buffers,
// freed into the workers' arenas, leave the resident set.
TEST_F(WorkspaceFile, WhatTheWorkersLetGoOfGoesBackToTheSystem)
{
    Start(false);
    const auto run = Qv::TestSupport::WorkerArenaRun::BuildAndFree(4, std::int64_t(24) << 20);
    Qv::Platform::ReturnFreedMemory();
    EXPECT_TRUE(QTest::qWaitFor(
        [&] { return Qv::Platform::ResidentBytes() < run.PeakResidentBytes - run.BufferBytes / 2; },
        10000))
        << "resident " << Qv::Platform::ResidentBytes() / 1048576 << " MB after "
        << run.PeakResidentBytes / 1048576 << " MB with the buffers";
}

// A graphic study's run is large: its buffers, built on the ephemeris workers, its series and the
// graph's caches over them. Deleting the study or replacing the workspace gives it all back to the
// system, as a table study gives back its records.
TEST_F(WorkspaceFile, ADeletedOrReplacedGraphicStudyGivesItsRunsMemoryBack)
{
    using Qv::Platform::ResidentBytes;
    Start();
    auto *host = Application->Window()->findChild<Qv::Controls::Core::StudyViewHost *>(
        QStringLiteral("StudyContentControl"));
    for (const bool replaced : {false, true}) {
        SCOPED_TRACE(replaced ? "workspace replaced" : "study deleted");
        const std::int64_t before = ResidentBytes();
        auto *study = qobject_cast<Orvane::ViewModels::GraphicEphemeridesStudyViewModel *>(
            NewStudy(StudyTypeCatalog::GraphicEphemerides()));
        ASSERT_NE(study, nullptr);
        // The Sun and the Moon a minute apart for two years: a million steps.
        for (const auto &item : *study->Bodies()->Items())
            item->SetIsSelected(item->Body().Nbr() <= 1);
        study->SetStartDateTime(Qv::Platform::DateTime(2000, 1, 1));
        study->SetEndDateTime(Qv::Platform::DateTime(2002, 1, 1));
        study->SetTimeUnit(Qv::SwissEphemeris::TimeUnit::Minutes);
        study->SetInterval(1);
        Qv::TestSupport::RunUntilDone(study->GenerateCmd()->ExecuteAsync(), nullptr,
                                      std::chrono::seconds(300));
        ASSERT_TRUE(study->IsRunComplete());
        // Shown and drawn: the graph builds its caches over the samples.
        ASSERT_TRUE(
            QTest::qWaitFor([&] { return host->ShownView() == host->ViewOf(study); }, 5000));
        host->ShownView()->repaint();
        Qv::TestSupport::ProcessPendingEvents();
        const std::int64_t peak = ResidentBytes();
        const std::int64_t grown = peak - before;

        if (replaced) {
            Dialogs->Answers.push_back(Qv::DialogServices::MessageDialogResponse::No);
            Qv::TestSupport::RunUntilDone(ViewModel().NewWorkspaceCmd()->ExecuteAsync(QVariant()));
        } else {
            Dialogs->Answers.push_back(Qv::DialogServices::MessageDialogResponse::Yes);
            Qv::TestSupport::RunUntilDone(Workspace().DeleteStudyCmd()->ExecuteAsync(QVariant()));
        }
        // Most of what the run took leaves the resident set.
        EXPECT_TRUE(QTest::qWaitFor([&] { return ResidentBytes() < peak - grown / 2; }, 10000))
            << "resident " << ResidentBytes() / 1048576 << " MB after " << peak / 1048576
            << " MB with the run and " << before / 1048576 << " MB before it";
        Dialogs->Answers.clear();
    }
}

TEST_F(WorkspaceFile, TheSavedLampFollowsUnsavedChanges)
{
    Start();
    auto *saved = Application->Window()->findChild<Qv::Controls::Core::StatusIndicator *>(
        QStringLiteral("ChangesAreSavedIndicator"));
    auto *running = Application->Window()->findChild<Qv::Controls::Core::StatusIndicator *>(
        QStringLiteral("GeneratorIsRunningIndicator"));
    ASSERT_NE(saved, nullptr);
    ASSERT_NE(running, nullptr);
    EXPECT_EQ(saved->Status(), std::optional<bool>(true));
    EXPECT_EQ(running->Status(), std::optional<bool>(false));
    NewStudy(StudyTypeCatalog::Ephemerides());
    EXPECT_EQ(saved->Status(), std::optional<bool>(false));
    Workspace().ResetIsDirty();
    EXPECT_EQ(saved->Status(), std::optional<bool>(true));
}

// The program's save writes on a worker, streamed; a disk that runs out of room is reported as
// the system tells it, naming the file, and the file keeps what it held.
TEST_F(WorkspaceFile, ASaveThatRunsOutOfRoomSaysWhereAndWhyAndKeepsTheOldFile)
{
    Start(false);
    ASSERT_TRUE(GiveRecords(*NewStudy(StudyTypeCatalog::Ephemerides()), 20000));
    const QString path = PathOf(QStringLiteral("Full.orvane"));
    {
        QFile old(path);
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        old.write("old");
    }
    QString message;
    {
        Qv::TestSupport::FileSizeLimit fullDisk(100000);
        try {
            Qv::TestSupport::RunUntilDone(Files()->SaveWorkspaceAs(path, Workspace()));
        } catch (const Qv::Platform::IOError &error) {
            message = error.Message();
        }
    }
    EXPECT_EQ(message, QStringLiteral("Could not write '%1': File too large.").arg(path));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), QByteArray("old"));
}

// Names read from a file can be of any length: what the window shows of them is cut short, what
// the workspace keeps and saves stays whole.
TEST_F(WorkspaceFile, LongNamesAreShownCutAndKeptWhole)
{
    Start();
    const QString longName = QString(100000, QLatin1Char('n'));
    const QByteArray name = longName.toUtf8();
    const QString path = PathOf(QStringLiteral("Long.orvane"));
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("{\"SchemaVersion\": 2, \"Workspace\": {\"Name\": \"" + name
                   + "\"}, \"Studies\": [{\"$type\": \"EphemeridesStudy\", \"Name\": \"" + name
                   + "\"}], \"StudyLayouts\": {}}");
    }
    Qv::TestSupport::RunUntilDone(ViewModel().OpenWorkspaceFileAsync(path));
    ASSERT_EQ(Workspace().StudyViewModels().Count(), 1);
    EXPECT_EQ(Workspace().Name().size(), longName.size());
    EXPECT_EQ(Workspace().StudyViewModels().At(0)->Name(), longName);

    Orvane::App::MainWindow *window = Application->Window();
    EXPECT_LT(window->windowTitle().size(), 300);
    EXPECT_TRUE(window->windowTitle().startsWith(QStringLiteral("Orvane - nnn")));
    EXPECT_TRUE(window->windowTitle().endsWith(QStringLiteral("...")));
    auto *list = window->findChild<QListView *>(QStringLiteral("StudiesListBox"));
    const QString row = list->model()->index(0, 0).data(Qt::DisplayRole).toString();
    EXPECT_LT(row.size(), 300);
    EXPECT_TRUE(row.endsWith(QStringLiteral("...")));
}

#if defined(Q_OS_UNIX)
// A named pipe, or a link to a device, named for opening gives one error that names it; the
// workspace open before stays, unlocked.
TEST_F(WorkspaceFile, WhatIsNoFileIsRefusedByNameAndTheProgramStaysUsable)
{
    Start(false);
    const QString pipe = PathOf(QStringLiteral("pipe.orvane"));
    ASSERT_EQ(::mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
    const QString zero = PathOf(QStringLiteral("zero.orvane"));
    ASSERT_TRUE(QFile::link(QStringLiteral("/dev/zero"), zero));
    const struct
    {
        QString Path;
        const char *Kind;
    } cases[] = {{pipe, "a named pipe"}, {zero, "a device"}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.Kind);
        Dialogs->Shown.clear();
        Orvane::ViewModels::WorkspaceViewModel *before = &Workspace();
        Qv::TestSupport::RunUntilDone(ViewModel().OpenWorkspaceFileAsync(c.Path));
        EXPECT_EQ(Dialogs->Texts(),
                  QStringList{QStringLiteral("Error: The following error occurred while opening "
                                             "the workspace:\r\nCould not read '%1': it is %2, "
                                             "not a file.")
                                  .arg(c.Path, QLatin1String(c.Kind))});
        EXPECT_EQ(&Workspace(), before);
        EXPECT_FALSE(Workspace().IsLocked());
        EXPECT_TRUE(ViewModel().NewWorkspaceCmd()->CanExecute());
    }
}
#endif

} // namespace
} // namespace AppTests

namespace AppTests {
namespace {

// A study of each kind, each with records, in the open workspace, saved.
class StudyScreenFixture : public WorkspaceFixture
{
protected:
    // Starts the program in the theme and saves a workspace of a study of each kind.
    void StartWithEveryKind(const QString &theme)
    {
        Themes->Stored = theme;
        Start();
        for (const StudyTypeDescriptor *kind : StudyTypeCatalog::All())
            ASSERT_TRUE(GiveRecords(*NewStudy(*kind), 200));
        Qv::TestSupport::RunUntilDone(Files()->SaveWorkspaceAs(WorkspacePath(), Workspace()));
        Workspace().ResetIsDirty();
    }
    QString WorkspacePath() const { return PathOf(QStringLiteral("Records.orvane")); }
    Qv::Controls::Core::StudyViewHost *Host()
    {
        return Application->Window()->findChild<Qv::Controls::Core::StudyViewHost *>(
            QStringLiteral("StudyContentControl"));
    }
    // The study area in the window.
    QRect Screen() { return {Host()->mapTo(Application->Window(), QPoint()), Host()->size()}; }

    // The window with each study's screen in turn, as shown once every fade has ended (its
    // count's and, on the first opening, the window's entrance); each also as painted afresh.
    QList<QImage> ShowEachScreen()
    {
        Orvane::App::MainWindow *window = Application->Window();
        Qv::Controls::Core::StudyViewHost *host = Host();
        // An opening's "Load Complete" turns back to "Ready" after a pause that a loaded machine
        // can outlast or not: the status strip is put at rest so that windows compare alike.
        Application->Services()
            .GetRequiredService<Qv::AppServices::Core::IActivityReportingService>()
            ->SetActivityText(QStringLiteral("Ready"));
        QList<QImage> shown;
        for (int i = 0; i < Workspace().StudyViewModels().Count(); ++i) {
            StudyViewModel *study = Workspace().StudyViewModels().At(i);
            SCOPED_TRACE(study->metaObject()->className());
            Workspace().SetSelectedStudyViewModel(study);
            QDeadlineTimer deadline(5000);
            while (!(host->ShownView() && host->ShownView() == host->ViewOf(study))
                   && !deadline.hasExpired())
                QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 10);
            QWidget *view = host->ShownView();
            const auto *stats
                = view ? view->findChild<Qv::Controls::SwissEph::Views::RecordStatsView *>()
                       : nullptr;
            EXPECT_NE(stats, nullptr);
            while (stats
                   && (stats->CountOpacity() < 1.0
                       || Qv::Platform::Widgets::Entrance::Running(window->centralWidget()))
                   && !deadline.hasExpired())
                QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 10);
            EXPECT_TRUE(Qv::TestSupport::WaitForAnimationsToRest(window));
            Qv::TestSupport::ProcessPendingEvents();
            EXPECT_TRUE(stats && stats->IsRunComplete()) << "the count is shown";
            shown << Qv::TestSupport::ShownPixels(window);
            EXPECT_TRUE(Qv::TestSupport::SamePixels(
                shown.last(), Qv::TestSupport::FreshPixels(window), Screen()));
        }
        return shown;
    }
};

// The stored theme the program starts in.
class StudyScreen : public StudyScreenFixture, public ::testing::WithParamInterface<const char *>
{ };

TEST_P(StudyScreen, ScreensBuiltAPartPerTurnAreWhollyPaintedAndLookAsIfBuiltWhole)
{
    StartWithEveryKind(QString::fromLatin1(GetParam()));
    const QString path = WorkspacePath();
    Orvane::App::MainWindow *window = Application->Window();
    const QRect screen = Screen();
    const auto shownScreens = [&] {
        return ShowEachScreen();
    };

    // Opened while the window's content still fades in: the first screen is built a part per
    // turn and its record count fades in with it.
    Qv::TestSupport::RunUntilDone(ViewModel().OpenWorkspaceFileAsync(path));
    const QList<QImage> inParts = shownScreens();

    // Opened again with screens built whole, each looks the same.
    const auto whole = Orvane::Views::StudyViewTemplates(Qv::Controls::Core::ViewBuild::Whole);
    for (auto factory = whole.cbegin(); factory != whole.cend(); ++factory)
        window->SetStudyView(factory.key(), factory.value());
    Qv::TestSupport::RunUntilDone(ViewModel().OpenWorkspaceFileAsync(path));
    const QList<QImage> built = shownScreens();
    ASSERT_EQ(built.size(), inParts.size());
    for (int i = 0; i < built.size(); ++i)
        EXPECT_TRUE(Qv::TestSupport::SamePixels(built[i], inParts[i], screen)) << "study " << i;
    EXPECT_EQ(Dialogs->Texts(), QStringList());
}

INSTANTIATE_TEST_SUITE_P(BothThemes, StudyScreen, ::testing::Values("Light", "Dark"));

// The theme the program starts in, before the switch to the other.
class ThemeSwitchFixture :
    public StudyScreenFixture,
    public ::testing::WithParamInterface<const char *>
{ };

// A switch repolishes the widgets in place: every study screen, the one shown and those built
// before and hidden, and the window around them must then look as after a start in the theme.
TEST_P(ThemeSwitchFixture, EveryStudyScreenLooksAsAfterAStartInTheNewTheme)
{
    const QString from = QString::fromLatin1(GetParam());
    const bool toDark = from != Orvane::ViewModels::MainViewModel::DarkTheme();
    // Transitions (the toggle's, a list row's) end at once, so both windows are caught at rest.
    struct InstantAnimations
    {
        InstantAnimations() { Qv::Platform::Widgets::Animations::SetInstant(true); }
        ~InstantAnimations() { Qv::Platform::Widgets::Animations::SetInstant(false); }
    } instant;
    StartWithEveryKind(from);
    Qv::TestSupport::RunUntilDone(ViewModel().OpenWorkspaceFileAsync(WorkspacePath()));
    ShowEachScreen();

    ViewModel().SetIsDarkTheme(toDark);
    ASSERT_EQ(ViewModel().IsDarkTheme(), toDark);
    const QList<QImage> switched = ShowEachScreen();

    Application.reset();
    Qv::TestSupport::ProcessPendingEvents();
    Themes->Stored = toDark ? Orvane::ViewModels::MainViewModel::DarkTheme()
                            : Orvane::ViewModels::MainViewModel::LightTheme();
    Start();
    Qv::TestSupport::RunUntilDone(ViewModel().OpenWorkspaceFileAsync(WorkspacePath()));
    const QList<QImage> started = ShowEachScreen();
    ASSERT_EQ(switched.size(), started.size());
    for (int i = 0; i < switched.size(); ++i)
        EXPECT_TRUE(Qv::TestSupport::SamePixels(switched[i], started[i])) << "study " << i;
    EXPECT_EQ(Dialogs->Texts(), QStringList());
}

INSTANTIATE_TEST_SUITE_P(BothWays, ThemeSwitchFixture, ::testing::Values("Light", "Dark"));

} // namespace
} // namespace AppTests
