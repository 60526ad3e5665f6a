/*
 * Checks that AtomicFileWriter replaces a file as a whole or not at all. A write fills a temporary
 * file beside the target and then moves it into place, or replaces the target if it exists;
 * transient errors restart the whole attempt after a growing pause. Fault-injecting file
 * operations count and fail single calls, and a fake clock plays the pauses without real waiting.
 * Other tests use the real file system, a pool thread or a child process that is killed, and look
 * at what a reader finds and which temporary files remain.
 */
#include <Qv.TestSupport/TestFolder.h>

#include <Qv.Infrastructure/AtomicFileWriter.h>
#include <Qv.Infrastructure/TestSupport/FaultInjectingFileOperations.h>
#include <Qv.Platform/Exceptions.h>
#include <Qv.TestSupport/AsyncTest.h>
#include <Qv.TestSupport/FakeClock.h>
#include <Qv.TestSupport/FileSizeLimit.h>

#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QThreadPool>

#include <gmock/gmock.h>

#include <random>

#include <csignal>
#include <sys/wait.h>
#include <unistd.h>

using namespace Qv::Infrastructure;
using namespace Qv::Platform;
using namespace Qv::TestSupport;
using namespace std::chrono_literals;
using Op = FaultInjectingFileOperations::Operation;
using Qv::TestSupport::TestFolder;

namespace {

// Gives each test a fresh folder, clock and call counter, so counts and recorded delays start from
// zero.
class AtomicWrite : public testing::Test
{
protected:
    // Runs the write to its end on the fake clock and lets its error through, so callers can wrap
    // it in EXPECT_THROW.
    void Write(const QString &name, const QByteArray &bytes)
    {
        RunUntilDone(m_Writer.WriteAsync(m_Folder.Path(name), AtomicFileWriter::Bytes(bytes)),
                     m_Clock.get());
    }

    TestFolder m_Folder;
    std::shared_ptr<FakeClock> m_Clock = std::make_shared<FakeClock>();
    std::shared_ptr<FaultInjectingFileOperations> m_Files
        = std::make_shared<FaultInjectingFileOperations>();
    // Must stay below m_Files and m_Clock: members are initialised in the order of declaration,
    // and the writer needs both already made.
    AtomicFileWriter m_Writer{m_Files, m_Clock};
};

} // namespace

TEST_F(AtomicWrite, CreatesByMoveThenReplacesAndLeavesNoTemporaryFile)
{
    Write(QStringLiteral("a.json"), "first");
    // The counts tell the two ways of finishing apart: a target that does not exist is moved to
    // without replacing, an existing one is replaced.
    EXPECT_EQ(m_Files->CountOf(Op::MoveFileNoReplace), 1);
    EXPECT_EQ(m_Files->CountOf(Op::ReplaceFile), 0);
    EXPECT_EQ(m_Folder.Read(QStringLiteral("a.json")), QByteArray("first"));

    Write(QStringLiteral("a.json"), "second, longer");
    EXPECT_EQ(m_Files->CountOf(Op::ReplaceFile), 1);
    EXPECT_EQ(m_Folder.Read(QStringLiteral("a.json")), QByteArray("second, longer"));
    // The listing covers the whole folder, so a temporary file left by either write would show up
    // here.
    EXPECT_EQ(m_Folder.Entries(), QStringList{"a.json"});
}

TEST_F(AtomicWrite, TemporaryNamesLieBesideTheTargetAndDiffer)
{
    const QString target = m_Folder.Path(QStringLiteral("x.json"));
    // The target is escaped because its path contains dots, which would otherwise match anything.
    // A matching name is x.json.a1b2c3d4.e5f.tmp: eight characters, then three, from lower-case
    // letters and digits.
    const QRegularExpression form(QStringLiteral("^%1\\.[a-z0-9]{8}\\.[a-z0-9]{3}\\.tmp$")
                                      .arg(QRegularExpression::escape(target)));
    const QString a = AtomicFileWriter::MakeTempPath(target);
    EXPECT_TRUE(form.match(a).hasMatch()) << a.toStdString();
    // Two writes of the same target must not share a temporary file, so a second call has to give
    // another name.
    EXPECT_NE(a, AtomicFileWriter::MakeTempPath(target));
}

