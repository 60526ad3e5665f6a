#include <Qv.Platform.Widgets/FileDialogStorageProvider.h>
#include <Qv.TestSupport/AsyncTest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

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

// As a person saves: the name is typed into the focused name box and Return pressed. Whatever
// the name, the file that would be written is the one asked about; No leaves the dialog open
// (Escape then cancels it) and Yes gives that file.
TEST(FileDialogStorageProvider, SavingOverAFileAsksAboutTheFileWrittenWhateverNameIsTyped)
{
    struct Case
    {
        const char *Typed;
        const char *Extension;
        const char *Existing;
        bool Replace;
        const char *Asked; // the file named by the question; none when none is asked
        const char *Written; // none when the dialog is cancelled
    };
    const Case cases[] = {
        {"Plan.v1", "orvane", "Plan.v1.orvane", false, "Plan.v1.orvane", nullptr},
        {"Plan.v1", "orvane", "Plan.v1.orvane", true, "Plan.v1.orvane", "Plan.v1.orvane"},
        {"Plan", "orvane", "Plan.orvane", false, "Plan.orvane", nullptr},
        {"Plan.v1.orvane", "orvane", "Plan.v1.orvane", false, "Plan.v1.orvane", nullptr},
        {"Plan.", "orvane", "Plan.orvane", false, "Plan.orvane", nullptr},
        {"rec.v2", "csv", "rec.v2.csv", false, "rec.v2.csv", nullptr},
        {"rec.v2", ".csv", "rec.v2.csv", true, "rec.v2.csv", "rec.v2.csv"},
        // Only the file written counts: "Plan.v1" itself is no reason to ask.
        {"Plan.v1", "orvane", "Plan.v1", false, nullptr, "Plan.v1.orvane"},
        {"Plan.v3", "orvane", nullptr, false, nullptr, "Plan.v3.orvane"},
    };
    QWidget window;
    FileDialogStorageProvider provider(&window);
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.Typed) + " over " + (c.Existing ? c.Existing : "nothing"));
        QTemporaryDir dir;
        const QString existing
            = c.Existing ? dir.filePath(QString::fromUtf8(c.Existing)) : QString();
        if (c.Existing) {
            QFile file(existing);
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            file.write("kept");
        }
        QStringList questions;
        bool typed = false;
        HookGuard hook([&](QFileDialog *dialog) {
            dialog->setDirectory(dir.path());
            dialog->activateWindow();
            ASSERT_TRUE(QTest::qWaitForWindowActive(dialog));
            auto *box = dialog->findChild<QLineEdit *>(QStringLiteral("fileNameEdit"));
            ASSERT_NE(box, nullptr);
            box->setFocus(Qt::OtherFocusReason);
            ASSERT_TRUE(box->hasFocus());
            box->clear();
            QTest::keyClicks(box, QString::fromUtf8(c.Typed));
            typed = true;
            // The question is modal: it is answered from within its own loop.
            QTimer::singleShot(0, dialog, [&] {
                if (auto *question
                    = qobject_cast<QMessageBox *>(QApplication::activeModalWidget())) {
                    questions << question->text();
                    question->button(c.Replace ? QMessageBox::Yes : QMessageBox::No)->click();
                }
            });
            QTest::keyClick(box, Qt::Key_Return);
            if (dialog->isVisible())
                QTest::keyClick(dialog, Qt::Key_Escape);
        });
        const QString extension = QString::fromUtf8(c.Extension);
        const QString pattern = QStringLiteral("*.") + QString(extension).remove(QLatin1Char('.'));
        const auto chosen = RunUntilDone(
            provider.SaveFilePickerAsync({QStringLiteral("Save"),
                                          {},
                                          extension,
                                          {{QStringLiteral("Files"), {pattern}, {}, {}}}}));
        ASSERT_TRUE(typed);
        if (c.Asked)
            EXPECT_EQ(questions, QStringList{QString::fromUtf8(c.Asked)
                                             + QStringLiteral(
                                                 " already exists.\nDo you want to replace it?")});
        else
            EXPECT_TRUE(questions.isEmpty()) << questions.join(QLatin1Char('|')).toStdString();
        if (c.Written) {
            ASSERT_TRUE(chosen.has_value());
            EXPECT_EQ(chosen->toLocalFile(), dir.filePath(QString::fromUtf8(c.Written)));
        } else {
            EXPECT_FALSE(chosen.has_value());
        }
    }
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
