#include "ShellFakes.h"

#include <Qv.AppShell/ViewModels/WorkspaceRepositoryBase.h>
#include <Qv.DialogServices/OperationFailureReporter.h>
#include <Qv.Infrastructure/JsonContract.h>
#include <Qv.Infrastructure/TestSupport/FaultInjectingFileOperations.h>
#include <Qv.TestSupport/AsyncTest.h>
#include <Qv.TestSupport/FileSizeLimit.h>
#include <Qv.TestSupport/TestFolder.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>

#include <gmock/gmock.h>

#include <atomic>
#include <thread>

using namespace ShellFakes;
using namespace Qv::TestSupport;
using Qv::AppShell::ProductIdentity;
using Qv::AppShell::ViewModels::WorkspaceRepositoryBase;
using Qv::Library::ColumnLayout;
using Qv::Library::DataGridLayout;
using Qv::Platform::Json::JsonWriter;
using Qv::Platform::Json::Value;

namespace {

class TestDocument final : public Qv::AppShell::Models::WorkspaceDocument<FakeSettings, FakeStudy>
{ };

// A small stand-in for the application's document contract: the workspace name, the studies
// (id, name, kind) and the layouts by id, with JSON null kept where the file holds it.
Qv::Infrastructure::JsonContract<TestDocument> FakeDocumentContract()
{
    Qv::Infrastructure::JsonContract<TestDocument> contract;
    contract.Options.Indented = true;
    contract.Write = [](JsonWriter &writer, const TestDocument &document) {
        writer.BeginObject();
        writer.Member("SchemaVersion", document.SchemaVersion());
        writer.Name("Workspace");
        writer.BeginObject();
        writer.Member("Name", document.Workspace()->Name());
        writer.EndObject();
        writer.Name("Studies");
        writer.BeginArray();
        for (const auto &study : *document.Studies()) {
            writer.BeginObject();
            writer.Member("Id", study->Id().toString(QUuid::WithoutBraces));
            writer.Member("Name", study->Name());
            writer.EndObject();
        }
        writer.EndArray();
        writer.Name("StudyLayouts");
        writer.BeginObject();
        for (const auto &[id, layout] : *document.StudyLayouts()) {
            writer.Name(id.toString(QUuid::WithoutBraces));
            layout->WriteJson(writer);
        }
        writer.EndObject();
        writer.EndObject();
    };
    contract.Read = [](const Value &root) {
        TestDocument document;
        const Value *workspace = Qv::Platform::Json::FindMember(root, "Workspace");
        if (workspace && workspace->is_null())
            document.SetWorkspace(nullptr);
        else if (workspace)
            document.Workspace()->SetName(
                Qv::Platform::Json::ReadString((*workspace)["Name"], "$"));
        const Value &studies = root["Studies"];
        if (studies.is_null()) {
            document.SetStudies(std::nullopt);
        } else {
            for (const Value &study : studies) {
                if (study.is_null()) {
                    document.Studies()->push_back(nullptr);
                    continue;
                }
                auto model = std::make_shared<FakeStudy>(
                    QString::fromStdString(study["Name"].get<std::string>()),
                    QUuid::fromString(QString::fromStdString(study["Id"].get<std::string>())));
                model->Plain = study.value("Plain", false);
                document.Studies()->push_back(model);
            }
        }
        const Value *layouts = Qv::Platform::Json::FindMember(root, "StudyLayouts");
        if (!layouts || layouts->is_null()) {
            document.SetStudyLayouts(std::nullopt);
        } else {
            for (auto it = layouts->begin(); it != layouts->end(); ++it)
                document.StudyLayouts()->Set(
                    QUuid::fromString(QString::fromStdString(it.key())),
                    std::make_shared<DataGridLayout>(DataGridLayout::ReadJson(it.value())));
        }
        return document;
    };
    return contract;
}

struct LegacyData
{
    std::optional<QString> Name;
    std::vector<std::pair<QString, QUuid>> Studies;
};

class TestRepository final :
    public WorkspaceRepositoryBase<TestWorkspace, FakeSettings, TestDocument, FakeStudy>
{
public:
    explicit TestRepository(std::shared_ptr<Qv::Infrastructure::IFileOperations> files
                            = Qv::Infrastructure::IFileOperations::System())
        : WorkspaceRepositoryBase(std::move(files))
    { }

    QStringList Forms;
    // Called as each study's view model is made.
    std::function<void()> StudyBuilt;
    // Called as the document is written into the file, on the writing thread.
    std::function<void()> Writing;
    std::shared_ptr<ScriptedMessageDialogService> Dialogs
        = std::make_shared<ScriptedMessageDialogService>();
    std::shared_ptr<RecordingActivity> Activity = std::make_shared<RecordingActivity>();

protected:
    const ProductIdentity &Product() const override { return m_Product; }
    std::shared_ptr<TestDocument> ReadDocument(Qv::Platform::FileSystem::FileReader &file,
                                               std::stop_token) const override
    {
        const Value root = Qv::Platform::Json::Parse(Qv::Platform::FileSystem::ReadToEnd(file));
        if (root.is_null())
            return nullptr;
        return std::make_shared<TestDocument>(m_Contract.Read(root));
    }
    void WriteDocument(const TestDocument &document, QIODevice &sink) const override
    {
        if (Writing)
            Writing();
        Qv::Infrastructure::AtomicFileWriter::WriteAll(sink, m_Contract.Serialize(document));
    }
    std::shared_ptr<FakeStudy> SnapshotStudy(const FakeStudy &study) const override
    {
        auto copy = std::make_shared<FakeStudy>(study.Name(), study.Id());
        copy->Plain = study.Plain;
        return copy;
    }
    std::any ReadLegacyWorkspace(Qv::Platform::FileSystem::FileReader &file,
                                 std::stop_token) const override
    {
        const Value root = Qv::Platform::Json::Parse(Qv::Platform::FileSystem::ReadToEnd(file));
        if (root.is_null())
            return {};
        LegacyData data;
        const Value *workspace = Qv::Platform::Json::FindMember(root, "Workspace");
        if (workspace && workspace->is_object())
            data.Name = QString::fromStdString((*workspace)["Name"].get<std::string>());
        for (const Value &study : root["StudyViewModels"])
            data.Studies.emplace_back(
                QString::fromStdString(study["Name"].get<std::string>()),
                QUuid::fromString(QString::fromStdString(study["Id"].get<std::string>())));
        return data;
    }
    std::unique_ptr<TestWorkspace> CreateLegacyWorkspace(std::any data) override
    {
        Forms << QStringLiteral("legacy");
        const auto &legacy = std::any_cast<const LegacyData &>(data);
        if (!legacy.Name)
            throw Qv::Platform::InvalidDataError(
                QStringLiteral("The file is not an Orvane workspace: it holds no Workspace."));
        std::vector<std::unique_ptr<StudyViewModel>> studies;
        for (const auto &[name, id] : legacy.Studies)
            studies.push_back(
                std::make_unique<FakeGeneratorStudy>(std::make_shared<FakeStudy>(name, id)));
        return Make(std::move(studies), *legacy.Name);
    }
    std::unique_ptr<TestWorkspace> CreateNewWorkspace() override
    {
        return Make({}, QStringLiteral("New workspace"));
    }
    std::unique_ptr<StudyViewModel> CreateStudyViewModel(std::shared_ptr<FakeStudy> study) override
    {
        if (StudyBuilt)
            StudyBuilt();
        if (study->Plain)
            return std::make_unique<FakePlainStudy>(study->Name());
        return std::make_unique<FakeGeneratorStudy>(study);
    }
    std::unique_ptr<TestWorkspace> CreateWorkspace(TestDocument &document,
                                                   StudyViewModels studyViewModels) override
    {
        Forms << QStringLiteral("current");
        return Make(std::move(studyViewModels), document.Workspace()->Name());
    }
    void RehydrateWorkspace(TestWorkspace &) override { Forms << QStringLiteral("rehydrated"); }

private:
    std::unique_ptr<TestWorkspace> Make(StudyViewModels studies, const QString &name)
    {
        return std::make_unique<TestWorkspace>(
            std::move(studies), Dialogs,
            Qv::DialogServices::OperationFailureReporter::CreateFrom(Dialogs), Activity,
            std::make_shared<FakeSettings>(), name);
    }

    ProductIdentity m_Product{QStringLiteral("Orvane"), QStringLiteral(".orvane")};
    Qv::Infrastructure::JsonContract<TestDocument> m_Contract = FakeDocumentContract();
};

struct RepositoryFixture
{
    QString Write(const QByteArray &content, const QString &name = QStringLiteral("w.orvane"))
    {
        const QString path = QDir(Folder.path()).filePath(name);
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(content);
        return path;
    }
    std::unique_ptr<TestWorkspace> Open(const QString &path)
    {
        return RunUntilDone(Repository.OpenWorkspace(path));
    }

