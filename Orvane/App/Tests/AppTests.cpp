#include "AppTestFixture.h"

#include <Orvane/Services/Interfaces/IShowWindowService.h>
#include <Orvane/ViewModels/StudyTypeCatalog.h>
#include <Qv.AppServices.Core/ClipboardService.h>
#include <Qv.AppServices.Core/ShowWindowServiceBase.h>
#include <Qv.AppServices.SwissEph/ReferenceData/Interfaces/ILocationsDataService.h>
#include <Qv.Controls.Core/StudyViewHost.h>
#include <Qv.Controls.SwissEph/ViewModels/ViewModelServices.h>
#include <Qv.Infrastructure/StartupDataGate.h>
#include <Qv.Platform/TimeZones/DefaultTimeZoneLookup.h>
#include <Qv.Platform/TimeZones/TimeZoneLookup.h>
#include <Qv.TestSupport/AsyncTest.h>
#include <Qv.TestSupport/CapturingLogSink.h>
#include <Qv.TestSupport/TestFolder.h>

#include <QAbstractEventDispatcher>
#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLineEdit>
#include <QListView>
#include <QMenu>
#include <QMenuBar>
#include <QTabBar>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include <array>
#include <cstdint>
#include <cstring>

namespace AppTests {
namespace {

using Orvane::App::App;
using Orvane::App::MainWindow;
using Qv::DialogServices::MessageDialogType;

TEST(StartupTheme, OnlyTheExactStoredNameLightStartsLight)
{
    struct Case
    {
        QString Stored;
        bool Fail;
        Orvane::App::StartupTheme Expected;
    };
    const Case cases[] = {
        {QStringLiteral("Light"), false, {QStringLiteral("Light"), false}},
        {QStringLiteral("Dark"), false, {QStringLiteral("Dark"), true}},
        // The store hands anything it does not know on as it is; only "Light" is light.
        {QStringLiteral("light"), false, {QStringLiteral("light"), false}},
        {QString(), true, {QStringLiteral("Dark"), true}},
    };
    for (const Case &c : cases) {
        FakeThemeSettings themes;
        themes.Stored = c.Stored;
        themes.Fail = c.Fail;
        Qv::TestSupport::CapturingLogger log;
        EXPECT_EQ(App::ResolveStartupTheme(themes, log.Logger), c.Expected)
            << c.Stored.toStdString();
        EXPECT_EQ(log.Sink->Messages().contains(QStringLiteral(
                      "Theme preference could not be applied; falling back to Dark")),
                  c.Fail);
    }
}

using RegistrationFixture = AppFixture;

TEST_F(RegistrationFixture, SingleInstancesAndAliasesGiveOneObject)
{
    Start(false);
    auto &s = Application->Services();
    EXPECT_EQ(s.GetRequiredService<Orvane::ViewModels::MainViewModel>(),
              s.GetRequiredService<Orvane::ViewModels::MainViewModel>());
    EXPECT_EQ(static_cast<Qv::AppServices::Core::IStudyDialogService *>(
                  s.GetRequiredService<Orvane::Services::Interfaces::IShowWindowService>().get()),
              s.GetRequiredService<Qv::AppServices::Core::IStudyDialogService>().get());
    EXPECT_EQ(static_cast<Qv::Infrastructure::IStartupDataGate *>(
                  s.GetRequiredService<Qv::Infrastructure::StartupDataGate>().get()),
              s.GetRequiredService<Qv::Infrastructure::IStartupDataGate>().get());
    EXPECT_EQ(Qv::Controls::SwissEph::ViewModels::ViewModelServices::Resolve(),
              s.GetRequiredService<Qv::Controls::SwissEph::ViewModels::ViewModelServices>());
}

TEST_F(RegistrationFixture, WindowAccessorsGiveNothingBeforeTheMainWindowExists)
{
    Start(false);
    auto &s = Application->Services();
    auto storage = s.GetRequiredService<
        Qv::AppServices::Core::ShowWindowServiceBase::StorageProviderFactory>();
    auto clipboard
        = s.GetRequiredService<Qv::AppServices::Core::ClipboardService::ClipboardAccessor>();
    EXPECT_EQ((*storage)(), nullptr);
    EXPECT_EQ((*clipboard)(), nullptr);
}

class FailingLocations final :
    public Qv::AppServices::SwissEph::ReferenceData::Interfaces::ILocationsDataService
{
public:
    Qv::Platform::ObservableList<ItemPtr> &Items() override { return m_Items; }
    QCoro::Task<void> LoadAsync() override
    {
        throw Qv::Platform::IOError(QStringLiteral("Locations.json could not be read."));
        co_return;
    }
    QCoro::Task<std::vector<ItemPtr>> SaveAsync(std::vector<ItemPtr> items) override
    {
        co_return items;
    }

private:
    Qv::Platform::ObservableList<ItemPtr> m_Items;
};

using StartupFixture = AppFixture;

TEST_F(StartupFixture, AFailedLoadIsReportedOnceAndTheGateStillOpens)
{
    auto services = App::BuildServices({Folder.path()});
    services->AddInstance<Qv::DialogServices::IShowMessageDialogService>(Dialogs);
    services->AddInstance<Qv::Infrastructure::IThemeSettingsService>(Themes);
    services
        ->AddInstance<Qv::AppServices::SwissEph::ReferenceData::Interfaces::ILocationsDataService>(
            std::make_shared<FailingLocations>());
    Application = std::make_unique<App>(std::move(services));
    Application->Start({}, false);

    EXPECT_FALSE(ViewModel().OpenLocationsEditorCmd()->CanExecute());
    EXPECT_TRUE(Qv::TestSupport::RunUntilDone(Application->InitializeApplicationAsync()));

    int startupErrors = 0;
    for (const auto &shown : Dialogs->Shown)
        if (shown.Title == QStringLiteral("Startup Error")) {
            ++startupErrors;
            EXPECT_EQ(shown.Message, App::StartupErrorMessage);
        }
    EXPECT_EQ(startupErrors, 1);
    EXPECT_TRUE(Application->Services()
                    .GetRequiredService<Qv::Infrastructure::StartupDataGate>()
                    ->IsOpen());
    EXPECT_TRUE(ViewModel().OpenLocationsEditorCmd()->CanExecute());
    EXPECT_TRUE(ViewModel().OpenGraphSettingsEditorCmd()->CanExecute());
}

// The window shows before the time-zone boundaries are read (seconds on a busy machine); the
// start-up data load reads them on a worker, and the built-in location then has its zone.
TEST_F(StartupFixture, TheWindowPaintsBeforeTheZoneBoundariesAreRead)
{
    const auto previous = Qv::Platform::DefaultTimeZoneLookup();
    auto boundaries = std::make_shared<Qv::Platform::TimeZoneLookup>();
    Qv::Platform::SetDefaultTimeZoneLookup(boundaries);
    Start();
    std::optional<bool> readAtFirstPaint;
    QObject::connect(Application->Window(), &MainWindow::FirstPainted, Application->Window(),
                     [&] { readAtFirstPaint = boundaries->IsLoaded(); });
    EXPECT_TRUE(QTest::qWaitFor([&] { return readAtFirstPaint.has_value(); }, 20000));
    EXPECT_EQ(readAtFirstPaint, std::optional<bool>(false));

    // The step of the start-up data load that reads them (the whole load would also start the
    // ephemeris workers, which would outlive the test).
    Qv::TestSupport::RunUntilDone(Application->LoadTimeZoneBoundariesAsync());
    EXPECT_TRUE(boundaries->IsLoaded());
    EXPECT_EQ(Workspace().DefaultSettingsModel()->Location()->TimeZoneId(),
              QStringLiteral("America/New_York"));
    Application.reset();
    Qv::Platform::SetDefaultTimeZoneLookup(previous);
}

using MainWindowFixture = AppFixture;

TEST_F(MainWindowFixture, MenuEntriesCarryTheirHeadersAndShowNoGestures)
{
    Start();
    MainWindow *window = Application->Window();
    struct Entry
    {
        const char *Name;
        const char *Header;
    };
    const Entry entries[] = {
        {"NewWorkspaceMenuItem", "&New"},
        {"OpenWorkspaceMenuItem", "&Open"},
        {"SaveWorkspaceMenuItem", "&Save"},
        {"SaveAsMenuItem", "S&ave As"},
        {"ExitMenuItem", "E&xit"},
        {"NewEphemerisMenuItem", "&Ephemeris"},
        {"NewAspectEphemerisMenuItem", "&Aspect Ephemeris"},
        {"NewGraphicEphemerisMenuItem", "&Graphic Ephemeris"},
        {"NewGraphicAspectEphemerisMenuItem", "Graphic Aspe&ct Ephemeris"},
        {"CopyStudyMenuItem", "&Copy Study"},
        {"DeleteStudyMenuItem", "&Delete Study"},
        {"LocationsMenuItem", "&Locations"},
        {"DefaultSettingsMenuItem", "D&efault Settings"},
        {"GraphSettingsMenuItem", "&Graph Settings"},
        {"ToggleThemeMenuItem", "&Toggle Theme"},
        {"GraphDevHarnessMenuItem", "&Graph Dev Harness"},
        {"AboutDialogMenuItem", "&About Dialog"},
        {"DocumentationMenuItem", "&Documentation"},
    };
    for (const Entry &entry : entries) {
        auto *action = window->findChild<QAction *>(QString::fromLatin1(entry.Name));
        ASSERT_NE(action, nullptr) << entry.Name;
        EXPECT_EQ(action->text(), QString::fromLatin1(entry.Header)) << entry.Name;
        EXPECT_TRUE(action->shortcut().isEmpty()) << entry.Name;
    }
    EXPECT_FALSE(
        window->findChild<QAction *>(QStringLiteral("GraphDevHarnessMenuItem"))->isVisible());
    EXPECT_FALSE(window->menuBar()->isNativeMenuBar());
    QStringList headers;
    for (QAction *top : window->menuBar()->actions())
        headers << top->text();
    EXPECT_EQ(headers, (QStringList{"&File", "&Ephemerides", "E&dit", "&View", "&Help"}));
}

TEST_F(MainWindowFixture, ReorderKeepsTheSelectionAndDirtiesTheWorkspace)
{
    Start();
    AddStudy(QStringLiteral("Sun"));
    PlainStudy *moon = AddStudy(QStringLiteral("Moon"));
    Workspace().SetSelectedStudyViewModel(moon);
    Workspace().ResetIsDirty();

    auto *list = Application->Window()->findChild<QListView *>(QStringLiteral("StudiesListBox"));
    list->setFocus();
    QTest::keyClick(list, Qt::Key_Up, Qt::AltModifier);

    EXPECT_EQ(Workspace().StudyViewModels().At(0), moon);
    EXPECT_EQ(Workspace().SelectedStudyViewModel(), moon);
    EXPECT_EQ(list->currentIndex().row(), 0);
    EXPECT_TRUE(Workspace().IsDirty());
    auto *host = Application->Window()->findChild<Qv::Controls::Core::StudyViewHost *>(
        QStringLiteral("StudyContentControl"));
    EXPECT_EQ(host->SelectedItem(), moon);
}

// Counts the events that tell the widgets inside one of a changed enabled state or look.
class StateChangeCounter final : public QObject
{
public:
    explicit StateChangeCounter(QWidget *within)
        : m_Within(within)
    {
        qApp->installEventFilter(this);
    }
    int Count = 0;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        const auto type = event->type();
        if ((type == QEvent::EnabledChange || type == QEvent::StyleChange || type == QEvent::Polish)
            && watched->isWidgetType() && m_Within->isAncestorOf(static_cast<QWidget *>(watched)))
            ++Count;
        return false;
    }

private:
    QWidget *m_Within;
};

// While the workspace is opened or saved, the study screens take no input; locking them neither
// disables (and so repolishes) every widget of every screen nor sends the focus away.
TEST_F(MainWindowFixture, TheLockHoldsInputFromTheStudyScreensWithoutDisablingThem)
{
    Start();
    MainWindow *window = Application->Window();
    Workspace().NewStudyCmd()->Execute(
        QVariant::fromValue(&Orvane::ViewModels::StudyTypeCatalog::AspectEphemerides()));
    auto *recent = window->findChild<QMenu *>(QStringLiteral("RecentFilesMenu"));
    auto *newButton = window->findChild<QToolButton *>(QStringLiteral("NewWorkspaceButton"));
    auto *host = window->findChild<Qv::Controls::Core::StudyViewHost *>(
        QStringLiteral("StudyContentControl"));
    auto *study = Workspace().StudyViewModels().At(0);
    ASSERT_TRUE(QTest::qWaitFor([&] { return host->ShownView() == host->ViewOf(study); }, 5000));
    QWidget *screen = host->ShownView();
    auto *name = screen->findChild<QLineEdit *>(QStringLiteral("StudyNameTextBox"));
    auto *tabs = screen->findChild<QTabBar *>();
    ASSERT_TRUE(name && tabs);
    ASSERT_GE(tabs->count(), 2);
    window->activateWindow();
    name->setFocus();
    ASSERT_TRUE(QTest::qWaitFor([name] { return name->hasFocus(); }, 2000));

    StateChangeCounter changes(host);
    for (const bool locked : {true, false}) {
        SCOPED_TRACE(locked ? "locked" : "unlocked");
        const int changesBefore = changes.Count;
        Workspace().SetIsLocked(locked);
        EXPECT_EQ(changes.Count, changesBefore);
        EXPECT_EQ(recent->menuAction()->isEnabled(), !locked);
        EXPECT_EQ(newButton->isEnabled(), !locked);
        EXPECT_TRUE(name->hasFocus());
        const QString before = name->text();
        QTest::keyClicks(name, QStringLiteral("X"));
        EXPECT_EQ(name->text(), locked ? before : before + QStringLiteral("X"));
        const int otherTab = 1 - tabs->currentIndex();
        // Through the window, as the window system delivers a click.
        QTest::mouseClick(window->windowHandle(), Qt::LeftButton, {},
                          tabs->mapTo(window, tabs->tabRect(otherTab).center()));
        EXPECT_EQ(tabs->currentIndex() == otherTab, !locked);
    }
}

TEST_F(MainWindowFixture, RecentFilesListsTheFilesOrSaysThereAreNone)
{
    Start();
    auto *recent = Application->Window()->findChild<QMenu *>(QStringLiteral("RecentFilesMenu"));
    const auto shown = [recent] {
        emit recent->aboutToShow();
        QStringList entries;
        for (QAction *action : recent->actions())
            entries << action->text()
                           + (action->isEnabled() ? QString() : QStringLiteral(" (off)"));
        return entries;
    };
    EXPECT_EQ(shown(), QStringList{QStringLiteral("(none) (off)")});

    const QString path = Folder.filePath(QStringLiteral("R&D.orvane"));
    Qv::TestSupport::RunUntilDone(ViewModel().RecentFilesManager()->AddOrUpdateAsync(path));
    EXPECT_EQ(shown(), QStringList{QString(path).replace('&', QStringLiteral("&&"))});
}

// A hand-edited list loads whole, however long; the menu shows the newest entries the list
// keeps after an addition, so that a list of a million entries cannot freeze the window.
TEST_F(MainWindowFixture, RecentFilesShowsTheNewestEntriesTheListKeeps)
{
    QJsonArray entries;
    for (int i = 0; i < 1000; ++i)
        entries.append(QJsonObject{{"FilePath", QStringLiteral("/w/%1.orvane").arg(i)}});
    QDir(Folder.path()).mkpath(QStringLiteral("Orvane"));
    ASSERT_TRUE(
        Qv::TestSupport::WriteFileBytes(Folder.filePath(QStringLiteral("Orvane/RecentFiles.json")),
                                        QJsonDocument(entries).toJson()));
    Start();
    auto *manager = ViewModel().RecentFilesManager();
    Qv::TestSupport::RunUntilDone(manager->LoadAsync());
    ASSERT_EQ(manager->RecentFilePaths().Count(), 1000);

    // Opened as a person opens it: Alt+F, then R.
    MainWindow *window = Application->Window();
    QApplication::setActiveWindow(window);
    ASSERT_TRUE(QTest::qWaitForWindowActive(window));
    QTest::keyClick(window, Qt::Key_F, Qt::AltModifier);
    ASSERT_TRUE(QTest::qWaitFor([] { return QApplication::activePopupWidget() != nullptr; }, 5000));
    QTest::keyClick(QApplication::activePopupWidget(), Qt::Key_R);
    auto *recent = window->findChild<QMenu *>(QStringLiteral("RecentFilesMenu"));
    ASSERT_TRUE(QTest::qWaitFor([recent] { return recent->isVisible(); }, 5000));
    QStringList shown;
    for (QAction *action : recent->actions())
        shown << action->text();
    QStringList newest;
    for (int i = 0; i < Qv::AppServices::Core::IRecentFilesManager::MaximumEntries; ++i)
        newest << QStringLiteral("/w/%1.orvane").arg(i);
    ASSERT_EQ(shown.size(), newest.size());
    EXPECT_EQ(shown, newest);
    while (QWidget *popup = QApplication::activePopupWidget())
        popup->close();
}

TEST_F(MainWindowFixture, DeleteKeyAsksBeforeDeletingTheSelectedStudy)
{
    Start();
    PlainStudy *sun = AddStudy(QStringLiteral("Sun"));
    Workspace().SetSelectedStudyViewModel(sun);
    Dialogs->Answers.push_back(Qv::DialogServices::MessageDialogResponse::Yes);
    auto *list = Application->Window()->findChild<QListView *>(QStringLiteral("StudiesListBox"));
    QTest::keyClick(list, Qt::Key_A);
    EXPECT_TRUE(Dialogs->Shown.empty());
    QTest::keyClick(list, Qt::Key_Delete);
    Qv::TestSupport::ProcessPendingEvents();
    ASSERT_EQ(Dialogs->Shown.size(), 1u);
    EXPECT_EQ(Workspace().StudyViewModels().Count(), 0);
}

TEST_F(MainWindowFixture, ClosingFollowsTheWorkspaceState)
{
    Start();
    MainWindow *window = Application->Window();

    // Locked (opening or saving): nothing happens and nothing is asked.
    Workspace().SetIsLocked(true);
    window->close();
    Qv::TestSupport::ProcessPendingEvents();
    EXPECT_TRUE(window->isVisible());
    for (const auto &shown : Dialogs->Shown)
        EXPECT_NE(shown.Type, MessageDialogType::YesNoCancel);

    // Free, and a new workspace never asks: the window closes.
    Workspace().SetIsLocked(false);
    window->close();
    for (int i = 0; i < 20 && window->isVisible(); ++i)
        Qv::TestSupport::ProcessPendingEvents();
    EXPECT_FALSE(window->isVisible());
}

// An X11 event as the window system hands it to the program: a type and, for a DestroyNotify,
// the window destroyed.
std::array<std::uint8_t, 32> X11Event(std::uint8_t type, std::uint32_t window)
{
    std::array<std::uint8_t, 32> event{};
    event[0] = type;
    std::memcpy(event.data() + 8, &window, sizeof window);
    return event;
}

// Another program destroys the main window's native window (as "xdotool windowclose" does): the
// program ends with a line in its log instead of running on unseen with the work out of reach.
TEST_F(MainWindowFixture, AMainWindowDestroyedFromOutsideEndsTheProgram)
{
    constexpr std::uint8_t DestroyNotify = 17;
    constexpr std::uint8_t UnmapNotify = 18;
    constexpr std::uint8_t SentByAnotherProgram = 0x80;
    constexpr int StillRunning = -1;
    Start();
    AddStudy(QStringLiteral("Sun"));
    Workspace().SetIsDirty(true);
    const auto own = std::uint32_t(Application->Window()->winId());
    ASSERT_NE(own, 0u);
    const struct
    {
        const char *Name;
        std::uint8_t Type;
        std::uint32_t Window;
        int Status;
    } cases[] = {
        {"another window destroyed", DestroyNotify, own + 1, StillRunning},
        {"a notice another program sent", DestroyNotify | SentByAnotherProgram, own, StillRunning},
        {"the window unmapped", UnmapNotify, own, StillRunning},
        {"the window destroyed", DestroyNotify, own, App::MainWindowLostExitStatus},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.Name);
        auto event = X11Event(c.Type, c.Window);
        // The program's own event loop, as main runs it; it ends by itself or is ended here.
        QTimer deliver;
        deliver.setSingleShot(true);
        QObject::connect(&deliver, &QTimer::timeout, [&event] {
            QAbstractEventDispatcher::instance()->filterNativeEvent(
                QByteArrayLiteral("xcb_generic_event_t"), event.data(), nullptr);
        });
        QTimer giveUp;
        giveUp.setSingleShot(true);
        QObject::connect(&giveUp, &QTimer::timeout, [] { QCoreApplication::exit(StillRunning); });
        deliver.start(0);
        giveUp.start(200);
        EXPECT_EQ(QCoreApplication::exec(), c.Status);
    }
    QFile log(Folder.filePath(QStringLiteral("Orvane/Logs/Orvane.log")));
    ASSERT_TRUE(log.open(QIODevice::ReadOnly));
    EXPECT_EQ(QString::fromUtf8(log.readAll())
                  .count(QStringLiteral("The main window was destroyed from outside the program; "
                                        "Orvane ends and the unsaved changes of the workspace are "
                                        "lost.")),
              1);
}

