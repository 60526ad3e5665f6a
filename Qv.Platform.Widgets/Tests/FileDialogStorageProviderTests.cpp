#include <Qv.Platform.Widgets/FileDialogStorageProvider.h>
#include <Qv.TestSupport/AsyncTest.h>

#include <QDir>
#include <QFileDialog>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <gmock/gmock.h>

using namespace Qv::Platform;
using namespace Qv::Platform::Widgets;
using namespace Qv::TestSupport;

namespace {

struct HookGuard
{
    explicit HookGuard(std::function<void(QFileDialog *)> hook)
    {
        FileDialogStorageProvider::SetDialogHook(std::move(hook));
    }
    ~HookGuard() { FileDialogStorageProvider::SetDialogHook({}); }
};

const QList<FilePickerFileType> WorkspaceType{
    {QStringLiteral("Orvane Workspace"), {QStringLiteral("*.orvane")}, {}, {}}};

} // namespace

TEST(FileDialogStorageProvider, BuildsOneNameFilterPerFileType)
{
    const QList<FilePickerFileType> types{
        {QStringLiteral("CSV"), {QStringLiteral("*.csv"), QStringLiteral("*.txt")}, {}, {}},
        {QString(), {QStringLiteral("*.json")}, {}, {}},
        {QStringLiteral("Nothing"), {}, {}, {}},
    };
    EXPECT_EQ(FileDialogStorageProvider::NameFilters(types),
              (QStringList{QStringLiteral("CSV (*.csv *.txt)"), QStringLiteral("*.json")}));
}

TEST(FileDialogStorageProvider, SaveGivesTheChosenFileWithTheDefaultSuffix)
{
    QTemporaryDir dir;
    QWidget window;
    QString seenFilter;
    HookGuard hook([&](QFileDialog *dialog) {
        seenFilter = dialog->nameFilters().value(0);
        dialog->setOption(QFileDialog::DontConfirmOverwrite);
        dialog->setDirectory(dir.path());
        dialog->selectFile(QStringLiteral("Study"));
        static_cast<QDialog *>(dialog)->accept();
    });
    FileDialogStorageProvider provider(&window);
    const auto chosen = RunUntilDone(
        provider.SaveFilePickerAsync({QStringLiteral("Save Workspace"), QStringLiteral("Untitled"),
                                      QStringLiteral(".orvane"), WorkspaceType}));
    ASSERT_TRUE(chosen.has_value());
    EXPECT_EQ(chosen->toLocalFile(), dir.filePath(QStringLiteral("Study.orvane")));
    EXPECT_EQ(seenFilter, QStringLiteral("Orvane Workspace (*.orvane)"));
}

TEST(FileDialogStorageProvider, SaveEndsEveryNameWithTheDefaultExtension)
{
    struct Case
    {
        const char *Typed;
        const char *Written;
    };
    const Case cases[] = {
        {"Plan", "Plan.orvane"},        {"Plan.old", "Plan.old.orvane"},
        {"Plan.v1", "Plan.v1.orvane"},  {"Plan.ORVANE", "Plan.ORVANE"},
        {"Plan.orvane", "Plan.orvane"}, {"Transits 2024.1", "Transits 2024.1.orvane"},
        {"Plan.", "Plan.orvane"},
    };
    QTemporaryDir dir;
    QWidget window;
    FileDialogStorageProvider provider(&window);
    for (const Case &c : cases) {
        SCOPED_TRACE(c.Typed);
        QString answered;
        HookGuard hook([&](QFileDialog *dialog) {
            dialog->setDirectory(dir.path());
            dialog->selectFile(QString::fromUtf8(c.Typed));
            static_cast<QDialog *>(dialog)->accept();
            // What the dialog itself ends with, before any check after it closed.
            answered = dialog->selectedFiles().value(0);
        });
        const auto chosen = RunUntilDone(provider.SaveFilePickerAsync(
            {QStringLiteral("Save Workspace"), {}, QStringLiteral(".orvane"), WorkspaceType}));
        ASSERT_TRUE(chosen.has_value());
        const QString expected = dir.filePath(QString::fromUtf8(c.Written));
        EXPECT_EQ(chosen->toLocalFile(), expected);
        EXPECT_EQ(answered, expected);
    }
    EXPECT_EQ(FileDialogStorageProvider::WithExtension(QStringLiteral("Plan.v1"), {}),
              QStringLiteral("Plan.v1"));
}

TEST(FileDialogStorageProvider, DialogsStartInTheOpenFilesFolderElseTheLastElseDocuments)
{
    QTemporaryDir open;
    QTemporaryDir last;
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    const QString fallback = QFileInfo(documents).isDir() ? documents : QDir::homePath();
    const QString openFile = QDir(open.path()).filePath(QStringLiteral("Plan.orvane"));
    const QString gone = QDir(open.path()).filePath(QStringLiteral("gone/Plan.orvane"));
    struct Case
    {
        const char *Name;
        QString CurrentFile;
        QString LastFolder;
        QString Expected;
    };
    const Case cases[] = {
        {"the open file's folder", openFile, last.path(), open.path()},
        {"no open file", {}, last.path(), last.path()},
        {"an open file whose folder is gone", gone, last.path(), last.path()},
        {"nothing used yet", {}, {}, fallback},
        {"a last folder that is gone",
         {},
         QDir(last.path()).filePath(QStringLiteral("x")),
         fallback},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.Name);
        EXPECT_EQ(FileDialogStorageProvider::StartFolder(c.CurrentFile, c.LastFolder), c.Expected);
    }
}

TEST(FileDialogStorageProvider, TheDialogsStartThereAndRememberTheFolderChosen)
{
    QTemporaryDir open;
    QTemporaryDir chosenDir;
    FileDialogStorageProvider::SetLastFolder({});
    QWidget window;
    QString openFile;
    QStringList startedIn;
    HookGuard hook([&](QFileDialog *dialog) {
        startedIn << dialog->directory().absolutePath();
        dialog->setOption(QFileDialog::DontConfirmOverwrite);
        dialog->setDirectory(chosenDir.path());
        dialog->selectFile(QStringLiteral("Plan.orvane"));
        static_cast<QDialog *>(dialog)->accept();
    });
    FileDialogStorageProvider provider(&window, [&openFile] { return openFile; });
    QFile(QDir(chosenDir.path()).filePath(QStringLiteral("Plan.orvane")))
        .open(QIODevice::WriteOnly);

    RunUntilDone(provider.OpenFilePickerAsync({}));
    EXPECT_EQ(FileDialogStorageProvider::LastFolder(), chosenDir.path());
    openFile = QDir(open.path()).filePath(QStringLiteral("Open.orvane"));
    RunUntilDone(provider.SaveFilePickerAsync({{}, {}, QStringLiteral("orvane"), WorkspaceType}));
    openFile.clear();
    RunUntilDone(provider.SaveFilePickerAsync({{}, {}, QStringLiteral("orvane"), WorkspaceType}));

    ASSERT_EQ(startedIn.size(), 3);
    EXPECT_EQ(startedIn.at(1), open.path());
    EXPECT_EQ(startedIn.at(2), chosenDir.path());
    FileDialogStorageProvider::SetLastFolder({});
}

TEST(FileDialogStorageProvider, CancellingGivesNothing)
{
    QWidget window;
    HookGuard hook([](QFileDialog *dialog) { dialog->reject(); });
    FileDialogStorageProvider provider(&window);
    EXPECT_FALSE(RunUntilDone(provider.SaveFilePickerAsync({})).has_value());
    EXPECT_TRUE(RunUntilDone(provider.OpenFilePickerAsync({})).isEmpty());
}