    QTemporaryDir Folder;
    TestRepository Repository;
};

const char *const IdA = "11111111-1111-1111-1111-111111111111";

QByteArray CurrentFile(const QByteArray &schemaVersion)
{
    return "{\"Workspace\": {\"Name\": \"Plan\"}, \"Studies\": [], \"StudyLayouts\": {}, "
           "\"SchemaVersion\": "
           + schemaVersion + "}";
}

} // namespace

TEST(WorkspaceRepositoryBase, TheTopLevelSchemaVersionDecidesTheForm)
{
    const QByteArray legacy = "{\"Workspace\": {\"Name\": \"Old\", \"SchemaVersion\": 2}, "
                              "\"StudyViewModels\": []}";
    const struct
    {
        const char *Name;
        QByteArray Content;
        QString Form;
    } cases[] = {
        {"version 2 after other members", CurrentFile("2"), "current"},
        {"version 0", CurrentFile("0"), "current"},
        {"negative version", CurrentFile("-1"), "current"},
        {"escaped member name",
         "{\"Schema\\u0056ersion\": 2, \"Workspace\": {\"Name\": \"x\"}, "
         "\"Studies\": [], \"StudyLayouts\": {}}",
         "current"},
        {"version only inside a nested object", legacy, "legacy"},
        {"version as a string",
         "{\"Workspace\": {\"Name\": \"x\"}, \"SchemaVersion\": \"2\", "
         "\"StudyViewModels\": []}",
         "legacy"},
        {"version with a fraction part",
         "{\"Workspace\": {\"Name\": \"x\"}, \"SchemaVersion\": "
         "2.0, \"StudyViewModels\": []}",
         "legacy"},
        {"version with an exponent",
         "{\"Workspace\": {\"Name\": \"x\"}, \"SchemaVersion\": 2e0, "
         "\"StudyViewModels\": []}",
         "legacy"},
        {"version beyond 32 bits",
         "{\"Workspace\": {\"Name\": \"x\"}, \"SchemaVersion\": "
         "4294967298, \"StudyViewModels\": []}",
         "legacy"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.Name);
        RepositoryFixture f;
        const QString path = f.Write(c.Content);
        const auto workspace = f.Open(path);
        EXPECT_EQ(f.Repository.Forms, (QStringList{c.Form, "rehydrated"}));
        EXPECT_EQ(f.Repository.ActiveFilePath(), path);
    }
}

