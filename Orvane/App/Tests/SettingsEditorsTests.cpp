#include "AppTestFixture.h"

#include <Orvane/Services/Interfaces/IShowWindowService.h>
#include <Orvane/ViewModels/DefaultSettingsEditorViewModel.h>
#include <Orvane/ViewModels/GraphSettingsViewModel.h>
#include <Orvane/Views/DefaultSettingsEditorView.h>
#include <Orvane/Views/GraphDevHarnessWindow.h>
#include <Orvane/Views/GraphSettingsWindow.h>
#include <Orvane/Views/GraphSettingsWindowManager.h>
#include <Qv.AppServices.SwissEph/Settings/IGraphSettingsService.h>
#include <Qv.AppShell/Services/Interfaces/IDefaultSettingsService.h>
#include <Qv.Controls.Core/Dropdown.h>
#include <Qv.Controls.Graphs.Widgets/GraphControl.h>
#include <Qv.Platform.Widgets/ThemeRegistry.h>
#include <Qv.TestSupport/AsyncTest.h>

#include <QApplication>
#include <QListView>
#include <QTest>
#include <QWindow>

namespace AppTests {
namespace {

using Orvane::ViewModels::DefaultSettingsEditorFactory;
using Orvane::ViewModels::DefaultSettingsEditorViewModel;
using Orvane::Views::GraphSettingsWindow;
using Orvane::Views::GraphSettingsWindowManager;
using Qv::DialogServices::MessageDialogResponse;
using IDefaultSettingsService = Qv::AppShell::Services::Interfaces::IDefaultSettingsService<
    Orvane::Models::DefaultSettingsModel>;

class SettingsEditorsTest : public AppFixture
{
protected:
    ~SettingsEditorsTest() override
    {
        Dialogs->HoldOpen = false;
        Dialogs->CloseAll();
        if (GraphSettingsWindow *window = GraphSettingsWindowManager::CurrentWindow())
            window->close();
    }

    // The dialogs shown with this title (start-up may show its own).
    std::vector<Qv::TestSupport::ShownMessageDialog> ShownTitled(const QString &title) const
    {
        std::vector<Qv::TestSupport::ShownMessageDialog> shown;
        for (const auto &dialog : Dialogs->Shown)
            if (dialog.Title == title)
                shown.push_back(dialog);
        return shown;
    }

