#include <Qv.DialogServices/OperationFailureReporter.h>
#include <Qv.Platform/Exceptions.h>
#include <Qv.TestSupport/AsyncTest.h>
#include <Qv.TestSupport/CapturingLogSink.h>
#include <Qv.TestSupport/ScriptedMessageDialogService.h>

#include <QWidget>

#include <gmock/gmock.h>

using namespace Qv::DialogServices;
using namespace Qv::TestSupport;
using Qv::Platform::IOError;
using Qv::Platform::LogLevel;

namespace {

struct Fixture
{
    std::shared_ptr<ScriptedMessageDialogService> Dialogs
        = std::make_shared<ScriptedMessageDialogService>();
    CapturingLogger Log;
    std::shared_ptr<OperationFailureReporter> Reporter
        = OperationFailureReporter::CreateFrom(Dialogs, Log.Logger);
};

std::exception_ptr DiskFull()
{
    return std::make_exception_ptr(IOError(QStringLiteral("The disk is full.")));
}

} // namespace

TEST(OperationFailureReporter, ReportLogsTheSentenceAndShowsTheLowerCaseOperation)
{
    Fixture f;
    QWidget owner;
    RunUntilDone(
        f.Reporter->ReportAsync(DiskFull(), QStringLiteral("saving the workspace"), &owner));

    const auto entries = f.Log.Sink->Entries();
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_EQ(entries[0].Level, LogLevel::Error);
    EXPECT_EQ(entries[0].Message, QStringLiteral("Saving the workspace failed"));
    EXPECT_THAT(entries[0].ErrorText.toStdString(), testing::HasSubstr("The disk is full."));

    ASSERT_EQ(f.Dialogs->Shown.size(), 1u);
    const ShownMessageDialog &dialog = f.Dialogs->Shown[0];
    EXPECT_EQ(dialog.Type, MessageDialogType::Error);
    EXPECT_EQ(dialog.Title, QStringLiteral("Error"));
    EXPECT_EQ(dialog.Message, QStringLiteral("The following error occurred while saving the "
                                             "workspace:\r\nThe disk is full."));
    EXPECT_EQ(dialog.Owner, &owner);
}

TEST(OperationFailureReporter, ReportCompletesOnlyWhenTheOwnedDialogCloses)
{
    Fixture f;
    f.Dialogs->HoldOpen = true;
    QWidget owner;
    TaskProbe<void> report(f.Reporter->ReportAsync(DiskFull(), QStringLiteral("x"), &owner));
    ProcessPendingEvents();
    EXPECT_FALSE(report.IsDone());
    f.Dialogs->CloseAll();
    report.Wait();
}

TEST(OperationFailureReporter, LogWritesTheMessageOnlyWithoutAnError)
{
    Fixture f;
    f.Reporter->Log(QStringLiteral("saving the preset"), QStringLiteral("Access denied."),
                    DiskFull());
    f.Reporter->Log(QStringLiteral("saving the preset"), QStringLiteral("Access denied."));

    const auto entries = f.Log.Sink->Entries();
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_EQ(entries[0].Level, LogLevel::Error);
    EXPECT_EQ(entries[0].Message, QStringLiteral("Saving the preset failed"));
    EXPECT_EQ(entries[1].Level, LogLevel::Warning);
    EXPECT_EQ(entries[1].Message, QStringLiteral("Saving the preset failed: Access denied."));
    EXPECT_TRUE(f.Dialogs->Shown.empty());
}

TEST(OperationFailureReporter, ReportMessageShowsTheMessageUnchanged)
{
    Fixture f;
    QWidget owner;
    RunUntilDone(f.Reporter->ReportMessageAsync(QStringLiteral("Could not write <b>it</b>."),
                                                QStringLiteral("importing locations"), &owner));
    EXPECT_EQ(f.Dialogs->Texts(), QStringList{"Error: Could not write <b>it</b>."});
    EXPECT_EQ(f.Log.Sink->Messages(),
              QStringList{"Importing locations failed: Could not write <b>it</b>."});
}

TEST(OperationFailureReporter, SentenceCasingTouchesOnlyTheFirstCharacter)
{
    const struct
    {
        const char *Name;
        QString Operation;
        QString Sentence;
    } cases[] = {
        {"lower-case letter", QStringLiteral("saving the preset"),
         QStringLiteral("Saving the preset")},
        {"capital stays", QStringLiteral("Saving"), QStringLiteral("Saving")},
        {"digit stays", QStringLiteral("3 files"), QStringLiteral("3 files")},
        {"empty stays empty", QString(), QString()},
        {"non-ASCII letter", QStringLiteral("ösen"), QStringLiteral("Ösen")},
        {"rest untouched", QStringLiteral("a B c"), QStringLiteral("A B c")},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.Name);
        EXPECT_EQ(OperationFailureReporter::ToSentence(c.Operation), c.Sentence);
    }
}

TEST(OperationFailureReporter, ExposesItsDialogServiceAndRefusesNone)
{
    Fixture f;
    EXPECT_EQ(f.Reporter->DialogService(), f.Dialogs);
    EXPECT_THROW(OperationFailureReporter::CreateFrom(nullptr), Qv::Platform::ArgumentNullError);
}