TEST(WorkspaceRepositoryBase, OpenFailuresLeaveTheActivePathAlone)
{
    const struct
    {
        const char *Name;
        QByteArray Content;
        std::string Message;
    } cases[] = {
        {"newer schema", CurrentFile("3"),
         "This workspace file uses schema version 3, but this version of Orvane supports up to "
         "version 2. Please update Orvane to open this file."},
        {"null studies",
         "{\"SchemaVersion\": 2, \"Workspace\": {\"Name\": \"x\"}, \"Studies\": null}",
         "The workspace file is damaged: it holds no list of studies."},
        {"null study",
         QByteArray("{\"SchemaVersion\": 2, \"Workspace\": {\"Name\": \"x\"}, "
                    "\"Studies\": [{\"Id\": \"")
             + IdA + "\", \"Name\": \"A\"}, null], \"StudyLayouts\": {}}",
         "The workspace file is damaged: study 2 of its list is empty."},
        {"null layouts with studies",
         QByteArray("{\"SchemaVersion\": 2, \"Workspace\": {\"Name\": "
                    "\"x\"}, \"Studies\": [{\"Id\": \"")
             + IdA + "\", \"Name\": \"A\"}], \"StudyLayouts\": null}",
         "The workspace file is damaged: it holds studies but no list of their layouts."},
        {"null workspace", "{\"SchemaVersion\": 2, \"Workspace\": null, \"Studies\": []}",
         "The workspace file is damaged: it holds no workspace."},
        {"legacy without a workspace", "{\"StudyViewModels\": []}",
         "The file is not an Orvane workspace: it holds no Workspace."},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.Name);
        RepositoryFixture f;
        const QString path = f.Write(c.Content);
        EXPECT_THAT([&] { f.Open(path); },
                    testing::ThrowsMessage<Qv::Platform::Exception>(testing::StrEq(c.Message)));
        EXPECT_EQ(f.Repository.ActiveFilePath(), QString());
    }
}

