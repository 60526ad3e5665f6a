#include <Qv.DialogServices/OperationFailureReporter.h>
#include <Qv.DialogServices/ReportingFailure.h>
#include <Qv.DialogServices/TestSupport/ScriptedMessageDialogService.h>
#include <Qv.Platform/Exceptions.h>
#include <Qv.TestSupport/AsyncTest.h>
#include <Qv.TestSupport/CapturingLogSink.h>

#include <QCoro/QCoroTimer>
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

namespace {

[[noreturn]] void FailDiskFull()
{
    std::rethrow_exception(DiskFull());
}

QCoro::Task<void> FailLaterAsync()
{
    auto waiting = QCoro::sleepFor(std::chrono::milliseconds(1));
    co_await std::move(waiting);
    FailDiskFull();
}

// Throws before it gives a task, as a function that checks its arguments first may.
QCoro::Task<void> RefuseAtOnce()
{
    FailDiskFull();
}

const QString SavingText
    = QStringLiteral("The following error occurred while saving the file:\r\nThe disk is full.");

} // namespace

TEST(RunReportingFailure, ReportsWhatTheWorkThrowsHoweverItThrows)
{
    struct Case
    {
        const char *Name;
        std::function<QCoro::Task<bool>(Fixture &, FailureReport)> Run;
        bool Succeeds;
    };
    const std::vector<Case> cases{
        {"plain work that succeeds",
         [](Fixture &f, FailureReport r) { return RunReportingFailure(f.Reporter, r, [] {}); },
         true},
        {"awaited work that succeeds",
         [](Fixture &f, FailureReport r) {
             return RunReportingFailure(f.Reporter, r, []() -> QCoro::Task<void> { co_return; });
         },
         true},
        {"plain work that throws",
         [](Fixture &f, FailureReport r) {
             return RunReportingFailure(f.Reporter, r, [] { FailDiskFull(); });
         },
         false},
        {"awaited work that throws after a suspension",
         [](Fixture &f, FailureReport r) {
             return RunReportingFailure(f.Reporter, r, [] { return FailLaterAsync(); });
         },
         false},
        {"work that throws before it gives its task",
         [](Fixture &f, FailureReport r) {
             return RunReportingFailure(f.Reporter, r, [] { return RefuseAtOnce(); });
         },
         false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.Name);
        Fixture f;
        QWidget owner;
        EXPECT_EQ(RunUntilDone(
                      c.Run(f, {.Operation = QStringLiteral("saving the file"), .Owner = &owner})),
                  c.Succeeds);
        if (c.Succeeds) {
            EXPECT_TRUE(f.Dialogs->Shown.empty());
            continue;
        }
        ASSERT_EQ(f.Dialogs->Shown.size(), 1u);
        EXPECT_EQ(f.Dialogs->Shown[0].Message, SavingText);
        EXPECT_EQ(f.Dialogs->Shown[0].Owner, &owner);
        ASSERT_EQ(f.Log.Sink->Entries().size(), 1u);
        EXPECT_EQ(f.Log.Sink->Entries()[0].Message, QStringLiteral("Saving the file failed"));
    }
}

TEST(RunReportingFailure, PutsTheStateStraightBeforeTheDialogAndCanWordItsOwnMessage)
{
    Fixture f;
    QWidget owner;
    QStringList seen;
    const bool done = RunUntilDone(RunReportingFailure(
        f.Reporter,
        {.Operation = QStringLiteral("saving the file"),
         .Owner = &owner,
         .Before =
             [&](const std::exception_ptr &error) {
                 seen << QStringLiteral("before, %1 dialogs: %2")
                             .arg(f.Dialogs->Shown.size())
                             .arg(Qv::Platform::MessageOf(error));
             },
         .Message =
             [](const std::exception_ptr &error) {
                 return QStringLiteral("Not saved: ") + Qv::Platform::MessageOf(error);
             }},
        [] { FailDiskFull(); }));

    EXPECT_FALSE(done);
    EXPECT_EQ(seen, QStringList{QStringLiteral("before, 0 dialogs: The disk is full.")});
    ASSERT_EQ(f.Dialogs->Shown.size(), 1u);
    EXPECT_EQ(f.Dialogs->Shown[0].Message, QStringLiteral("Not saved: The disk is full."));
    ASSERT_EQ(f.Log.Sink->Entries().size(), 1u) << "the error is still logged with the message";
}

TEST(RunReportingFailure, ReportsNothingOnceTheCallerIsGone)
{
    Fixture f;
    QWidget owner;
    auto *caller = new QObject;
    bool before = false;
    auto running = RunReportingFailure(f.Reporter,
                                       {.Operation = QStringLiteral("saving the file"),
                                        .Owner = &owner,
                                        .Caller = caller,
                                        .Before =
                                            [&](const std::exception_ptr &) {
                                                before = true;
                                            }},
                                       [] { return FailLaterAsync(); });
    delete caller;
    EXPECT_FALSE(RunUntilDone(std::move(running)));
    EXPECT_FALSE(before);
    EXPECT_TRUE(f.Dialogs->Shown.empty());
    EXPECT_TRUE(f.Log.Sink->Entries().empty());
}