TEST_F(AtomicWrite, AFailingCallbackLeavesTheOldFileAndIsNotRetried)
{
    m_Folder.Write(QStringLiteral("a.json"), "old");
    const auto failing = [](QIODevice &stream) -> QCoro::Task<void> {
        stream.write("partial");
        throw JsonError(QStringLiteral("cannot serialise"));
        // Never reached, but it makes the lambda a coroutine. Without it the error would leave the
        // call itself instead of being stored in the task.
        co_return;
    };
    EXPECT_THROW(RunUntilDone(m_Writer.WriteAsync(m_Folder.Path(QStringLiteral("a.json")), failing),
                              m_Clock.get()),
                 JsonError);
    EXPECT_EQ(m_Folder.Read(QStringLiteral("a.json")), QByteArray("old"));
    EXPECT_EQ(m_Folder.Entries(), QStringList{"a.json"});
    // Each attempt creates one temporary file, so this count is the number of attempts. One
    // creation and no requested delay mean no retry.
    EXPECT_EQ(m_Files->CountOf(Op::CreateForWriting), 1);
    EXPECT_TRUE(m_Clock->RequestedDelays().empty());
}

TEST_F(AtomicWrite, RetriesTransientErrorsOnTheScheduleAndGivesUpAfterFive)
{
    m_Folder.Write(QStringLiteral("a.json"), "old");
    struct Case
    {
        const char *name;
        std::chrono::milliseconds heldFor;
        bool succeeds;
        int attempts;
        std::vector<std::chrono::milliseconds> pauses;
    };
    // The pauses grow by 100 ms, so attempts fall at 0, 100, 300, 600 and 1000 ms. A file released
    // after 250 ms is still held at 100 and free at 300, which makes the third attempt succeed. A
    // file held for an hour outlasts all five.
    const Case cases[] = {
        {"released after 250 ms", 250ms, true, 3, {100ms, 200ms}},
        {"held throughout", 1h, false, 5, {100ms, 200ms, 300ms, 400ms}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        auto clock = std::make_shared<FakeClock>();
        auto files = std::make_shared<FaultInjectingFileOperations>();
        // The fault depends on the fake time and not on a count of calls, so it ends by itself
        // once the pauses add up to heldFor.
        files->SetFault([&](const FaultInjectingFileOperations::Call &call) -> std::exception_ptr {
            if (call.Op == Op::ReplaceFile && clock->Elapsed() < c.heldFor)
                return FaultInjectingFileOperations::SharingViolation(call.Path);
            return nullptr;
        });
        AtomicFileWriter writer(files, clock);
        TaskProbe<void> write(writer.WriteAsync(m_Folder.Path(QStringLiteral("a.json")),
                                                AtomicFileWriter::Bytes("new")));
        // Jumps from one pause to the end of the next. The loop also ends when the clock has
        // nothing left to advance to, so a write that hangs fails the assertion below instead of
        // spinning forever.
        while (!write.IsDone() && clock->AdvanceToNextDue()) { }
        ASSERT_TRUE(write.IsDone());
        EXPECT_EQ(!write.Failed(), c.succeeds);
        EXPECT_EQ(files->CountOf(Op::CreateForWriting), c.attempts);
        EXPECT_EQ(clock->RequestedDelays(), c.pauses);
        EXPECT_EQ(m_Folder.Read(QStringLiteral("a.json")),
                  c.succeeds ? QByteArray("new") : QByteArray("old"));
        // Holds after failed attempts as well: each one has to remove its own temporary file
        // before the next begins.
        EXPECT_TRUE(m_Folder.TempFiles().isEmpty());
        if (!c.succeeds) {
            // 100 + 200 + 300 + 400 ms: there is no further pause after the fifth attempt.
            EXPECT_EQ(clock->Elapsed(), 1000ms);
            EXPECT_THROW(write.Result(), IOError);
        }
        // The first case leaves "new" behind; the next one needs the old content again to show
        // that a failed write kept it.
        m_Folder.Write(QStringLiteral("a.json"), "old");
    }
}

TEST_F(AtomicWrite, NonTransientErrorsEndTheWriteAtOnce)
{
    // A missing folder, denied access and an unknown I/O error are not retried.
    EXPECT_THROW(Write(QStringLiteral("missing/a.json"), "x"), DirectoryNotFoundError);
    // The target b.json does not exist, so the write ends with the move and not with a
    // replacement; the fault has to sit on that call to be hit.
    m_Files->SetFault([](const FaultInjectingFileOperations::Call &call) -> std::exception_ptr {
        if (call.Op == Op::MoveFileNoReplace)
            return FaultInjectingFileOperations::AccessDenied(call.Path);
        return nullptr;
    });
    EXPECT_THROW(Write(QStringLiteral("b.json"), "x"), UnauthorizedAccessError);
    EXPECT_TRUE(m_Clock->RequestedDelays().empty());
    EXPECT_FALSE(m_Folder.Exists(QStringLiteral("b.json")));
    EXPECT_TRUE(m_Folder.TempFiles().isEmpty());
}

TEST(AtomicFileWriterRules, TransientErrorsAreThoseTheSystemMayClearSoon)
{
    struct Case
    {
        std::exception_ptr error;
        bool transient;
    };
    // Builds a plain IOError that differs only in its code, so these cases test the code alone.
    const auto io = [](int code) {
        return std::make_exception_ptr(IOError("x", nullptr, code));
    };
    // The type is judged as well as the code. A PathTooLongError with code 32 is permanent
    // although a plain IOError with 32 is transient, and a missing file may come back while a
    // missing folder is not waited for.
    const Case cases[] = {
        {std::make_exception_ptr(FileNotFoundError("x")), true},
        {std::make_exception_ptr(DirectoryNotFoundError("x")), false},
        {std::make_exception_ptr(PathTooLongError("x", nullptr, 32)), false},
        {io(32), true},
        {io(33), true},
        {io(183), true},
        {io(1175), true},
        {io(1176), true},
        {io(1177), true},
        {io(5), false},
        {io(-28), false},
        {io(0), false},
        {std::make_exception_ptr(UnauthorizedAccessError("x")), false},
        {std::make_exception_ptr(JsonError("x")), false},
    };
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(AtomicFileWriter::IsTransient(cases[i].error), cases[i].transient);
    }
}