TEST(WorkspaceRepositoryBase, MissingFilesAndFoldersKeepTheirOwnErrors)
{
    RepositoryFixture f;
    try {
        f.Open(f.Write("null"));
        ADD_FAILURE() << "a JSON null opened";
    } catch (const Qv::Platform::ArgumentNullError &error) {
        EXPECT_EQ(error.ParamName(), QStringLiteral("workspaceViewModel"));
        EXPECT_EQ(error.Message(),
                  QStringLiteral("The file holds no workspace: its content is null."));
    }
    const QString folder = f.Folder.path();
    EXPECT_THROW(f.Open(folder + QStringLiteral("/none.orvane")), Qv::Platform::FileNotFoundError);
    EXPECT_THROW(f.Open(folder + QStringLiteral("/gone/none.orvane")),
                 Qv::Platform::DirectoryNotFoundError);
    EXPECT_THROW(f.Open(f.Write("{\"SchemaVersion\": 2,")), Qv::Platform::JsonError);
}

TEST(WorkspaceRepositoryBase, AFileOverTwoGibibytesIsRefusedBeforeItIsRead)
{
    auto files = std::make_shared<FaultInjectingFileOperations>();
    TestRepository repository(files);
    QTemporaryDir folder;
    const QString path = QDir(folder.path()).filePath(QStringLiteral("Huge.orvane"));
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        // Sparse: nothing is written but the size.
        ASSERT_TRUE(file.resize(TestDocument::MaxFileBytes + 1));
    }
    EXPECT_THAT([&] { RunUntilDone(repository.OpenWorkspace(path)); },
                testing::ThrowsMessage<Qv::Platform::InvalidDataError>(testing::StrEq(
                    QStringLiteral("The file '%1' is larger than 2.0 GiB and cannot be opened.")
                        .arg(path)
                        .toStdString())));
    EXPECT_EQ(repository.ActiveFilePath(), QString());
}

// The file is read as its bytes arrive: one that is no JSON, however large (a sparse file reads
// as zeros), or that is text in another encoding, is refused after its first bytes.
TEST(WorkspaceRepositoryBase, AFileThatIsNoUtf8JsonIsRefusedAfterItsFirstBytes)
{
    QTemporaryDir folder;
    const QString sparse = QDir(folder.path()).filePath(QStringLiteral("Zeros.orvane"));
    {
        QFile file(sparse);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        ASSERT_TRUE(file.resize(qint64(1) << 30));
    }
    const auto write = [&](const QString &name, const QByteArray &bytes) {
        const QString path = QDir(folder.path()).filePath(name);
        EXPECT_TRUE(WriteFileBytes(path, bytes));
        return path;
    };
    const struct
    {
        QString Path;
        const char *Message;
    } cases[] = {
        {sparse, "The JSON text is malformed: unexpected character at line 1, column 1."},
        {write(QStringLiteral("Utf16.orvane"), QByteArray("\xFF\xFE{\0}\0", 6)),
         "The file is UTF-16 text (it starts with a UTF-16 byte-order mark); workspace files are "
         "UTF-8."},
        {write(QStringLiteral("Utf32.orvane"), QByteArray("\0\0\xFE\xFF\0\0\0{", 8)),
         "The file is UTF-32 text (it starts with a UTF-32 byte-order mark); workspace files are "
         "UTF-8."},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.Message);
        auto files = std::make_shared<FaultInjectingFileOperations>();
        TestRepository repository(files);
        EXPECT_THAT([&] { RunUntilDone(repository.OpenWorkspace(c.Path)); },
                    testing::ThrowsMessage<Qv::Platform::Exception>(testing::StrEq(c.Message)));
        EXPECT_LE(files->BytesRead(), qint64(1) << 20);
        EXPECT_TRUE(repository.Forms.isEmpty());
    }
}

