#pragma once

#include <Qv.Platform/StorageProvider.h>

#include <QPointer>
#include <QWidget>

#include <functional>

QT_BEGIN_NAMESPACE
class QFileDialog;
QT_END_NAMESPACE

namespace Qv::Platform::Widgets {

// The file pickers as Qt's file dialogs, window-modal over the given window and awaited without
// a nested event loop. They start in the folder of the file the program has open (currentFile
// gives its path, or nothing), else in the folder of the last file chosen in any of them, else in
// the user's documents folder.
class FileDialogStorageProvider final : public IStorageProvider
{
public:
    explicit FileDialogStorageProvider(QWidget *window, std::function<QString()> currentFile = {});

    QCoro::Task<std::optional<QUrl>> SaveFilePickerAsync(FilePickerSaveOptions options) override;
    QCoro::Task<QList<QUrl>> OpenFilePickerAsync(FilePickerOpenOptions options) override;

    // "Name (*.a *.b)" per file type, one per line; just the patterns for an unnamed type.
    static QStringList NameFilters(const QList<FilePickerFileType> &types);

    // The path with ".extension" appended unless it already ends so, letter case aside: a name
    // such as "Plan.v1" holds a dot, yet it is no file of that type.
    static QString WithExtension(const QString &path, const QString &extension);
    // The first of these folders that exists: the current file's, the last one used, the
    // documents folder.
    static QString StartFolder(const QString &currentFile, const QString &lastFolder);
    // The folder of the last file chosen in a file dialog of this process; empty before the first.
    static QString LastFolder();
    static void SetLastFolder(const QString &folder);

    // Called with each dialog before it is shown (tests answer it from here).
    static void SetDialogHook(std::function<void(QFileDialog *)> hook);

private:
    QString StartFolder() const;
    QCoro::Task<QList<QUrl>> RunAsync(QFileDialog *dialog);

    QPointer<QWidget> m_Window;
    std::function<QString()> m_CurrentFile;
};

} // namespace Qv::Platform::Widgets