TEST_F(AtomicWrite, AFailureAtAnyStepLeavesTheOldOrTheNewContentWhole)
{
    // Make each file-system call of one write fail in turn (with an error that is not retried)
    // and check what a reader would find afterwards.
    for (const bool targetExists : {true, false}) {
        // Has no upper bound: failAt rises until a run ends before reaching it. A step added to
        // the writer is therefore covered without changing the test.
        for (int failAt = 1;; ++failAt) {
            SCOPED_TRACE(testing::Message()
                         << "target exists " << targetExists << ", call " << failAt);
            TestFolder folder;
            if (targetExists)
                folder.Write(QStringLiteral("a.json"), "old content");
            auto files = std::make_shared<FaultInjectingFileOperations>();
            int calls = 0;
            bool injected = false;
            files->SetFault([&](const FaultInjectingFileOperations::Call &) -> std::exception_ptr {
                // Only the call numbered failAt fails. The calls after it, such as the clean-up,
                // work normally.
                if (++calls != failAt)
                    return nullptr;
                injected = true;
                return std::make_exception_ptr(IOError(QStringLiteral("injected"), nullptr, -5));
            });
            AtomicFileWriter writer(files, m_Clock);
            TaskProbe<void> write(writer.WriteAsync(folder.Path(QStringLiteral("a.json")),
                                                    AtomicFileWriter::Bytes("new content")));
            // Settling waits for the end without rethrowing, since most runs are meant to fail and
            // the file is what counts.
            write.Settle(m_Clock.get());
            const QByteArray seen = folder.Read(QStringLiteral("a.json"));
            if (!injected) {
                // Past the last call: the write went through untouched.
                EXPECT_EQ(seen, QByteArray("new content"));
                EXPECT_TRUE(folder.TempFiles().isEmpty());
                break;
            }
            // Reading an absent file gives the text "<missing>", which lets one comparison cover a
            // target that never existed.
            const QByteArray old
                = targetExists ? QByteArray("old content") : QByteArray("<missing>");
            EXPECT_TRUE(seen == old || seen == "new content") << seen.toStdString();
            // Only a failed deletion of the temporary file may leave it behind.
            const bool deleteFailed = files->Calls()[std::size_t(failAt - 1)].Op == Op::DeleteFile;
            // Calls are numbered from 1 but stored from 0, so with failAt 3 the failed call is at
            // index 2.
            if (!deleteFailed) {
                EXPECT_TRUE(folder.TempFiles().isEmpty());
            }
        }
    }
}

