/*
 * Checks with real widgets what the name dialog returns for each way of ending it, and with a
 * scripted message dialog service what the confirmation prompt and the save error notifier pass
 * on. NameEntry shows the dialog and finds its children by object name, so renaming a child breaks
 * these tests. Tasks are either run to their end or held in a probe, which lets a test look at
 * them while a dialog is still open.
 */
#include <Qv.DialogServices/OperationFailureReporter.h>
#include <Qv.DialogServices/TestSupport/ScriptedMessageDialogService.h>
#include <Qv.DialogServices/Widgets/ThemedIcon.h>
#include <Qv.Dialogs.Core/DialogConfirmationPrompt.h>
#include <Qv.Dialogs.Core/DialogPresetSaveErrorNotifier.h>
#include <Qv.Dialogs.Core/NameDataEntryDialog.h>
#include <Qv.TestSupport/AsyncTest.h>
#include <Qv.TestSupport/CapturingLogSink.h>

#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QThread>
#include <QWidget>

#include <gmock/gmock.h>

using namespace Qv::Dialogs::Core;
using namespace Qv::TestSupport;
using Qv::DialogServices::MessageDialogResponse;
using Qv::DialogServices::MessageDialogType;
using Qv::Platform::LogLevel;

namespace {

// The dialog shown, with keys typed into its text box.
struct NameEntry
{
    NameDataEntryDialog Dialog;
    // The dialog owns these widgets; the pointers are good for as long as the entry lives.
    QLineEdit *TextBox;
    QPushButton *Save;
    QPushButton *Cancel;

    explicit NameEntry(const QString &prefilled = {})
    {
        // Filled in before showing, as the dialog expects of its callers: the caret is placed by
        // the show.
        Dialog.SetText(prefilled);
        Dialog.show();
        // Gives the window system time to show the dialog; a timeout does not fail the test by
        // itself.
        [[maybe_unused]] bool exposed = QTest::qWaitForWindowExposed(&Dialog);
        TextBox = Dialog.findChild<QLineEdit *>("PART_TextBox");
        Save = Dialog.findChild<QPushButton *>("SaveButton");
        Cancel = Dialog.findChild<QPushButton *>("CancelButton");
    }
};

} // namespace

// Types each text, then ends the dialog by Save where that is possible and by closing where it is
// not.
TEST(NameDataEntryDialog, SaveNeedsAnyCharacterAndGivesTheTrimmedName)
{
    struct Case
    {
        const char *Typed;
        bool SaveEnabled;
        const char *Result;
    };
    // Blanks alone enable Save yet give an empty name, which sets the check for any character
    // apart from the trimming.
    const Case cases[] = {
        {"", false, ""},          {" ", true, ""},
        {"   ", true, ""},        {" Summer solstice ", true, "Summer solstice"},
        {"Natal", true, "Natal"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.Typed);
        // Each case needs its own dialog, since one that was saved keeps its submitted mark.
        NameEntry entry;
        EXPECT_FALSE(entry.Save->isEnabled());
        QTest::keyClicks(entry.TextBox, QString::fromUtf8(c.Typed));
        EXPECT_EQ(entry.Save->isEnabled(), c.SaveEnabled);
        // Until Save is pressed Text holds what was typed, blanks included.
        EXPECT_EQ(entry.Dialog.Text(), QString::fromUtf8(c.Typed));
        // A click on the disabled button would do nothing and leave the dialog open.
        if (c.SaveEnabled)
            QTest::mouseClick(entry.Save, Qt::LeftButton);
        else
            entry.Dialog.close();
        EXPECT_FALSE(entry.Dialog.isVisible());
        EXPECT_EQ(entry.Dialog.Text(), QString::fromUtf8(c.Result));
    }
}

// Cancel, Escape and a plain close must all discard the name, and do so before finished is
// emitted.
TEST(NameDataEntryDialog, EveryCloseButSaveGivesTheEmptyText)
{
    const std::function<void(NameEntry &)> closes[] = {
        [](NameEntry &e) { QTest::mouseClick(e.Cancel, Qt::LeftButton); },
        [](NameEntry &e) { QTest::keyClick(e.TextBox, Qt::Key_Escape); },
        [](NameEntry &e) { e.Dialog.close(); },
    };
    for (const auto &close : closes) {
        // Starts with a name, so that an empty text afterwards proves it was cleared.
        NameEntry entry(QStringLiteral("Transits"));
        // Differs from the expected empty text, so the check also fails when finished is never
        // emitted.
        QString seenAtFinish = QStringLiteral("unset");
        QObject::connect(&entry.Dialog, &QDialog::finished, &entry.Dialog,
                         [&] { seenAtFinish = entry.Dialog.Text(); });
        close(entry);
        EXPECT_FALSE(entry.Dialog.isVisible());
        EXPECT_EQ(entry.Dialog.Text(), "");
        EXPECT_EQ(seenAtFinish, "") << "the result is there when the end is announced";
    }
    // The counterpart: the same prefilled name survives when the dialog ends by its default
    // button.
    NameEntry entered(QStringLiteral("Transits"));
    QTest::keyClick(entered.TextBox, Qt::Key_Return);
    EXPECT_EQ(entered.Dialog.Text(), "Transits") << "Enter presses Save";
}

