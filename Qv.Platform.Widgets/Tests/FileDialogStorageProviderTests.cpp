#include <Qv.Platform.Widgets/FileDialogStorageProvider.h>
#include <Qv.TestSupport/AsyncTest.h>

#include <QFileDialog>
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

TEST(FileDialogStorageProvider, CancellingGivesNothing)
{
    QWidget window;
    HookGuard hook([](QFileDialog *dialog) { dialog->reject(); });
    FileDialogStorageProvider provider(&window);
    EXPECT_FALSE(RunUntilDone(provider.SaveFilePickerAsync({})).has_value());
    EXPECT_TRUE(RunUntilDone(provider.OpenFilePickerAsync({})).isEmpty());
}