TEST(AtomicFileWriterCrash, AKilledWriterLeavesTheOldOrTheNewFile)
{
    // A child process rewrites the file over and over, alternating two contents of different
    // lengths; it is killed at a random moment, many times.
    TestFolder folder;
    const QString target = folder.Path(QStringLiteral("settings.json"));
    // Lengths of 3000 and 7003 bytes and distinct letters make a cut or mixed file differ from
    // both contents.
    const QByteArray a(3000, 'a');
    const QByteArray b = QByteArray(7000, 'b') + "end";
    {
        // The file has to exist before the first round, so that every write of the children is a
        // replacement.
        QFile f(target);
        f.open(QIODevice::WriteOnly);
        f.write(a);
    }
    // The fixed seed repeats the same pauses in each run, though the scheduler still decides where
    // in a write the kill lands.
    std::mt19937 random(12345);
    std::uniform_int_distribution<int> pauseUs(0, 4000);
    for (int round = 0; round < 40; ++round) {
        // The child reports through this pipe that its first write is over. Without it a short
        // pause could kill the child before it had written anything.
        int ready[2];
        ASSERT_EQ(::pipe(ready), 0);
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        // The child never leaves this block. If it did, it would go on with the test and delete
        // the folder the parent is still using.
        if (child == 0) {
            ::close(ready[0]);
            AtomicFileWriter writer;
            bool signalled = false;
            for (unsigned i = 0;; ++i) {
                // Nothing here suspends, so each write runs to its end without an event loop.
                auto task = writer.WriteAsync(target, AtomicFileWriter::Bytes(i % 2 ? b : a));
                // One byte is enough; a byte for each write would fill the pipe, which the parent
                // reads only once, and stop the child.
                if (!signalled) {
                    (void)!::write(ready[1], "r", 1);
                    signalled = true;
                }
            }
        }
        ::close(ready[1]);
        char byte = 0;
        // The parent has closed its own writing end first, so if the child dies early this returns
        // 0 and fails the assertion instead of blocking.
        ASSERT_EQ(::read(ready[0], &byte, 1), 1);
        ::close(ready[0]);
        // The random kill point is the point of this test, not a wait for a condition.
        ::usleep(useconds_t(pauseUs(random)));
        ::kill(child, SIGKILL);
        // Waiting for the child makes sure it is gone before the file is read, and keeps dead
        // processes from piling up over 40 rounds.
        int status = 0;
        ::waitpid(child, &status, 0);
        QFile f(target);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        const QByteArray seen = f.readAll();
        ASSERT_TRUE(seen == a || seen == b) << "round " << round << ": " << seen.size() << " bytes";
        // Leftover temporary files of killed writers are expected; clear them for the next round.
        for (const auto &name : folder.TempFiles())
            QFile::remove(folder.Path(name));
    }
    // A successful write afterwards leaves nothing beside the file.
    AtomicFileWriter writer;
    // The default writer has no fake clock, so none is passed here.
    RunUntilDone(writer.WriteAsync(target, AtomicFileWriter::Bytes("done")));
    EXPECT_EQ(folder.Entries(), QStringList{"settings.json"});
}

TEST_F(AtomicWrite, FailuresNameTheTargetAndTheSystemsCause)
{
    m_Folder.Write(QStringLiteral("a.json"), "old");
    // The first case fails while the content is written, the second already when the temporary
    // file is created. Both must give a message of the same form.
    const std::pair<QString, QString> cases[] = {
        {QStringLiteral("a.json"), QStringLiteral("File too large")},
        {QStringLiteral("missing/a.json"), QStringLiteral("No such file or directory")},
    };
    for (const auto &[name, cause] : cases) {
        SCOPED_TRACE(cause.toStdString());
        QString message;
        {
            // Allows 1000 bytes where 5000 are written. The inner scope lifts the limit before the
            // checks that follow.
            FileSizeLimit fullDisk(1000);
            try {
                Write(name, QByteArray(5000, 'x'));
            } catch (const IOError &e) {
                message = e.Message();
            }
        }
        // The path is that of the target the caller asked for, not the temporary file on which the
        // system reported the error.
        EXPECT_EQ(message,
                  QStringLiteral("Could not write '%1': %2.").arg(m_Folder.Path(name), cause));
        EXPECT_EQ(m_Folder.Read(QStringLiteral("a.json")), QByteArray("old"));
        EXPECT_TRUE(m_Folder.TempFiles().isEmpty());
    }
}

