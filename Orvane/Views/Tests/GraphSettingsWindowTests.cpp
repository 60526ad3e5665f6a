#include <Orvane/ViewModels/GraphSettingsViewModel.h>
#include <Orvane/Views/GraphSettingsWindow.h>
#include <Orvane/Views/GraphSettingsWindowManager.h>
#include <Qv.AppServices.SwissEph/TestSupport/InMemoryGraphSettingsService.h>
#include <Qv.DialogServices/TestSupport/ScriptedMessageDialogService.h>
#include <Qv.TestSupport/AsyncTest.h>

#include <QCloseEvent>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <QtTest/qtestspontaneevent.h>

#include <gmock/gmock.h>

using namespace Qv::TestSupport;
using Orvane::ViewModels::GraphSettingsViewModel;
using Orvane::Views::GraphSettingsWindow;
using Orvane::Views::GraphSettingsWindowManager;
using Qv::AppServices::SwissEph::Settings::GraphSettings;
using Qv::DialogServices::MessageDialogResponse;

namespace {

const QString UnsavedChangesTitle
    = QStringLiteral("Unsaved Changes: Would you like to save your changes before closing?");

// A close as the user's click on the title bar's close button delivers it.
bool UserClose(QWidget *window)
{
    QCloseEvent event;
    QSpontaneKeyEvent::setSpontaneous(&event);
    static_cast<QObject *>(window)->event(&event);
    return event.isAccepted();
}

class GraphSettingsWindowFixture : public ::testing::Test
{
protected:
    ~GraphSettingsWindowFixture() override
    {
        Dialogs->HoldOpen = false;
        Dialogs->CloseAll();
        if (GraphSettingsWindow *window = GraphSettingsWindowManager::CurrentWindow())
            window->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    GraphSettingsWindow *Show() { return GraphSettingsWindowManager::Show(Service, Dialogs); }

    // Makes the open editor dirty with a committed colour change.
    void Edit(GraphSettingsWindow *window, const QColor &color = QColor(0, 128, 128))
    {
        window->ViewModel()->SetDebounceDelay(0);
        window->ViewModel()->PlanetColorsLeft().At(0)->SetColor(color);
        ASSERT_TRUE(QTest::qWaitFor([window] { return !window->ViewModel()->IsCommitPending(); }));
    }

    std::shared_ptr<InMemoryGraphSettingsService> Service
        = std::make_shared<InMemoryGraphSettingsService>();
    std::shared_ptr<ScriptedMessageDialogService> Dialogs
        = std::make_shared<ScriptedMessageDialogService>();
};

TEST_F(GraphSettingsWindowFixture, ShowsFourTabsOfColourRowsWithTheirButtons)
{
    GraphSettingsWindow *window = Show();
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Graph Settings"));
    EXPECT_EQ(window->minimumSize(), QSize(660, 304));
    auto *tabs = window->findChild<QTabWidget *>(QStringLiteral("GraphSettingsTabControl"));
    ASSERT_TRUE(tabs);
    QStringList headers;
    for (int i = 0; i < tabs->count(); ++i)
        headers << tabs->tabText(i);
    EXPECT_EQ(headers, QStringList({QStringLiteral("Diurnal Angles"), QStringLiteral("Planets"),
                                    QStringLiteral("Other Bodies"), QStringLiteral("Uranians")}));
    for (const char *name :
         {"ResetGraphSettingsButton", "SaveGraphSettingsButton", "CloseGraphSettingsButton"})
        EXPECT_TRUE(window->findChild<QPushButton *>(QString::fromLatin1(name))) << name;
    EXPECT_FALSE(
        window->findChild<QPushButton *>(QStringLiteral("SaveGraphSettingsButton"))->isEnabled());
    // A picker per row, named after its body; the Sun is the fourth planet.
    auto *sun = window->findChild<QPushButton *>(QStringLiteral("GraphSettingsBody0ColorPicker"));
    ASSERT_TRUE(sun);
    EXPECT_TRUE(
        window->findChild<QWidget *>(QStringLiteral("GraphSettingsDefaultBodyColorPicker")));

    window->ViewModel()->PlanetColorsLeft().At(3)->SetColor(QColor(1, 2, 3));
    EXPECT_EQ(sun->toolTip(), QStringLiteral("#FF010203"));
}

TEST_F(GraphSettingsWindowFixture, ASecondRequestBringsTheOpenWindowForward)
{
    GraphSettingsWindow *first = Show();
    GraphSettingsViewModel *editor = first->ViewModel();
    EXPECT_EQ(Show(), first);
    EXPECT_EQ(first->ViewModel(), editor);
    EXPECT_EQ(GraphSettingsWindowManager::CurrentWindow(), first);
}

TEST_F(GraphSettingsWindowFixture, AfterClosingTheNextRequestOpensAFreshEditorOnTheCurrentDocument)
{
    GraphSettingsWindow *first = Show();
    QPointer<GraphSettingsWindow> closed(first);
    EXPECT_TRUE(first->close());
    EXPECT_EQ(GraphSettingsWindowManager::CurrentWindow(), nullptr);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(closed.isNull());

    RunUntilDone(Service->ApplyAsync(
        [](GraphSettings &document) { document.SetBodyColor(0, QStringLiteral("#FF0A0B0C")); }));
    GraphSettingsWindow *second = Show();
    EXPECT_EQ(second->ViewModel()->PlanetColorsLeft().At(3)->Color(), QColor(10, 11, 12));
}

TEST_F(GraphSettingsWindowFixture, AUserCloseWithUnsavedEditsAsksOnce)
{
    GraphSettingsWindow *window = Show();
    Edit(window);
    Dialogs->HoldOpen = true;
    Dialogs->Answers = {MessageDialogResponse::No};

    EXPECT_FALSE(UserClose(window));
    EXPECT_FALSE(UserClose(window));
    EXPECT_EQ(Dialogs->Shown.size(), 1u);
    // The main window's question to this window is refused while its own question is open.
    EXPECT_FALSE(RunUntilDone(window->TryResolveUnsavedChangesAsync()));

    QPointer<GraphSettingsWindow> guard(window);
    Dialogs->CloseAll();
    ASSERT_TRUE(QTest::qWaitFor([&guard] { return !guard || !guard->isVisible(); }, 5000));
    EXPECT_EQ(GraphSettingsWindowManager::CurrentWindow(), nullptr);
    // No discarded the edit.
    EXPECT_EQ(Service->Current(), GraphSettings());
    EXPECT_EQ(Dialogs->Texts(), QStringList({UnsavedChangesTitle}));
}

TEST_F(GraphSettingsWindowFixture, ACleanWindowAndACloseFromCodePassWithoutAQuestion)
{
    GraphSettingsWindow *clean = Show();
    EXPECT_TRUE(UserClose(clean));
    EXPECT_EQ(GraphSettingsWindowManager::CurrentWindow(), nullptr);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    GraphSettingsWindow *dirty = Show();
    Edit(dirty);
    EXPECT_TRUE(dirty->close());
    EXPECT_TRUE(Dialogs->Shown.empty());
    // The unresolved edit is put back when the editor goes.
    EXPECT_EQ(Service->Current(), GraphSettings());
}

TEST_F(GraphSettingsWindowFixture, TheOwnersQuestionIsAnsweredInFrontOfThisWindow)
{
    GraphSettingsWindow *window = Show();
    EXPECT_TRUE(RunUntilDone(window->TryResolveUnsavedChangesAsync()));
    Edit(window);

    Dialogs->Answers = {MessageDialogResponse::Cancel};
    EXPECT_FALSE(RunUntilDone(window->TryResolveUnsavedChangesAsync()));
    EXPECT_TRUE(window->ViewModel()->IsDirty());

    Dialogs->Answers = {MessageDialogResponse::Yes};
    EXPECT_TRUE(RunUntilDone(window->TryResolveUnsavedChangesAsync()));
    EXPECT_EQ(Service->Store->Saves, 1);
    EXPECT_EQ(Dialogs->Shown.back().Owner, window);
}

} // namespace
