#include <Qv.AppServices.Core/RecentFilesManager.h>
#include <Qv.Infrastructure/AppDataService.h>
#include <Qv.Infrastructure/TestSupport/FaultInjectingFileOperations.h>
#include <Qv.TestSupport/AsyncTest.h>
#include <Qv.TestSupport/FakeClock.h>
#include <Qv.TestSupport/TestFolder.h>

#include <QDir>
#include <QFile>
#include <QSemaphore>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QThread>

#include <atomic>

#include <gmock/gmock.h>

using namespace Qv::AppServices::Core;
using namespace Qv::Infrastructure;
using namespace Qv::TestSupport;
using Operation = FaultInjectingFileOperations::Operation;

class RecentFiles : public testing::Test
{
protected:
    std::unique_ptr<RecentFilesManager> Make()
    {
        return std::make_unique<RecentFilesManager>(m_AppData, Qv::Platform::Logger{}, m_Files,
                                                    m_Clock);
    }
    QString FilePath() { return QDir(m_AppData.UserDataFolder()).filePath("RecentFiles.json"); }
    void WriteFile(const QByteArray &bytes) { ASSERT_TRUE(WriteFileBytes(FilePath(), bytes)); }
    QByteArray ReadFile() { return ReadFileBytes(FilePath()).value_or(QByteArray()); }
    static QStringList Paths(RecentFilesManager &manager)
    {
        QStringList paths;
        for (const auto &item : manager.RecentFilePaths())
            paths.push_back(item.FilePath());
        return paths;
    }
    void FailWrites()
    {
        m_Files->SetFault([](const FaultInjectingFileOperations::Call &call) {
            return call.Op == Operation::CreateForWriting
                       ? FaultInjectingFileOperations::AccessDenied(call.Path)
                       : nullptr;
        });
    }

    QTemporaryDir m_Dir;
    AppDataService m_AppData{QStringLiteral("Orvane"), QStringLiteral("ZuZiva"), m_Dir.path()};
    std::shared_ptr<FaultInjectingFileOperations> m_Files
        = std::make_shared<FaultInjectingFileOperations>();
    std::shared_ptr<FakeClock> m_Clock = std::make_shared<FakeClock>();
};

TEST_F(RecentFiles, WritesTheListIndentedWithEscapedBackslashes)
{
    auto manager = Make();
    RunUntilDone(manager->AddOrUpdateAsync(QStringLiteral("C:\\Work\\Mars & Venus.orvane")));
    RunUntilDone(manager->AddOrUpdateAsync(QStringLiteral("/home/ann/b.orvane")));
    EXPECT_EQ(ReadFile(),
              QByteArray("[\r\n"
                         "  {\r\n"
                         "    \"FilePath\": \"/home/ann/b.orvane\"\r\n"
                         "  },\r\n"
                         "  {\r\n"
                         "    \"FilePath\": \"C:\\\\Work\\\\Mars \\u0026 Venus.orvane\"\r\n"
                         "  }\r\n"
                         "]"));
}

