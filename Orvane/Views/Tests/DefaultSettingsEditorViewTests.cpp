#include <Orvane/ViewModels/DefaultSettingsEditorViewModel.h>
#include <Orvane/ViewModels/Tests/DefaultSettingsTestDoubles.h>
#include <Orvane/Views/DefaultSettingsEditorView.h>
#include <Qv.Controls.Core/Dropdown.h>
#include <Qv.Controls.Core/MaskedDatePicker.h>
#include <Qv.Controls.Core/PositiveIntegerTextBox.h>
#include <Qv.TestSupport/AsyncTest.h>

#include <QPushButton>
#include <QTest>

#include <gmock/gmock.h>

using namespace Orvane::ViewModels;
using namespace Orvane::ViewModels::Tests;
using namespace Qv::TestSupport;
using Orvane::Views::DefaultSettingsEditorView;
using Qv::DialogServices::MessageDialogResponse;
using ::testing::ElementsAre;

namespace {

const QString UnsavedChanges
    = QStringLiteral("Unsaved Changes: Would you like to save your changes before closing?");

class DefaultSettingsEditorViewFixture : public ::testing::Test
{
protected:
    DefaultSettingsEditorViewFixture()
    {
        Service->Settings->SetInterval(2);
        Workspace = std::make_unique<DefaultsWorkspace>(
            std::make_shared<Orvane::Models::DefaultSettingsModel>(), Dialogs);
        ViewModel = std::make_shared<DefaultSettingsEditorViewModel>(Service, Workspace.get(),
                                                                     Dialogs, nullptr);
        View = std::make_unique<DefaultSettingsEditorView>(ViewModel);
    }

    template<typename T = QWidget>
    T *Named(const char *name) const
    {
        return View->findChild<T *>(QString::fromLatin1(name));
    }

    void ShowActive()
    {
        View->show();
        View->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(View.get()));
    }

    AmbientDefaultsServices Ambient;
    std::shared_ptr<ScriptedMessageDialogService> Dialogs
        = std::make_shared<ScriptedMessageDialogService>();
    std::shared_ptr<FakeDefaultSettingsService> Service
        = std::make_shared<FakeDefaultSettingsService>();
    std::unique_ptr<DefaultsWorkspace> Workspace;
    std::shared_ptr<DefaultSettingsEditorViewModel> ViewModel;
    std::unique_ptr<DefaultSettingsEditorView> View;
};

TEST_F(DefaultSettingsEditorViewFixture, NamesEveryControlAndShowsBothSets)
{
    EXPECT_EQ(View->objectName(), QStringLiteral("DefaultSettingsEditorWindow"));
    EXPECT_EQ(View->windowTitle(), QStringLiteral("Default Settings Editor"));
    EXPECT_EQ(View->size(), QSize(700, 406));
    EXPECT_EQ(View->minimumSize(), View->maximumSize());
    for (const char *prefix : {"App", "Ws"}) {
        for (const char *name : {"LocationDropdown", "ZodiacDropdown", "CoordinateOriginDropdown",
                                 "ReferencePlaneDropdown", "StartDatePicker", "StartTimePicker",
                                 "EndDatePicker", "IntervalTextBox", "TimeUnitDropdown"}) {
            const QByteArray full = QByteArray(prefix) + name;
            EXPECT_TRUE(Named(full.constData())) << full.constData();
        }
    }
    EXPECT_EQ(Named<Qv::Controls::Core::PositiveIntegerTextBox>("AppIntervalTextBox")->text(),
              QStringLiteral("2"));
    EXPECT_EQ(Named<Qv::Controls::Core::Dropdown>("WsTimeUnitDropdown")->Text(),
              QStringLiteral("Days"));
    EXPECT_EQ(Named<Qv::Controls::Core::Dropdown>("AppLocationDropdown")->Text(),
              QStringLiteral("New York, NY"));
}

TEST_F(DefaultSettingsEditorViewFixture, SaveIsAvailableOnlyAfterAChange)
{
    auto *save = Named<QPushButton>("SaveButton");
    EXPECT_FALSE(save->isEnabled());
    ViewModel->WorkspaceSettings()->SetInterval(4);
    EXPECT_TRUE(save->isEnabled());
    EXPECT_EQ(Named<Qv::Controls::Core::PositiveIntegerTextBox>("WsIntervalTextBox")->text(),
              QStringLiteral("4"));
}