TEST(NameDataEntryDialog, APrefilledNameIsFocusedWithTheCaretAfterItsEnd)
{
    NameEntry entry(QStringLiteral("Lunar returns"));
    EXPECT_EQ(entry.TextBox->text(), "Lunar returns");
    // "Lunar returns" has 13 characters, so 13 is the position after the last one.
    EXPECT_EQ(entry.TextBox->cursorPosition(), 13);
    EXPECT_FALSE(entry.TextBox->hasSelectedText()) << "typing adds to the name";
    EXPECT_TRUE(entry.TextBox->hasFocus());
    EXPECT_TRUE(entry.Save->isEnabled());
    EXPECT_EQ(entry.Dialog.windowTitle(), "Enter Name");
    EXPECT_EQ(Qv::DialogServices::ThemedIcon::Geometry(&entry.Dialog), "EditIconGeometry");
    // A null icon would mean that the glyph was not registered, did not parse or could not be
    // drawn.
    EXPECT_FALSE(entry.Dialog.windowIcon().isNull());
}

TEST(DialogConfirmationPrompt, OnlyYesConfirms)
{
    auto dialogs = std::make_shared<ScriptedMessageDialogService>();
    QWidget owner;
    DialogConfirmationPrompt prompt(dialogs, [&owner] { return &owner; });
    for (auto [answer, confirmed] : {std::pair{MessageDialogResponse::Yes, true},
                                     std::pair{MessageDialogResponse::No, false}}) {
        // Queued before the question is put, so the scripted service has an answer ready when
        // asked.
        dialogs->Answers.push_back(answer);
        EXPECT_EQ(RunUntilDone(prompt.ConfirmAsync("Delete Preset", "Delete it?")), confirmed);
    }
    // Stops the test here if the count is wrong, since the lines below index into the list.
    ASSERT_EQ(dialogs->Shown.size(), 2u);
    EXPECT_EQ(dialogs->Shown[0].Type, MessageDialogType::YesNo);
    EXPECT_EQ(dialogs->Shown[0].Title, "Delete Preset");
    EXPECT_EQ(dialogs->Shown[0].Owner, &owner);
}

// Starts the notification on a worker thread and follows it in stages: waiting for the UI thread,
// waiting for the dialog, done.
TEST(DialogPresetSaveErrorNotifier, FromAWorkerItReportsOnTheUiThreadAndEndsWithTheDialog)
{
    auto dialogs = std::make_shared<ScriptedMessageDialogService>();
    // Keeps the dialog open until CloseAll, so the task can be seen waiting for it.
    dialogs->HoldOpen = true;
    CapturingLogger log;
    auto reporter = Qv::DialogServices::OperationFailureReporter::CreateFrom(dialogs, log.Logger);
    QWidget owner;
    // Starts as null, so the comparison below also shows that the owner function was called.
    QThread *ownerAskedOn = nullptr;
    DialogPresetSaveErrorNotifier notifier(reporter, [&] {
        ownerAskedOn = QThread::currentThread();
        return &owner;
    });

    std::unique_ptr<TaskProbe<void>> probe;
    std::unique_ptr<QThread> worker(QThread::create([&] {
        // Made inside the worker so that the task starts there, but kept outside it so that it
        // outlives the thread.
        probe = std::make_unique<TaskProbe<void>>(
            notifier.NotifySaveFailureAsync(QStringLiteral("The disk is full.")));
    }));
    worker->start();
    // This thread handles no events while it waits, so the task cannot have moved past its switch
    // of threads when the probe is first checked.
    worker->wait();
    ASSERT_TRUE(probe);
    EXPECT_FALSE(probe->IsDone());

    // Lets the task resume on this thread, ask for the owner and open the dialog.
    ProcessPendingEvents();
    EXPECT_EQ(ownerAskedOn, QThread::currentThread());
    EXPECT_EQ(dialogs->OpenCount(), 1);
    EXPECT_FALSE(probe->IsDone()) << "completes only after the dialog closed";
    dialogs->CloseAll();
    // The task may need further events after the dialog has closed, so its end is awaited rather
    // than checked at once.
    probe->Wait();

    EXPECT_EQ(dialogs->Texts(), QStringList{"Error: The disk is full."});
    EXPECT_EQ(dialogs->Shown[0].Owner, &owner);
    const auto entries = log.Sink->Entries();
    // One failure gives exactly one log entry, beside the one dialog.
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_EQ(entries[0].Level, LogLevel::Warning);
    // The operation "saving the preset" opens the sentence and the notifier's message follows the
    // colon; the dialog text above carries the message without the operation.
    EXPECT_EQ(entries[0].Message, "Saving the preset failed: The disk is full.");
}
