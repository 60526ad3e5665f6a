#include "FileDialogStorageProvider.h"

#include "DialogOutcome.h"

#include <QCoro/QCoroSignal>

#include <QFileDialog>

#include <mutex>

namespace Qv::Platform::Widgets {

namespace {
std::mutex s_HookLock;
std::function<void(QFileDialog *)> s_Hook;
} // namespace

FileDialogStorageProvider::FileDialogStorageProvider(QWidget *window)
    : m_Window(window)
{ }

void FileDialogStorageProvider::SetDialogHook(std::function<void(QFileDialog *)> hook)
{
    std::lock_guard lock(s_HookLock);
    s_Hook = std::move(hook);
}

QStringList FileDialogStorageProvider::NameFilters(const QList<FilePickerFileType> &types)
{
    QStringList filters;
    for (const FilePickerFileType &type : types) {
        if (type.Patterns.isEmpty())
            continue;
        const QString patterns = type.Patterns.join(QLatin1Char(' '));
        filters.push_back(type.Name.isEmpty()
                              ? patterns
                              : type.Name + QStringLiteral(" (") + patterns + QLatin1Char(')'));
    }
    return filters;
}

QCoro::Task<std::optional<QUrl>>
FileDialogStorageProvider::SaveFilePickerAsync(FilePickerSaveOptions options)
{
    auto *dialog = new QFileDialog(m_Window, options.Title);
    dialog->setAcceptMode(QFileDialog::AcceptSave);
    dialog->setFileMode(QFileDialog::AnyFile);
    dialog->setDefaultSuffix(options.DefaultExtension.startsWith(QLatin1Char('.'))
                                 ? options.DefaultExtension.mid(1)
                                 : options.DefaultExtension);
    if (const QStringList filters = NameFilters(options.FileTypeChoices); !filters.isEmpty())
        dialog->setNameFilters(filters);
    if (!options.SuggestedFileName.isEmpty())
        dialog->selectFile(options.SuggestedFileName);
    const QList<QUrl> chosen = co_await RunAsync(dialog);
    if (chosen.isEmpty())
        co_return std::nullopt;
    co_return chosen.first();
}

QCoro::Task<QList<QUrl>>
FileDialogStorageProvider::OpenFilePickerAsync(FilePickerOpenOptions options)
{
    auto *dialog = new QFileDialog(m_Window, options.Title);
    dialog->setAcceptMode(QFileDialog::AcceptOpen);
    dialog->setFileMode(options.AllowMultiple ? QFileDialog::ExistingFiles
                                              : QFileDialog::ExistingFile);
    if (const QStringList filters = NameFilters(options.FileTypeFilter); !filters.isEmpty())
        dialog->setNameFilters(filters);
    co_return co_await RunAsync(dialog);
}

QCoro::Task<QList<QUrl>> FileDialogStorageProvider::RunAsync(QFileDialog *dialog)
{
    dialog->setWindowModality(m_Window ? Qt::WindowModal : Qt::ApplicationModal);
    QPointer<QFileDialog> guard(dialog);
    DialogOutcome outcome(dialog);
    std::function<void(QFileDialog *)> hook;
    {
        std::lock_guard lock(s_HookLock);
        hook = s_Hook;
    }
    dialog->open();
    // Posted, so that the answer comes after this coroutine listens for it.
    if (hook)
        QMetaObject::invokeMethod(
            dialog, [hook, guard] { hook(guard); }, Qt::QueuedConnection);
    const auto result = co_await qCoro(&outcome, &DialogOutcome::Done);
    QList<QUrl> chosen;
    if (guard && result == QDialog::Accepted)
        chosen = guard->selectedUrls();
    if (guard)
        guard->deleteLater();
    co_return chosen;
}

} // namespace Qv::Platform::Widgets