TEST_F(MainWindowFixture, AWindowThatFailsToOpenIsReportedNotThrown)
{
    Start();
    // A locations editor without its store cannot be built.
    Application->Services()
        .AddSingleton<Qv::AppServices::SwissEph::ReferenceData::Interfaces::ILocationsDataService>(
            [](Qv::Platform::ServiceContainer &)
                -> std::shared_ptr<
                    Qv::AppServices::SwissEph::ReferenceData::Interfaces::ILocationsDataService> {
                throw Qv::Platform::InvalidOperationError(QStringLiteral("No locations store."));
            });
    auto windows = Application->Services()
                       .GetRequiredService<Orvane::Services::Interfaces::IShowWindowService>();
    EXPECT_NO_THROW(Qv::TestSupport::RunUntilDone(windows->ShowLocationsEditor()));
    Qv::TestSupport::ProcessPendingEvents();
    int reports = 0;
    for (const auto &shown : Dialogs->Shown)
        if (shown.Message.contains(QStringLiteral("opening the locations editor"))) {
            ++reports;
            EXPECT_EQ(shown.Type, MessageDialogType::Error);
        }
    EXPECT_EQ(reports, 1);
    EXPECT_TRUE(Application->Window()->isVisible());
}

} // namespace
} // namespace AppTests