// A stop ends the open while the file is read on the worker or while the view models are built,
// and no workspace is made.
TEST(WorkspaceRepositoryBase, AStoppedOpenEndsWithoutAWorkspace)
{
    const QByteArray file = QByteArray("{\"SchemaVersion\": 2, \"Workspace\": {\"Name\": \"x\"}, "
                                       "\"Studies\": [{\"Id\": \"")
                            + IdA
                            + "\", \"Name\": \"A\"}, {\"Id\": \"22222222-2222-2222-2222-"
                              "222222222222\", \"Name\": \"B\"}], \"StudyLayouts\": {}}";
    {
        SCOPED_TRACE("while reading");
        std::stop_source stop;
        std::atomic<bool> reading = false;
        auto files = std::make_shared<FaultInjectingFileOperations>();
        // The read waits on the worker until the test has asked the open to stop.
        files->SetFault([&](const FaultInjectingFileOperations::Call &call) {
            if (call.Op == FaultInjectingFileOperations::Operation::OpenForReading) {
                reading = true;
                while (!stop.stop_requested())
                    std::this_thread::sleep_for(std::chrono::milliseconds(1));
            }
            return std::exception_ptr();
        });
        TestRepository repository(files);
        RepositoryFixture f;
        TaskProbe<std::unique_ptr<TestWorkspace>> opening(
            repository.OpenWorkspace(f.Write(file), stop.get_token()));
        ASSERT_TRUE(QTest::qWaitFor([&] { return reading.load(); }, 5000));
        stop.request_stop();
        EXPECT_THROW(opening.Wait(), Qv::Platform::OperationCanceledError);
        EXPECT_TRUE(repository.Forms.isEmpty());
        EXPECT_EQ(repository.ActiveFilePath(), QString());
    }
    {
        SCOPED_TRACE("while building the studies");
        std::stop_source stop;
        RepositoryFixture f;
        int built = 0;
        f.Repository.StudyBuilt = [&] {
            ++built;
            stop.request_stop();
        };
        EXPECT_THROW(RunUntilDone(f.Repository.OpenWorkspace(f.Write(file), stop.get_token())),
                     Qv::Platform::OperationCanceledError);
        EXPECT_EQ(built, 1);
        EXPECT_TRUE(f.Repository.Forms.isEmpty());
        EXPECT_EQ(f.Repository.ActiveFilePath(), QString());
    }
}

TEST(WorkspaceRepositoryBase, ARepeatedStudyIdIsRenewedWithItsOwnCopyOfTheLayout)
{
    RepositoryFixture f;
    const QByteArray file = QByteArray("{\"SchemaVersion\": 2, \"Workspace\": {\"Name\": \"x\"}, "
                                       "\"Studies\": [{\"Id\": \"")
                            + IdA + "\", \"Name\": \"A\"}, {\"Id\": \"" + IdA
                            + "\", \"Name\": \"B\"}, {\"Id\": \"" + IdA
                            + "\", \"Name\": \"C\", \"Plain\": true}], \"StudyLayouts\": {\"" + IdA
                            + "\": {\"ColumnLayouts\": [{\"Identifier\": \"Sun\", "
                              "\"DisplayIndex\": 1, \"IsVisible\": "
                              "true}]}}}";
    const auto workspace = f.Open(f.Write(file));
    ASSERT_EQ(workspace->StudyViewModels().Count(), 3);
    auto *first = static_cast<FakeGeneratorStudy *>(workspace->StudyViewModels().At(0));
    auto *second = static_cast<FakeGeneratorStudy *>(workspace->StudyViewModels().At(1));
    EXPECT_EQ(first->Id(), QUuid::fromString(QLatin1String(IdA)));
    EXPECT_NE(second->Id(), first->Id());
    EXPECT_NE(workspace->StudyViewModels().At(2)->Id(), first->Id());
    ASSERT_EQ(first->DataGridLayout()->ColumnLayouts()->Count(), 1);
    ASSERT_EQ(second->DataGridLayout()->ColumnLayouts()->Count(), 1);
    EXPECT_NE(second->DataGridLayout(), first->DataGridLayout());
    EXPECT_NE(second->DataGridLayout()->ColumnLayouts()->At(0),
              first->DataGridLayout()->ColumnLayouts()->At(0));
    EXPECT_EQ(*second->DataGridLayout()->ColumnLayouts()->At(0), ColumnLayout("Sun", 1, true));
    EXPECT_FALSE(first->IsDirty()) << "pairing a layout is no edit";

    const QByteArray legacy
        = QByteArray("{\"Workspace\": {\"Name\": \"Old\"}, \"StudyViewModels\": "
                     "[{\"Id\": \"")
          + IdA + "\", \"Name\": \"A\"}, {\"Id\": \"" + IdA + "\", \"Name\": \"B\"}]}";
    const auto old = f.Open(f.Write(legacy, QStringLiteral("old.orvane")));
    EXPECT_EQ(old->StudyViewModels().At(0)->Id(), QUuid::fromString(QLatin1String(IdA)));
    EXPECT_NE(old->StudyViewModels().At(1)->Id(), old->StudyViewModels().At(0)->Id());
}