TEST_F(RecentFiles, KeepsTheNewestFirstWithoutDuplicatesAndAtMostSevenAfterAnAddition)
{
    struct Case
    {
        const char *Name;
        QStringList Stored;
        QString Added;
        QStringList Expected;
    };
    const QStringList ten{"1", "2", "3", "4", "5", "6", "7", "8", "9", "10"};
    const Case cases[] = {
        {"a new path goes on top", {"a", "b"}, "c", {"c", "a", "b"}},
        {"a known path moves to the top", {"a", "b", "c"}, "b", {"b", "a", "c"}},
        {"another letter case is another path", {"a", "b"}, "B", {"B", "a", "b"}},
        {"an eighth path drops the oldest",
         {"1", "2", "3", "4", "5", "6", "7"},
         "8",
         {"8", "1", "2", "3", "4", "5", "6"}},
        {"a longer hand-edited list is trimmed", ten, "x", {"x", "1", "2", "3", "4", "5", "6"}},
        {"only the first duplicate is removed", {"a", "b", "a"}, "a", {"a", "b", "a"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.Name);
        QByteArray json = "[";
        for (const QString &path : c.Stored)
            json += (json.size() > 1 ? "," : "") + ("{\"FilePath\":\"" + path.toUtf8() + "\"}");
        WriteFile(json + "]");
        auto manager = Make();
        RunUntilDone(manager->LoadAsync());
        EXPECT_EQ(Paths(*manager), c.Stored) << "loading keeps the file as it is";
        RunUntilDone(manager->AddOrUpdateAsync(c.Added));
        EXPECT_EQ(Paths(*manager), c.Expected);
        EXPECT_TRUE(manager->IsRecentFileAvailable());
    }
}

TEST_F(RecentFiles, SkipsEntriesWithoutAPathAndReadsAnUnusableFileAsEmpty)
{
    WriteFile(
        R"([{"FilePath":"a"},null,{},{"FilePath":""},{"FilePath":null,"X":1},{"FilePath":"b"}])");
    auto manager = Make();
    RunUntilDone(manager->LoadAsync());
    EXPECT_EQ(Paths(*manager), (QStringList{"a", "b"}));

    WriteFile("{not json");
    auto damaged = Make();
    RunUntilDone(damaged->LoadAsync());
    EXPECT_TRUE(damaged->RecentFilePaths().IsEmpty());
    EXPECT_FALSE(damaged->IsRecentFileAvailable());
}

TEST_F(RecentFiles, RemoveSavesEvenWhenThePathIsNotThere)
{
    auto manager = Make();
    RunUntilDone(manager->AddOrUpdateAsync(QStringLiteral("a")));
    QFile::remove(FilePath());
    RunUntilDone(manager->RemoveAsync(QStringLiteral("zzz")));
    EXPECT_TRUE(QFile::exists(FilePath()));
    RunUntilDone(manager->RemoveAsync(QStringLiteral("a")));
    EXPECT_EQ(ReadFile(), QByteArray("[]"));
    EXPECT_FALSE(manager->IsRecentFileAvailable());
}

TEST_F(RecentFiles, AFailedSaveIsPassedOnWhileAvailabilityFollowsTheList)
{
    auto manager = Make();
    QSignalSpy availability(manager.get(), &IRecentFilesManager::IsRecentFileAvailableChanged);
    FailWrites();
    TaskProbe<void> add(manager->AddOrUpdateAsync(QStringLiteral("a")));
    EXPECT_THROW(add.Wait(), Qv::Platform::UnauthorizedAccessError);
    EXPECT_EQ(Paths(*manager), QStringList{"a"});
    EXPECT_TRUE(manager->IsRecentFileAvailable());
    EXPECT_EQ(availability.count(), 1);

    TaskProbe<void> remove(manager->RemoveAsync(QStringLiteral("a")));
    EXPECT_THROW(remove.Wait(), Qv::Platform::UnauthorizedAccessError);
    EXPECT_FALSE(manager->IsRecentFileAvailable());
}

TEST_F(RecentFiles, ConcurrentLoadsShareOneReadAndTheListLoadsOnce)
{
    WriteFile(R"([{"FilePath":"a"}])");
    int failures = 1;
    m_Files->SetFault([&](const FaultInjectingFileOperations::Call &call) -> std::exception_ptr {
        if (call.Op == Operation::OpenForReading && failures-- > 0)
            return FaultInjectingFileOperations::SharingViolation(call.Path);
        return nullptr;
    });
    auto manager = Make();
    TaskProbe<void> first(manager->LoadAsync());
    TaskProbe<void> second(manager->LoadAsync());
    EXPECT_FALSE(first.IsDone()) << "the first read waits to try again";
    second.Wait(m_Clock.get());
    first.Wait(m_Clock.get());
    EXPECT_EQ(m_Files->CountOf(Operation::OpenForReading), 2) << "one failed read and its retry";
    EXPECT_EQ(Paths(*manager), QStringList{"a"});
    RunUntilDone(manager->LoadAsync());
    EXPECT_EQ(m_Files->CountOf(Operation::OpenForReading), 2) << "loaded once";
}

TEST_F(RecentFiles, TheListChangesAtOnceWhileItsWritesFollowInTheBackgroundInOrder)
{
    auto manager = Make();
    RunUntilDone(manager->LoadAsync());
    // The first write is held on its worker until the test lets it go.
    QSemaphore begun;
    QSemaphore gate;
    QThread *const uiThread = QThread::currentThread();
    std::atomic<bool> wroteOnUiThread = false;
    m_Files->SetFault([&](const FaultInjectingFileOperations::Call &call) -> std::exception_ptr {
        if (call.Op == Operation::CreateForWriting) {
            wroteOnUiThread = wroteOnUiThread || QThread::currentThread() == uiThread;
            begun.release();
            gate.acquire();
        }
        return nullptr;
    });

    TaskProbe<void> addA(manager->AddOrUpdateAsync(QStringLiteral("a")));
    ASSERT_TRUE(begun.tryAcquire(1, 10000));
    TaskProbe<void> addB(manager->AddOrUpdateAsync(QStringLiteral("b")));
    TaskProbe<void> removeA(manager->RemoveAsync(QStringLiteral("a")));
    EXPECT_EQ(Paths(*manager), QStringList{"b"}) << "the menu follows at once";
    EXPECT_TRUE(manager->IsRecentFileAvailable());
    EXPECT_FALSE(RunUntilDone(manager->WaitForSavesAsync(std::chrono::milliseconds(20))));

    gate.release(2);
    EXPECT_TRUE(RunUntilDone(manager->WaitForSavesAsync(std::chrono::seconds(10))));
    EXPECT_TRUE(addA.IsDone() && addB.IsDone() && removeA.IsDone());
    EXPECT_FALSE(wroteOnUiThread);
    EXPECT_EQ(m_Files->CountOf(Operation::CreateForWriting), 2)
        << "the two changes made during the first write are written together";
    auto reloaded = Make();
    RunUntilDone(reloaded->LoadAsync());
    EXPECT_EQ(Paths(*reloaded), QStringList{"b"}) << "the last change is the one on disk";
}
