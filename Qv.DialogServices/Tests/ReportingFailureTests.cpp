#include <Qv.DialogServices/OperationFailureReporter.h>
#include <Qv.DialogServices/ReportingFailure.h>
#include <Qv.Platform/Exceptions.h>
#include <Qv.TestSupport/AsyncTest.h>
#include <Qv.TestSupport/CapturingLogSink.h>
#include <Qv.TestSupport/ScriptedMessageDialogService.h>

#include <QCoro/QCoroTimer>
#include <QTimer>
#include <QWidget>

#include <gmock/gmock.h>

#include <chrono>

using namespace Qv::DialogServices;
using namespace Qv::TestSupport;
using Qv::Platform::IOError;

namespace {

struct Fixture
{
    std::shared_ptr<ScriptedMessageDialogService> Dialogs
        = std::make_shared<ScriptedMessageDialogService>();
    CapturingLogger Log;
    std::shared_ptr<OperationFailureReporter> Reporter
        = OperationFailureReporter::CreateFrom(Dialogs, Log.Logger);
    QWidget Owner;
};

[[noreturn]] void FailDiskFull()
{
    throw IOError(QStringLiteral("The disk is full."));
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
        EXPECT_EQ(RunUntilDone(c.Run(
                      f, {.Operation = QStringLiteral("saving the file"), .Owner = &f.Owner})),
                  c.Succeeds);
        if (c.Succeeds) {
            EXPECT_TRUE(f.Dialogs->Shown.empty());
            continue;
        }
        ASSERT_EQ(f.Dialogs->Shown.size(), 1u);
        EXPECT_EQ(f.Dialogs->Shown[0].Message, SavingText);
        EXPECT_EQ(f.Dialogs->Shown[0].Owner, &f.Owner);
        ASSERT_EQ(f.Log.Sink->Entries().size(), 1u);
        EXPECT_EQ(f.Log.Sink->Entries()[0].Message, QStringLiteral("Saving the file failed"));
    }
}

TEST(RunReportingFailure, PutsTheStateStraightBeforeTheDialogAndCanWordItsOwnMessage)
{
    Fixture f;
    QStringList seen;
    const bool done = RunUntilDone(RunReportingFailure(
        f.Reporter,
        {.Operation = QStringLiteral("saving the file"),
         .Owner = &f.Owner,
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
    auto *caller = new QObject;
    bool before = false;
    auto running = RunReportingFailure(f.Reporter,
                                       {.Operation = QStringLiteral("saving the file"),
                                        .Owner = &f.Owner,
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