TEST(WorkspaceRepositoryBase, TheEventLoopTurnsBetweenTheStudiesViewModels)
{
    // A large workspace must not hold the UI thread for all its studies at once. A probe posts
    // itself again each time it runs, so it counts the rounds of posted events.
    RepositoryFixture f;
    int turns = 0;
    bool probing = true;
    std::function<void()> probe = [&] {
        ++turns;
        if (probing)
            QMetaObject::invokeMethod(QCoreApplication::instance(), probe, Qt::QueuedConnection);
    };
    probe();
    // Stopped however the test ends: the probe's last posting refers to this scope.
    struct StopProbe
    {
        bool &Probing;
        ~StopProbe()
        {
            Probing = false;
            QCoreApplication::sendPostedEvents();
        }
    } stop{probing};
    std::vector<int> builtAt;
    f.Repository.StudyBuilt = [&] {
        builtAt.push_back(turns);
    };
    QByteArray studies;
    for (const char *name : {"A", "B", "C"})
        studies += QByteArray(studies.isEmpty() ? "" : ", ") + "{\"Id\": \""
                   + QUuid::createUuid().toString(QUuid::WithoutBraces).toLatin1()
                   + "\", \"Name\": \"" + name + "\"}";
    const QByteArray file
        = "{\"SchemaVersion\": 2, \"Workspace\": {\"Name\": \"x\"}, \"Studies\": [" + studies
          + "], \"StudyLayouts\": {}}";
    const auto workspace = f.Open(f.Write(file));
    ASSERT_EQ(workspace->StudyViewModels().Count(), 3);
    ASSERT_EQ(builtAt.size(), 3u);
    EXPECT_LT(builtAt[0], builtAt[1]);
    EXPECT_LT(builtAt[1], builtAt[2]);
}

TEST(WorkspaceRepositoryBase, SavingNamesTheWorkspaceAfterTheFileAndStoresOnlyUsedLayouts)
{
    RepositoryFixture f;
    auto workspace = f.Repository.NewWorkspace();
    EXPECT_TRUE(f.Repository.ActiveFilePath().isEmpty());
    EXPECT_FALSE(f.Repository.ActiveFilePath().isNull());
    auto a = std::make_unique<FakeGeneratorStudy>(
        std::make_shared<FakeStudy>("A", QUuid::fromString(QLatin1String(IdA))));
    a->DataGridLayout()->ColumnLayouts()->Add(std::make_shared<ColumnLayout>("Moon", 0, false));
    workspace->StudyViewModels().Add(a.release());
    workspace->StudyViewModels().Add(new FakeGeneratorStudy(QStringLiteral("Empty layout")));
    workspace->StudyViewModels().Add(new FakePlainStudy(QStringLiteral("Plain")));

    const QString path = QDir(f.Folder.path()).filePath(QStringLiteral("Plan.old.orvane"));
    RunUntilDone(f.Repository.SaveWorkspace(path, *workspace));

    EXPECT_EQ(workspace->Name(), QStringLiteral("Plan.old"));
    EXPECT_EQ(f.Repository.ActiveFilePath(), path);
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const Value saved = Qv::Platform::Json::Parse(file.readAll());
    EXPECT_EQ(saved["Workspace"]["Name"], "Plan.old");
    EXPECT_EQ(saved["Studies"].size(), 3u);
    ASSERT_EQ(saved["StudyLayouts"].size(), 1u);
    EXPECT_TRUE(saved["StudyLayouts"].contains(IdA));

    const auto reopened = f.Open(path);
    EXPECT_EQ(reopened->Name(), QStringLiteral("Plan.old"));
}