TEST_F(AtomicWrite, AFileNameAtTheSystemsLimitCanBeSaved)
{
    // 255 bytes each in UTF-8, the longest name the file system stores.
    const QString names[] = {
        QString(250, u'n') + QStringLiteral(".json"),
        QString(125, u'\u00FC') + QStringLiteral(".json"),
        QStringLiteral("\U0001F600").repeated(62) + QStringLiteral("xy.json"),
    };
    for (const QString &name : names) {
        SCOPED_TRACE(name.toStdString());
        ASSERT_EQ(QFile::encodeName(name).size(), 255);
        // The first write creates the file and the second replaces it, so both ways of finishing
        // meet the long name.
        Write(name, "first");
        Write(name, "second");
        EXPECT_EQ(m_Folder.Read(name), QByteArray("second"));
        EXPECT_TRUE(m_Folder.TempFiles().isEmpty());
        QFile::remove(m_Folder.Path(name));
    }
}

TEST_F(AtomicWrite, ASymbolicLinkStaysALinkAndTheFileItLeadsToGetsTheContent)
{
    QDir().mkpath(m_Folder.Path(QStringLiteral("real")));
    m_Folder.Write(QStringLiteral("real/settings.json"), "old");
    const QString real = m_Folder.Path(QStringLiteral("real/settings.json"));
    struct Case
    {
        const char *link;
        QString leadsTo;
        const char *file;
    };
    // A relative target counts from the folder of the link. The order matters: chained.json leads
    // to relative.json, which the first case has made. The dangling link leads to a file that does
    // not exist yet, and the write must create it there.
    const Case cases[] = {
        {"relative.json", QStringLiteral("real/settings.json"), "real/settings.json"},
        {"absolute.json", real, "real/settings.json"},
        {"chained.json", QStringLiteral("relative.json"), "real/settings.json"},
        {"dangling.json", QStringLiteral("real/new.json"), "real/new.json"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.link);
        const QString link = m_Folder.Path(QString::fromLatin1(c.link));
        ASSERT_EQ(::symlink(QFile::encodeName(c.leadsTo).constData(),
                            QFile::encodeName(link).constData()),
                  0);
        // The content differs for each link, so a case cannot pass on what the one before it
        // wrote.
        const QByteArray content = QByteArray("through ") + c.link;
        Write(QString::fromLatin1(c.link), content);
        // Moving a temporary file onto the link's own path would turn the link into a regular
        // file.
        EXPECT_TRUE(QFileInfo(link).isSymLink());
        EXPECT_EQ(m_Folder.Read(QString::fromLatin1(c.file)), content);
        EXPECT_TRUE(m_Folder.TempFiles().isEmpty());
        // The file that receives the content lies in this folder, so it is searched for leftovers
        // as well.
        EXPECT_TRUE(QDir(m_Folder.Path(QStringLiteral("real")))
                        .entryList(QDir::Files | QDir::Hidden)
                        .filter(QStringLiteral(".tmp"))
                        .isEmpty());
    }
}

