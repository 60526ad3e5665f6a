#include <Qv.TestSupport/TestFolder.h>

#include <Qv.Infrastructure/JsonFileStore.h>
#include <Qv.Infrastructure/TestSupport/FaultInjectingFileOperations.h>
#include <Qv.Platform/Exceptions.h>
#include <Qv.TestSupport/AsyncTest.h>
#include <Qv.TestSupport/CapturingLogSink.h>
#include <Qv.TestSupport/FakeClock.h>
#include <Qv.TestSupport/FileSizeLimit.h>

#include <QDir>

#include <algorithm>

#include <gmock/gmock.h>

using namespace Qv::Infrastructure;
using namespace Qv::Platform;
using namespace Qv::TestSupport;
using namespace std::chrono_literals;
using Op = FaultInjectingFileOperations::Operation;
using Qv::TestSupport::TestFolder;
using testing::ElementsAre;
using testing::StrEq;
using testing::ThrowsMessage;

namespace {

struct Pair
{
    QString Name;
    std::int32_t Count = 0;
};

JsonContract<Pair> PairContract()
{
    JsonContract<Pair> contract;
    contract.Write = [](Json::JsonWriter &w, const Pair &p) {
        w.BeginObject();
        w.Member("Name", p.Name);
        w.Member("Count", p.Count);
        w.EndObject();
    };
    contract.Read = [](const Json::Value &v) {
        Json::RequireObject(v, "$");
        Pair p;
        if (const auto *name = Json::FindMember(v, "Name"))
            p.Name = Json::ReadString(*name, "$.Name");
        if (const auto *count = Json::FindMember(v, "Count"))
            p.Count = Json::ReadInt32(*count, "$.Count");
        return p;
    };
    contract.Options = {true, Json::NewLine::CrLf};
    return contract;
}

class Store : public testing::Test
{
protected:
    QString File() const { return m_Folder.Path(QStringLiteral("Data/Pair.json")); }
    QString Backup() const { return File() + QStringLiteral(".bak"); }
    void Put(const QByteArray &bytes)
    {
        QDir().mkpath(m_Folder.Path(QStringLiteral("Data")));
        m_Folder.Write(QStringLiteral("Data/Pair.json"), bytes);
    }
    QByteArray Stored() const { return m_Folder.Read(QStringLiteral("Data/Pair.json")); }
    QByteArray StoredBackup() const { return m_Folder.Read(QStringLiteral("Data/Pair.json.bak")); }
    void Save(const Pair &p) { RunUntilDone(m_Store.SaveAsync(p), m_Clock.get()); }
    QStringList Messages() const { return m_Log.Sink->Messages(); }

    TestFolder m_Folder;
    CapturingLogger m_Log{QStringLiteral("Owner")};
    std::shared_ptr<FakeClock> m_Clock = std::make_shared<FakeClock>();
    std::shared_ptr<FaultInjectingFileOperations> m_Files
        = std::make_shared<FaultInjectingFileOperations>();
    JsonFileStore<Pair> m_Store{File(), PairContract(), m_Log.Logger, m_Files, m_Clock};
};

} // namespace

