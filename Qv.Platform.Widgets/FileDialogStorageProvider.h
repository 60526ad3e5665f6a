#pragma once

#include <Qv.Platform/StorageProvider.h>

#include <QPointer>
#include <QWidget>

QT_BEGIN_NAMESPACE
class QFileDialog;
QT_END_NAMESPACE

namespace Qv::Platform::Widgets {

// The file pickers as Qt's file dialogs, window-modal over the given window and awaited without
// a nested event loop.
class FileDialogStorageProvider final : public IStorageProvider
{
public:
    explicit FileDialogStorageProvider(QWidget *window);

    QCoro::Task<std::optional<QUrl>> SaveFilePickerAsync(FilePickerSaveOptions options) override;
    QCoro::Task<QList<QUrl>> OpenFilePickerAsync(FilePickerOpenOptions options) override;

    // "Name (*.a *.b)" per file type, one per line; just the patterns for an unnamed type.
    static QStringList NameFilters(const QList<FilePickerFileType> &types);

    // Called with each dialog before it is shown (tests answer it from here).
    static void SetDialogHook(std::function<void(QFileDialog *)> hook);

private:
    QCoro::Task<QList<QUrl>> RunAsync(QFileDialog *dialog);

    QPointer<QWidget> m_Window;
};

} // namespace Qv::Platform::Widgets