// The file is written on a worker while the UI thread goes on; it gets what the workspace held
// when the save began, whatever changes meanwhile.
TEST(WorkspaceRepositoryBase, SavingWritesACopyOnAWorkerWhileTheUiThreadGoesOn)
{
    RepositoryFixture f;
    auto workspace = f.Repository.NewWorkspace();
    workspace->StudyViewModels().Add(new FakeGeneratorStudy(QStringLiteral("Before")));
    std::atomic<bool> writing = false;
    std::atomic<bool> release = false;
    std::atomic<QThread *> writer = nullptr;
    f.Repository.Writing = [&] {
        writer = QThread::currentThread();
        writing = true;
        while (!release)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
    };
    const QString path = QDir(f.Folder.path()).filePath(QStringLiteral("Plan.orvane"));
    TaskProbe<void> saving(f.Repository.SaveWorkspace(path, *workspace));
    ASSERT_TRUE(QTest::qWaitFor([&] { return writing.load(); }, 5000));
    EXPECT_NE(writer.load(), QThread::currentThread());
    EXPECT_FALSE(saving.IsDone());
    workspace->StudyViewModels().At(0)->SetName(QStringLiteral("After"));
    workspace->StudyViewModels().Add(new FakeGeneratorStudy(QStringLiteral("Added")));
    release = true;
    saving.Wait();

    EXPECT_EQ(f.Repository.ActiveFilePath(), path);
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const Value saved = Qv::Platform::Json::Parse(file.readAll());
    ASSERT_EQ(saved["Studies"].size(), 1u);
    EXPECT_EQ(saved["Studies"][0]["Name"], "Before");
}

// The worker's failure reaches the caller as the file system told it, and the old file stays.
TEST(WorkspaceRepositoryBase, ASaveThatRunsOutOfRoomSaysWhereAndWhyAndKeepsTheOldFile)
{
    RepositoryFixture f;
    auto workspace = f.Repository.NewWorkspace();
    for (int i = 0; i < 200; ++i)
        workspace->StudyViewModels().Add(new FakeGeneratorStudy(QStringLiteral("Study %1").arg(i)));
    const QString path = f.Write("old", QStringLiteral("Full.orvane"));
    QString message;
    {
        FileSizeLimit fullDisk(1000);
        try {
            RunUntilDone(f.Repository.SaveWorkspace(path, *workspace));
        } catch (const Qv::Platform::IOError &error) {
            message = error.Message();
        }
    }
    EXPECT_EQ(message, QStringLiteral("Could not write '%1': File too large.").arg(path));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), QByteArray("old"));
    EXPECT_TRUE(f.Repository.ActiveFilePath().isEmpty());
}

TEST(WorkspaceRepositoryBase, AFailedWriteKeepsTheActivePathButTheNameHasChanged)
{
    auto files = std::make_shared<FaultInjectingFileOperations>();
    RepositoryFixture f;
    TestRepository repository(files);
    auto workspace = repository.NewWorkspace();
    const QString path = QDir(f.Folder.path()).filePath(QStringLiteral("Denied.orvane"));
    files->SetFault([](const FaultInjectingFileOperations::Call &call) -> std::exception_ptr {
        if (call.Op == FaultInjectingFileOperations::Operation::CreateForWriting)
            return FaultInjectingFileOperations::AccessDenied(call.Path);
        return nullptr;
    });
    EXPECT_THROW(RunUntilDone(repository.SaveWorkspaceAs(path, *workspace)),
                 Qv::Platform::UnauthorizedAccessError);
    EXPECT_EQ(workspace->Name(), QStringLiteral("Denied"));
    EXPECT_TRUE(repository.ActiveFilePath().isEmpty());
    EXPECT_FALSE(QFile::exists(path));
}

TEST(WorkspaceRepositoryBase, OnlyTheApplicationsStudyModelsCanBeSaved)
{
    class OtherStudy final : public Qv::RecordGenerators::Studies::IStudy
    {
    public:
        QUuid Id() const override { return {}; }
        void SetId(const QUuid &) override { }
        QString Name() const override { return QStringLiteral("Other"); }
        void SetName(const QString &) override { }
    };
    class OtherStudyViewModel final : public StudyViewModel
    {
    public:
        OtherStudyViewModel()
            : StudyViewModel(std::make_shared<OtherStudy>())
        { }
        bool ParametersAreDefined() const override { return false; }
    };
    RepositoryFixture f;
    auto workspace = f.Repository.NewWorkspace();
    workspace->StudyViewModels().Add(new OtherStudyViewModel);
    EXPECT_THROW(f.Repository.ToDocument(*workspace), Qv::Platform::InvalidCastError);
}