    std::shared_ptr<Orvane::Services::Interfaces::IShowWindowService> Windows()
    {
        return Application->Services()
            .GetRequiredService<Orvane::Services::Interfaces::IShowWindowService>();
    }
};

TEST_F(SettingsEditorsTest, EveryEditorRequestGivesANewViewModelOverTheCurrentDefaults)
{
    Start(false);
    auto &s = Application->Services();
    auto defaults = s.GetRequiredService<IDefaultSettingsService>();
    EXPECT_EQ(defaults, s.GetRequiredService<IDefaultSettingsService>());
    auto factory = s.GetRequiredService<DefaultSettingsEditorFactory>();
    EXPECT_EQ(factory, s.GetRequiredService<DefaultSettingsEditorFactory>());

    auto first = (*factory)();
    auto second = s.GetRequiredService<DefaultSettingsEditorViewModel>();
    ASSERT_TRUE(first && second);
    EXPECT_NE(first, second);
    EXPECT_EQ(first->ApplicationSettings()->Live(), defaults->GetSettings());
    EXPECT_EQ(first->WorkspaceSettings()->Live(), Workspace().DefaultSettingsModel());
    // The new workspace took a copy of the application defaults.
    EXPECT_NE(Workspace().DefaultSettingsModel(), defaults->GetSettings());
}

TEST_F(SettingsEditorsTest, TheDefaultSettingsEditorOpensModalOverTheMainWindow)
{
    Start();
    Qv::TestSupport::RunUntilDone(Windows()->ShowDefaultSettingsEditor());
    Qv::TestSupport::RunUntilDone(Windows()->ShowDefaultSettingsEditor());

    const auto views
        = Application->Window()->findChildren<Orvane::Views::DefaultSettingsEditorView *>();
    ASSERT_EQ(views.size(), 2);
    EXPECT_TRUE(views[0]->isVisible());
    EXPECT_EQ(views[0]->windowModality(), Qt::WindowModal);
    EXPECT_NE(views[0]->ViewModel(), views[1]->ViewModel());
    for (auto *view : views)
        view->close();
}

TEST_F(SettingsEditorsTest, OneGraphSettingsWindowIsOpenAtATime)
{
    Start();
    Windows()->ShowGraphSettingsEditor();
    GraphSettingsWindow *window = GraphSettingsWindowManager::CurrentWindow();
    ASSERT_TRUE(window);
    EXPECT_EQ(window->parentWidget(), Application->Window());
    Windows()->ShowGraphSettingsEditor();
    EXPECT_EQ(GraphSettingsWindowManager::CurrentWindow(), window);
    EXPECT_EQ(Application->Window()->findChildren<GraphSettingsWindow *>().size(), 1);
}

// Non-modal and owned: the window system keeps an owned dialog-type window above its owner, so a
// click on the main window leaves it in front.
TEST_F(SettingsEditorsTest, TheGraphSettingsWindowStaysAboveTheMainWindowWithoutBlockingIt)
{
    Start();
    Windows()->ShowGraphSettingsEditor();
    GraphSettingsWindow *window = GraphSettingsWindowManager::CurrentWindow();
    ASSERT_TRUE(window);
    ASSERT_TRUE(window->isVisible());
    EXPECT_EQ(window->windowType(), Qt::Dialog);
    EXPECT_EQ(window->windowModality(), Qt::NonModal);
    ASSERT_TRUE(window->windowHandle());
    EXPECT_EQ(window->windowHandle()->transientParent(), Application->Window()->windowHandle());
    EXPECT_EQ(window->windowHandle()->type(), Qt::Dialog);
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    window->close();
}

TEST_F(SettingsEditorsTest, TheMainWindowSettlesTheGraphSettingsEditsBeforeItCloses)
{
    Start();
    Windows()->ShowGraphSettingsEditor();
    QPointer<GraphSettingsWindow> graphSettings = GraphSettingsWindowManager::CurrentWindow();
    graphSettings->ViewModel()->SetDebounceDelay(0);
    graphSettings->ViewModel()->PlanetColorsLeft().At(0)->SetColor(QColor(1, 2, 3));
    Orvane::App::MainWindow *main = Application->Window();

    Dialogs->Answers = {MessageDialogResponse::Cancel};
    main->close();
    for (int i = 0; i < 20; ++i)
        Qv::TestSupport::ProcessPendingEvents();
    EXPECT_TRUE(main->isVisible());
    EXPECT_TRUE(graphSettings->isVisible());
    const auto questions = ShownTitled(QStringLiteral("Unsaved Changes"));
    ASSERT_EQ(questions.size(), 1u);
    EXPECT_EQ(questions.front().Owner, graphSettings.data());

    Dialogs->Answers = {MessageDialogResponse::No};
    main->close();
    ASSERT_TRUE(QTest::qWaitFor([main] { return !main->isVisible(); }, 5000));
    EXPECT_TRUE(!graphSettings || !graphSettings->isVisible());
    EXPECT_EQ(GraphSettingsWindowManager::CurrentWindow(), nullptr);
    auto settings
        = Application->Services()
              .GetRequiredService<Qv::AppServices::SwissEph::Settings::IGraphSettingsService>();
    EXPECT_EQ(settings->Current(), Qv::AppServices::SwissEph::Settings::GraphSettings());
}

TEST_F(SettingsEditorsTest, AnEditorThatFailsToOpenIsReportedNotThrown)
{
    Start();
    auto &s = Application->Services();
    using Qv::AppServices::SwissEph::Settings::IGraphSettingsService;
    s.AddSingleton<IGraphSettingsService>(
        [](Qv::Platform::ServiceContainer &) -> std::shared_ptr<IGraphSettingsService> {
            throw Qv::Platform::InvalidOperationError(QStringLiteral("No graph settings store."));
        });
    s.AddTransient<DefaultSettingsEditorViewModel>(
        [](Qv::Platform::ServiceContainer &) -> std::shared_ptr<DefaultSettingsEditorViewModel> {
            throw Qv::Platform::InvalidOperationError(QStringLiteral("No default settings."));
        });

    EXPECT_NO_THROW(Windows()->ShowGraphSettingsEditor());
    EXPECT_NO_THROW(Qv::TestSupport::RunUntilDone(Windows()->ShowDefaultSettingsEditor()));
    Qv::TestSupport::ProcessPendingEvents();

    QStringList reported;
    for (const auto &error : ShownTitled(QStringLiteral("Error")))
        reported << error.Message.section(QLatin1Char(':'), 0, 0);
    EXPECT_EQ(reported,
              QStringList({QStringLiteral("The following error occurred while opening the graph "
                                          "settings"),
                           QStringLiteral("The following error occurred while opening the "
                                          "default settings editor")}));
    EXPECT_EQ(GraphSettingsWindowManager::CurrentWindow(), nullptr);
    EXPECT_TRUE(Application->Window()
                    ->findChildren<Orvane::Views::DefaultSettingsEditorView *>()
                    .isEmpty());
    EXPECT_TRUE(Application->Window()->isVisible());
}

} // namespace
} // namespace AppTests