TEST(SystemFileOperations, ANewFileIsNeverOpenedThroughWhatIsAlreadyAtItsName)
{
    // Whatever another user planted at the name a writer is about to create must not redirect
    // the write into another file.
    const auto hardLink = [](const QString &from, const QString &to) {
        return ::link(QFile::encodeName(from).constData(), QFile::encodeName(to).constData()) == 0;
    };
    const auto softLink = [](const QString &from, const QString &to) {
        return QFile::link(from, to);
    };
    const std::pair<const char *, std::function<bool(const QString &, const QString &)>> cases[]
        = {{"hard link", hardLink}, {"symbolic link", softLink}};
    for (const auto &[name, plant] : cases) {
        SCOPED_TRACE(name);
        TestFolder folder;
        folder.Write(QStringLiteral("victim"), "precious");
        const QString planted = folder.Path(QStringLiteral("a.json.abcdefgh.ijk.tmp"));
        ASSERT_TRUE(plant(folder.Path(QStringLiteral("victim")), planted));
        try {
            // The first path is the one to create, the second the one named in the error, which is
            // why the message is checked for a.json and not for the planted name.
            IFileOperations::System()->CreateForWriting(planted, folder.Path("a.json"));
            ADD_FAILURE() << "the planted name was opened";
        } catch (const IOError &e) {
            EXPECT_EQ(e.ErrorCode(), FileErrorCodes::AlreadyExists);
            EXPECT_THAT(e.Message().toStdString(),
                        testing::HasSubstr("'" + folder.Path("a.json").toStdString() + "'"));
        }
        // Opening the planted name with truncation would have emptied this file even if nothing
        // was written.
        EXPECT_EQ(folder.Read(QStringLiteral("victim")), QByteArray("precious"));
    }
}

TEST(AtomicFileWriterThreads, ARetriedWriteFinishesOnAPoolThread)
{
    // A pool thread runs no event loop, so its pauses cannot wait for a timer.
    TestFolder folder;
    folder.Write(QStringLiteral("a.json"), "old");
    auto files = std::make_shared<FaultInjectingFileOperations>();
    // Atomic because the fault runs on the pool thread. The value 1 lets the first replacement
    // fail; the second finds 0 and goes through. Other operations do not count it down, as the
    // test of the operation comes first.
    std::atomic<int> failures = 1;
    files->SetFault([&](const FaultInjectingFileOperations::Call &call) -> std::exception_ptr {
        if (call.Op == Op::ReplaceFile && failures-- > 0)
            return FaultInjectingFileOperations::SharingViolation(call.Path);
        return nullptr;
    });
    // No fake clock is given, so the pause before the second attempt passes in real time.
    const AtomicFileWriter writer(files);
    QThreadPool pool;
    auto done = StartOnPool(pool, [&] {
        return writer.WriteAsync(folder.Path(QStringLiteral("a.json")),
                                 AtomicFileWriter::Bytes("new"));
    });
    ASSERT_EQ(done.wait_for(10s), std::future_status::ready) << "the write never finished";
    // The future carries the error of the task, and null means that it succeeded.
    EXPECT_EQ(done.get(), nullptr);
    EXPECT_EQ(folder.Read(QStringLiteral("a.json")), QByteArray("new"));
    EXPECT_EQ(files->CountOf(Op::CreateForWriting), 2);
}