TEST(DefaultSettingsEditorViewColumns, EachColumnEditsItsOwnSetAndShowsWhatItHolds)
{
    AmbientDefaultsServices ambient;
    const auto kyoto = std::make_shared<Qv::SwissEphemeris::Location>(
        QStringLiteral("Kyoto, Japan"), QStringLiteral("Asia/Tokyo"), 35.01, 135.77, 50);
    ambient.Locations->Items().ResetTo({kyoto});
    auto dialogs = std::make_shared<ScriptedMessageDialogService>();
    auto service = std::make_shared<FakeDefaultSettingsService>();
    DefaultsWorkspace workspace(std::make_shared<Orvane::Models::DefaultSettingsModel>(), dialogs);
    auto viewModel
        = std::make_shared<DefaultSettingsEditorViewModel>(service, &workspace, dialogs, nullptr);
    DefaultSettingsEditorView view(viewModel);
    const auto named = [&view](const char *name) {
        return view.findChild<QWidget *>(QString::fromLatin1(name));
    };
    auto *wsLocation = static_cast<Qv::Controls::Core::Dropdown *>(named("WsLocationDropdown"));
    auto *appLocation = static_cast<Qv::Controls::Core::Dropdown *>(named("AppLocationDropdown"));
    ASSERT_EQ(wsLocation->ItemsModel()->rowCount(), 1);

    wsLocation->SetSelectedItem(QVariant::fromValue(kyoto));
    EXPECT_EQ(viewModel->WorkspaceSettings()->SelectedLocation(), kyoto);
    EXPECT_TRUE(viewModel->WorkspaceSettings()->IsDirty());
    EXPECT_EQ(wsLocation->Text(), QStringLiteral("Kyoto, Japan"));
    EXPECT_FALSE(viewModel->ApplicationSettings()->IsDirty());
    EXPECT_EQ(appLocation->Text(), QStringLiteral("New York, NY"));

    // A change made by the view model shows in its own column only.
    viewModel->ApplicationSettings()->SetEndDateTime(Qv::Platform::DateTime(2040, 5, 6));
    EXPECT_EQ(
        static_cast<Qv::Controls::Core::MaskedDatePicker *>(named("AppEndDatePicker"))->DateTime(),
        Qv::Platform::DateTime(2040, 5, 6));
    EXPECT_NE(
        static_cast<Qv::Controls::Core::MaskedDatePicker *>(named("WsEndDatePicker"))->DateTime(),
        Qv::Platform::DateTime(2040, 5, 6));
}

// A number typed and not yet committed: Save is offered, and a click on it saves that number.
TEST_F(DefaultSettingsEditorViewFixture, SaveCommitsANumberStillBeingTypedFirst)
{
    ShowActive();
    auto *save = Named<QPushButton>("SaveButton");
    auto *interval = Named<Qv::Controls::Core::PositiveIntegerTextBox>("AppIntervalTextBox");
    interval->setFocus();
    interval->selectAll();
    QTest::keyClicks(interval, QStringLiteral("15"));
    EXPECT_EQ(ViewModel->ApplicationSettings()->Interval(), 2) << "not committed yet";
    ASSERT_TRUE(save->isEnabled());

    QTest::mouseClick(save, Qt::LeftButton);
    ProcessPendingEvents();

    EXPECT_EQ(Service->Saves, 1);
    EXPECT_EQ(Service->Settings->Interval(), 15);
    EXPECT_FALSE(ViewModel->IsDirty());
    EXPECT_FALSE(save->isEnabled());
    EXPECT_TRUE(Dialogs->Shown.empty());
}

TEST_F(DefaultSettingsEditorViewFixture, WithoutChangesTheWindowClosesAtOnce)
{
    ShowActive();
    EXPECT_TRUE(View->close());
    EXPECT_TRUE(Dialogs->Shown.empty());
    EXPECT_EQ(Service->Saves, 0);
}

TEST_F(DefaultSettingsEditorViewFixture, ANumberStillBeingTypedCountsWhenTheWindowCloses)
{
    ShowActive();
    auto *interval = Named<Qv::Controls::Core::PositiveIntegerTextBox>("AppIntervalTextBox");
    interval->setFocus();
    interval->selectAll();
    QTest::keyClicks(interval, QStringLiteral("15"));
    Dialogs->Answers = {MessageDialogResponse::Cancel};

    EXPECT_FALSE(View->close());

    EXPECT_TRUE(View->isVisible());
    EXPECT_EQ(ViewModel->ApplicationSettings()->Interval(), 15);
    EXPECT_THAT(Dialogs->Texts(), ElementsAre(UnsavedChanges));
    EXPECT_EQ(Dialogs->Shown.front().Owner, View.get());
}

TEST_F(DefaultSettingsEditorViewFixture, EscapeAndTheCloseButtonGoThroughTheQuestion)
{
    ShowActive();
    ViewModel->ApplicationSettings()->SetInterval(8);

    Dialogs->Answers = {MessageDialogResponse::Cancel};
    QTest::keyClick(View.get(), Qt::Key_Escape);
    EXPECT_TRUE(View->isVisible());

    Dialogs->Answers = {MessageDialogResponse::Yes};
    QTest::mouseClick(Named<QPushButton>("CloseButton"), Qt::LeftButton);
    ASSERT_TRUE(QTest::qWaitFor([this] { return !View->isVisible(); }, 5000));
    EXPECT_TRUE(View->IsCloseConfirmed());
    EXPECT_EQ(Service->Saves, 1);
    EXPECT_EQ(Service->Settings->Interval(), 8);
    EXPECT_EQ(Dialogs->Shown.size(), 2u);
}

} // namespace