namespace AppTests {
namespace {

// The first open of a dropdown in the Default Settings editor shows its rows and nothing else,
// as every later open does.
TEST_F(SettingsEditorsTest, ADropdownsFirstOpenInTheDefaultSettingsEditorShowsWholeRows)
{
    Start();
    Qv::TestSupport::RunUntilDone(Windows()->ShowDefaultSettingsEditor());
    const auto views
        = Application->Window()->findChildren<Orvane::Views::DefaultSettingsEditorView *>();
    ASSERT_EQ(views.size(), 1);
    auto *view = views.front();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(view));
    Qv::Controls::Core::Dropdown *dropdown = nullptr;
    for (auto *candidate : view->findChildren<Qv::Controls::Core::Dropdown *>())
        if (!dropdown && candidate->ListView()->model()->rowCount() > 1)
            dropdown = candidate;
    ASSERT_NE(dropdown, nullptr);
    for (int open = 1; open <= 2; ++open) {
        SCOPED_TRACE(open);
        dropdown->setFocus(Qt::TabFocusReason);
        QTest::keyClick(dropdown, Qt::Key_Down);
        ASSERT_TRUE(dropdown->IsDropDownOpen());
        QListView *list = dropdown->ListView();
        const int rows = std::min(list->model()->rowCount(), 7);
        const int row = list->visualRect(list->model()->index(0, 0)).height();
        EXPECT_EQ(list->visualRect(list->model()->index(0, 0)).top(), 0);
        EXPECT_EQ(list->viewport()->height(), rows * row);
        EXPECT_EQ(dropdown->Popup()->height(), rows * row + 2);
        QTest::keyClick(list, Qt::Key_Escape);
        ASSERT_FALSE(dropdown->IsDropDownOpen());
    }
    view->close();
}

// The developer graph window's graph takes the colours of a theme chosen while it is open.
TEST_F(SettingsEditorsTest, TheGraphDevHarnessFollowsTheTheme)
{
    using Qv::Platform::Widgets::ThemeRegistry;
    using Qv::Platform::Widgets::ThemeVariant;
    Start();
    Windows()->ShowGraphDevHarness();
    auto *window = Application->Window()->findChild<Orvane::Views::GraphDevHarnessWindow *>();
    ASSERT_NE(window, nullptr);
    auto *graph = window->findChild<Qv::Controls::Graphs::GraphControl *>(
        QStringLiteral("HarnessGraphControl"));
    ASSERT_NE(graph, nullptr);
    ThemeRegistry &theme = ThemeRegistry::Current();
    for (ThemeVariant variant : {ThemeVariant::Light, ThemeVariant::Dark, ThemeVariant::Light}) {
        SCOPED_TRACE(qPrintable(Qv::Platform::Widgets::ThemeVariantName(variant)));
        theme.SetVariant(variant);
        QApplication::processEvents();
        ASSERT_NE(graph->Appearance(), nullptr);
        EXPECT_EQ(graph->Appearance()->PlotBackground.color().rgb(),
                  theme.Color(QStringLiteral("SystemChromeLowColor")).rgb());
    }
    window->close();
}

} // namespace
} // namespace AppTests