// A writer that ended before it could delete its temporary file (a crash, a kill) leaves it
// behind; the next write of the same file deletes those of its own making that nobody holds, and
// nothing else: not another file's, not other names, not one a writer in this or another
// program still holds, not one just made.
TEST(AtomicFileWriterLeftovers, TheNextWriteDeletesAbandonedTemporaryFilesOfItsTarget)
{
    TestFolder folder;
    const QString target = folder.Path(QStringLiteral("Plan.orvane"));
    const QDateTime longAgo = QDateTime::currentDateTime().addSecs(-3600);
    // Makes a leftover and, if asked, dates it back one hour, so that age can be tested without
    // waiting.
    const auto make = [&](const QString &name, bool old) {
        folder.Write(name, "left behind");
        if (old) {
            QFile file(folder.Path(name));
            ASSERT_TRUE(file.open(QIODevice::ReadWrite));
            ASSERT_TRUE(file.setFileTime(longAgo, QFileDevice::FileModificationTime));
        }
    };
    // This file and the next are the only ones to be deleted: right target, right form, old, and
    // held by nobody.
    make(QStringLiteral("Plan.orvane.abcdefgh.xyz.tmp"), true);
    make(QStringLiteral("Plan.orvane.0a1b2c3d.9z8.tmp"), true);
    // Has the right form but was just made, so it may belong to a writer that is about to fill it.
    make(QStringLiteral("Plan.orvane.bbbbbbbb.bbb.tmp"), false);
    // From here each name misses one condition: another target, no random parts, capital letters,
    // or something after the ending.
    make(QStringLiteral("Other.orvane.dddddddd.ddd.tmp"), true);
    make(QStringLiteral("Plan.orvane.old.tmp"), true);
    make(QStringLiteral("Plan.orvane.ABCDEFGH.abc.tmp"), true);
    make(QStringLiteral("Plan.orvane.abcdefgh.xyz.tmp.keep"), true);
    make(QStringLiteral("target-of-link"), true);
    // The name fits, but it is a link. Neither the link nor the file it leads to may go.
    ASSERT_TRUE(QFile::link(folder.Path(QStringLiteral("target-of-link")),
                            folder.Path(QStringLiteral("Plan.orvane.llllllll.lll.tmp"))));
    // A writer still at work, here or in another program: its file is held however old it is.
    const QString held = folder.Path(QStringLiteral("Plan.orvane.hhhhhhhh.hhh.tmp"));
    // The open device is what marks the file as held, so it has to live until the first write
    // below is over.
    auto writing = IFileOperations::System()->CreateForWriting(held, target);
    writing->write("half");
    {
        // Dated back only after the write above, and opened for reading and writing so that the
        // content is not truncated.
        QFile file(held);
        ASSERT_TRUE(file.open(QIODevice::ReadWrite));
        ASSERT_TRUE(file.setFileTime(longAgo, QFileDevice::FileModificationTime));
    }

    const AtomicFileWriter writer;
    RunUntilDone(writer.WriteAsync(target, AtomicFileWriter::Bytes("saved")));
    // Compared with the files made above, only the two abandoned ones are gone, and the target
    // itself has been added.
    EXPECT_EQ(
        folder.Entries(),
        (QStringList{"Other.orvane.dddddddd.ddd.tmp", "Plan.orvane", "Plan.orvane.ABCDEFGH.abc.tmp",
                     "Plan.orvane.abcdefgh.xyz.tmp.keep", "Plan.orvane.bbbbbbbb.bbb.tmp",
                     "Plan.orvane.hhhhhhhh.hhh.tmp", "Plan.orvane.llllllll.lll.tmp",
                     "Plan.orvane.old.tmp", "target-of-link"}));

    // Once its writer has let go of it, it is left behind like the others.
    writing.reset();
    {
        // Closing the device can still write buffered bytes and renew the date, so the file is
        // made old once more.
        QFile file(held);
        ASSERT_TRUE(file.open(QIODevice::ReadWrite));
        ASSERT_TRUE(file.setFileTime(longAgo, QFileDevice::FileModificationTime));
    }
    RunUntilDone(writer.WriteAsync(target, AtomicFileWriter::Bytes("saved again")));
    EXPECT_FALSE(folder.Exists(QStringLiteral("Plan.orvane.hhhhhhhh.hhh.tmp")));
}

TEST(AtomicFileWriterLeftovers, OnlyNamesTheWriterMakesCount)
{
    const QString target = QStringLiteral("/work/A Very Long Name.orvane");
    // Only names are compared, so nothing needs to exist on disk. The wrong ones include a missing
    // dot between the random parts, and parts of seven and four characters where eight and three
    // are due.
    const struct
    {
        QString Name;
        bool Counts;
    } cases[] = {
        {QFileInfo(AtomicFileWriter::MakeTempPath(target)).fileName(), true},
        {QStringLiteral("A Very Long Name.orvane.a1b2c3d4.e5f.tmp"), true},
        {QStringLiteral("A Very Long Name.orvane.a1b2c3d4.e5f.TMP"), false},
        {QStringLiteral("A Very Long Name.orvane.a1b2c3d4e5f.tmp"), false},
        {QStringLiteral("A Very Long Name.orvane.a1b2c3d.e5ff.tmp"), false},
        {QStringLiteral("A Very Long Name.orvane.a1b2-3d4.e5f.tmp"), false},
        {QStringLiteral("B Very Long Name.orvane.a1b2c3d4.e5f.tmp"), false},
        {QStringLiteral("A Very Long Name.orvane"), false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.Name.toStdString());
        EXPECT_EQ(AtomicFileWriter::IsTempNameOf(target, c.Name), c.Counts);
    }
    // A name at the system's limit is cut short in its temporary names, and they still count.
    const QString longTarget = QStringLiteral("/work/") + QString(250, QLatin1Char('n'));
    EXPECT_TRUE(AtomicFileWriter::IsTempNameOf(
        longTarget, QFileInfo(AtomicFileWriter::MakeTempPath(longTarget)).fileName()));
}