TEST_F(Store, LoadsEachKindOfFile)
{
    struct Case
    {
        const char *name;
        std::optional<QByteArray> content;
        bool found;
        bool degraded;
        const char *warning;
    };
    const Case cases[] = {
        {"missing", std::nullopt, false, false, nullptr},
        {"empty", QByteArray(""), false, false, "JSON file '%1' is empty; treating it as absent"},
        {"white space", QByteArray(" \r\n "), false, true,
         "JSON file '%1' is malformed; treating it as absent"},
        {"truncated", QByteArray("{\"Name\": \"a"), false, true,
         "JSON file '%1' is malformed; treating it as absent"},
        {"wrong kind", QByteArray("{\"Count\": 1.5}"), false, true,
         "JSON file '%1' is malformed; treating it as absent"},
        {"null", QByteArray("null"), false, false, nullptr},
        {"document", QByteArray("{\"Name\":\"x\",\"Count\":3,\"Other\":[1]}"), true, false,
         nullptr},
        {"with BOM", QByteArray("\xEF\xBB\xBF{\"Count\":3}"), true, false, nullptr},
        {"UTF-16", QByteArray("\xFF\xFE{\0}\0", 6), false, true,
         "JSON file '%1' is malformed; treating it as absent"},
        // Read as a tree, this small file would take far more memory than it can need.
        {"far more than its size",
         "{\"Count\":3,\"Other\":[" + QByteArray("{},").repeated(100'000) + "{}]}", false, true,
         "JSON file '%1' is malformed; treating it as absent"},
    };
    for (const bool async : {false, true}) {
        for (const auto &c : cases) {
            SCOPED_TRACE(testing::Message() << c.name << (async ? " async" : " sync"));
            QFile::remove(File());
            if (c.content)
                Put(*c.content);
            m_Log.Sink->Clear();
            const auto loaded
                = async ? RunUntilDone(m_Store.LoadAsync(), m_Clock.get()) : m_Store.Load();
            EXPECT_EQ(loaded.has_value(), c.found);
            if (loaded) {
                EXPECT_EQ(loaded->Count, 3);
            }
            EXPECT_EQ(m_Store.LastLoadDegraded(), c.degraded);
            if (c.warning) {
                EXPECT_THAT(Messages(), ElementsAre(QString::fromLatin1(c.warning).arg(File())));
            } else {
                EXPECT_TRUE(Messages().isEmpty());
            }
            // A malformed file's parse error goes with the entry.
            for (const auto &entry : m_Log.Sink->Entries()) {
                EXPECT_EQ(entry.Level, LogLevel::Warning);
                EXPECT_EQ(entry.ErrorText.isEmpty(), !c.degraded);
            }
        }
    }
}

TEST_F(Store, ReadErrorsAreRetriedOnlyByTheAsynchronousLoad)
{
    Put("{\"Count\":3}");
    struct Case
    {
        const char *name;
        std::function<std::exception_ptr(const QString &)> error;
        const char *warning;
    };
    const Case cases[] = {
        {"locked", &FaultInjectingFileOperations::SharingViolation,
         "JSON file '%1' could not be read; treating it as absent"},
        {"denied", &FaultInjectingFileOperations::AccessDenied,
         "JSON file '%1' is inaccessible; treating it as absent"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        auto clock = std::make_shared<FakeClock>();
        auto files = std::make_shared<FaultInjectingFileOperations>();
        files->SetFault([&](const FaultInjectingFileOperations::Call &call) -> std::exception_ptr {
            return call.Op == Op::OpenForReading ? c.error(call.Path) : nullptr;
        });
        CapturingLogger log;
        JsonFileStore<Pair> store(File(), PairContract(), log.Logger, files, clock);

        EXPECT_FALSE(RunUntilDone(store.LoadAsync(), clock.get()).has_value());
        EXPECT_EQ(files->CountOf(Op::OpenForReading), 3);
        EXPECT_EQ(clock->RequestedDelays(), (std::vector<std::chrono::milliseconds>{100ms, 200ms}));
        EXPECT_TRUE(store.LastLoadDegraded());
        EXPECT_THAT(log.Sink->Messages(), ElementsAre(QString::fromLatin1(c.warning).arg(File())));

        log.Sink->Clear();
        EXPECT_FALSE(store.Load().has_value());
        EXPECT_EQ(files->CountOf(Op::OpenForReading), 4);
        EXPECT_THAT(log.Sink->Messages(), ElementsAre(QString::fromLatin1(c.warning).arg(File())));
    }

    // A transient failure that clears in time reads the document without a word.
    auto clock = std::make_shared<FakeClock>();
    auto files = std::make_shared<FaultInjectingFileOperations>();
    files->SetFault([&](const FaultInjectingFileOperations::Call &call) -> std::exception_ptr {
        if (call.Op == Op::OpenForReading && files->CountOf(Op::OpenForReading) < 3)
            return FaultInjectingFileOperations::SharingViolation(call.Path);
        return nullptr;
    });
    CapturingLogger log;
    JsonFileStore<Pair> store(File(), PairContract(), log.Logger, files, clock);
    EXPECT_EQ(RunUntilDone(store.LoadAsync(), clock.get())->Count, 3);
    EXPECT_TRUE(log.Sink->Messages().isEmpty());
}

TEST_F(Store, AsyncLoadObservesCancellation)
{
    Put("{\"Count\":3}");
    m_Files->SetFault([](const FaultInjectingFileOperations::Call &call) -> std::exception_ptr {
        return call.Op == Op::OpenForReading
                   ? FaultInjectingFileOperations::SharingViolation(call.Path)
                   : nullptr;
    });
    std::stop_source stop;
    TaskProbe<std::optional<Pair>> load(m_Store.LoadAsync(stop.get_token()));
    EXPECT_FALSE(load.IsDone());
    stop.request_stop();
    ASSERT_TRUE(load.IsDone());
    EXPECT_THROW(load.Result(), OperationCanceledError);
    EXPECT_FALSE(m_Store.LastLoadDegraded());
}

TEST_F(Store, SavesCreateTheFolderAndWriteTheContractsBytes)
{
    Save({QStringLiteral("Zürich"), 2});
    EXPECT_EQ(Stored(), QByteArray("{\r\n  \"Name\": \"Z\\u00FCrich\",\r\n  \"Count\": 2\r\n}"));
    EXPECT_FALSE(m_Folder.Exists(QStringLiteral("Data/Pair.json.bak")));
    EXPECT_EQ(m_Store.Load()->Name, QStringLiteral("Zürich"));
}

// A file beyond the size limit is never read: it counts as unusable, so it is kept as ".bak"
// before a save replaces it. The file is sparse, so the test writes next to nothing.
TEST_F(Store, AnOversizedFileIsUnusableWithoutBeingRead)
{
    for (const bool async : {false, true}) {
        SCOPED_TRACE(async ? "async" : "sync");
        Put("{\"Count\":3}");
        {
            QFile file(File());
            ASSERT_TRUE(file.resize(Qv::Infrastructure::JsonFileStoreMaxDocumentBytes + 1));
        }
        m_Log.Sink->Clear();
        const int readsBefore = m_Files->CountOf(Op::OpenForReading);
        const auto loaded
            = async ? RunUntilDone(m_Store.LoadAsync(), m_Clock.get()) : m_Store.Load();
        EXPECT_FALSE(loaded.has_value());
        EXPECT_TRUE(m_Store.LastLoadDegraded());
        EXPECT_EQ(m_Files->CountOf(Op::OpenForReading), readsBefore);
        EXPECT_THAT(Messages(),
                    ElementsAre(QStringLiteral("JSON file '%1' is larger than 64 MiB; treating it "
                                               "as absent")
                                    .arg(File())));
    }
    Put("{\"Count\":3}");
    {
        QFile file(File());
        ASSERT_TRUE(file.resize(Qv::Infrastructure::JsonFileStoreMaxDocumentBytes));
    }
    // At the limit the file is read (and here found malformed by its padding).
    const int readsBefore = m_Files->CountOf(Op::OpenForReading);
    m_Store.Load();
    EXPECT_EQ(m_Files->CountOf(Op::OpenForReading), readsBefore + 1);
}

TEST_F(Store, AnEmptyFileIsOverwrittenWithoutABackup)
{
    Put("");
    m_Store.Load();
    Save({QStringLiteral("a"), 1});
    EXPECT_FALSE(m_Folder.Exists(QStringLiteral("Data/Pair.json.bak")));
}

TEST_F(Store, ADegradedFileIsBackedUpOnceBeforeItIsOverwritten)
{
    m_Folder.Write(QStringLiteral("x"), "");
    Put("{\"Name\": tru");
    QDir().mkpath(m_Folder.Path(QStringLiteral("Data")));
    m_Folder.Write(QStringLiteral("Data/Pair.json.bak"), "an older backup");
    EXPECT_FALSE(m_Store.Load().has_value());
    EXPECT_TRUE(m_Store.LastLoadDegraded());
    m_Log.Sink->Clear();

    Save({QStringLiteral("a"), 1});
    EXPECT_EQ(StoredBackup(), QByteArray("{\"Name\": tru"));
    EXPECT_EQ(m_Store.Load()->Count, 1);
    EXPECT_THAT(
        Messages(),
        ElementsAre(QStringLiteral("JSON file '%1' was unusable when last loaded; backed it up to "
                                   "'%2' before overwriting")
                        .arg(File(), Backup())));
    EXPECT_FALSE(m_Store.LastLoadDegraded());

    m_Log.Sink->Clear();
    Save({QStringLiteral("b"), 2});
    EXPECT_TRUE(Messages().isEmpty());
    EXPECT_EQ(StoredBackup(), QByteArray("{\"Name\": tru"));
}

TEST_F(Store, AFailingBackupRefusesTheSaveAndLosesNothing)
{
    Put("{broken");
    m_Store.Load();
    // A folder in the place of the backup cannot be overwritten by a copy, even by root.
    QDir().mkpath(m_Folder.Path(QStringLiteral("Data/Pair.json.bak")));
    m_Log.Sink->Clear();

    TaskProbe<void> save(m_Store.SaveAsync({QStringLiteral("new"), 9}));
    save.Settle(m_Clock.get());
    ASSERT_TRUE(save.Failed());
    const auto creations = [this](const QString &target) {
        return std::count_if(m_Files->Calls().begin(), m_Files->Calls().end(), [&](const auto &c) {
            return c.Op == Op::CreateForWriting && c.Path.startsWith(target + QLatin1Char('.'))
                   && !c.Path.startsWith(target + QStringLiteral(".bak"));
        });
    };
    EXPECT_EQ(creations(Backup()), 3);
    EXPECT_EQ(m_Clock->RequestedDelays(), (std::vector<std::chrono::milliseconds>{100ms, 200ms}));
    EXPECT_EQ(Stored(), QByteArray("{broken"));
    EXPECT_TRUE(m_Store.LastLoadDegraded());
    EXPECT_EQ(creations(File()), 0);
    try {
        save.Result();
    } catch (const IOError &e) {
        const QString cause = MessageOf(e.InnerException());
        EXPECT_FALSE(cause.isEmpty());
        EXPECT_EQ(e.Message(), QStringLiteral("'%1' was not overwritten, because it could not "
                                              "first be backed up to '%2': %3")
                                   .arg(File(), Backup(), cause));
    }
    const auto entries = m_Log.Sink->Entries();
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_EQ(entries[0].Message,
              QStringLiteral("JSON file '%1' could not be backed up before overwriting a degraded "
                             "load; the save is refused")
                  .arg(File()));
    EXPECT_FALSE(entries[0].ErrorText.isEmpty());

    // Once the backup can be made, the next save makes it and goes through.
    QDir(m_Folder.Path(QStringLiteral("Data/Pair.json.bak"))).removeRecursively();
    Save({QStringLiteral("new"), 9});
    EXPECT_EQ(StoredBackup(), QByteArray("{broken"));
    EXPECT_EQ(m_Store.Load()->Count, 9);
}

TEST_F(Store, ABackupCutShortByAFullDiskLeavesTheOlderBackupWhole)
{
    const QByteArray damaged = "[" + QByteArray(5000, '1');
    Put(damaged);
    m_Store.Load();
    m_Folder.Write(QStringLiteral("Data/Pair.json.bak"), "an older backup");

    std::exception_ptr failure;
    {
        FileSizeLimit fullDisk(1000);
        TaskProbe<void> save(m_Store.SaveAsync({QStringLiteral("new"), 9}));
        save.Settle(m_Clock.get());
        failure = save.Error();
    }
    ASSERT_TRUE(failure);
    EXPECT_EQ(StoredBackup(), QByteArray("an older backup"));
    EXPECT_EQ(Stored(), damaged);
    EXPECT_TRUE(m_Folder.TempFiles().isEmpty());
    EXPECT_TRUE(m_Store.LastLoadDegraded());
    const QString message = MessageOf(failure);
    EXPECT_TRUE(message.contains(QStringLiteral("'%1': File too large").arg(Backup())))
        << message.toStdString();
    EXPECT_FALSE(message.contains(QStringLiteral(".tmp"))) << message.toStdString();
}

TEST_F(Store, ADegradedFileDeletedBeforeTheSaveNeedsNoBackup)
{
    Put("[");
    m_Store.Load();
    QFile::remove(File());
    m_Log.Sink->Clear();
    Save({QStringLiteral("a"), 1});
    EXPECT_TRUE(Messages().isEmpty());
    EXPECT_FALSE(m_Folder.Exists(QStringLiteral("Data/Pair.json.bak")));
    EXPECT_FALSE(m_Store.LastLoadDegraded());
}

TEST_F(Store, ASerialisationErrorLeavesTheFileAsItWas)
{
    Put("{\"Count\":3}");
    JsonContract<Pair> failing = PairContract();
    failing.Write = [](Json::JsonWriter &w, const Pair &) {
        w.Double(std::nan(""));
    };
    JsonFileStore<Pair> store(File(), failing, {}, m_Files, m_Clock);
    EXPECT_THROW(RunUntilDone(store.SaveAsync({}), m_Clock.get()), JsonError);
    EXPECT_EQ(Stored(), QByteArray("{\"Count\":3}"));
    EXPECT_EQ(m_Folder.Entries(), QStringList{"Data"});
}
