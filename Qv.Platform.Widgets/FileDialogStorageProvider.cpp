#include "FileDialogStorageProvider.h"

#include "DialogOutcome.h"

#include <QCoro/QCoroSignal>

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QLineEdit>
#include <QStandardPaths>

#include <mutex>

namespace Qv::Platform::Widgets {

namespace {

std::mutex s_HookLock;
std::function<void(QFileDialog *)> s_Hook;
std::mutex s_FolderLock;
QString s_LastFolder;

// Qt gives the default suffix only to a name without any dot; this dialog gives it to every file
// name that does not end with it, before the dialog looks for a file it would replace, so that
// the question is asked about the file that is written, whatever name was typed.
class SaveFileDialog final : public QFileDialog
{
public:
    using QFileDialog::QFileDialog;

    void accept() override
    {
        const QStringList chosen = selectedFiles();
        // A folder typed into the name box is opened, not named.
        if (chosen.size() == 1 && !QFileInfo(chosen.first()).isDir()) {
            const QString named
                = FileDialogStorageProvider::WithExtension(chosen.first(), defaultSuffix());
            if (named != chosen.first())
                Name(named);
        }
        QFileDialog::accept();
    }

private:
    void Name(const QString &path)
    {
        // selectFile leaves a name box that holds the focus as it is, so the name typed there is
        // completed in place.
        auto *box = findChild<QLineEdit *>(QStringLiteral("fileNameEdit"));
        if (box && box->hasFocus() && !box->text().isEmpty())
            box->setText(FileDialogStorageProvider::WithExtension(box->text(), defaultSuffix()));
        else
            selectFile(path);
    }
};

} // namespace

FileDialogStorageProvider::FileDialogStorageProvider(QWidget *window,
                                                     std::function<QString()> currentFile)
    : m_Window(window)
    , m_CurrentFile(std::move(currentFile))
{ }

QString FileDialogStorageProvider::WithExtension(const QString &path, const QString &extension)
{
    const QString bare = extension.startsWith(QLatin1Char('.')) ? extension.mid(1) : extension;
    if (bare.isEmpty() || path.isEmpty())
        return path;
    if (path.endsWith(QLatin1Char('.') + bare, Qt::CaseInsensitive))
        return path;
    return path.endsWith(QLatin1Char('.')) ? path + bare : path + QLatin1Char('.') + bare;
}

QString FileDialogStorageProvider::StartFolder(const QString &currentFile,
                                               const QString &lastFolder)
{
    if (!currentFile.isEmpty()) {
        const QString folder = QFileInfo(currentFile).absolutePath();
        if (QFileInfo(folder).isDir())
            return folder;
    }
    if (!lastFolder.isEmpty() && QFileInfo(lastFolder).isDir())
        return lastFolder;
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    return QFileInfo(documents).isDir() ? documents : QDir::homePath();
}

QString FileDialogStorageProvider::StartFolder() const
{
    return StartFolder(m_CurrentFile ? m_CurrentFile() : QString(), LastFolder());
}

QString FileDialogStorageProvider::LastFolder()
{
    std::lock_guard lock(s_FolderLock);
    return s_LastFolder;
}

void FileDialogStorageProvider::SetLastFolder(const QString &folder)
{
    std::lock_guard lock(s_FolderLock);
    s_LastFolder = folder;
}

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
    auto *dialog = new SaveFileDialog(m_Window, options.Title, StartFolder());
    // A platform's own dialog asks about the name it was given, before the extension is added:
    // only this one asks about the file that is written.
    dialog->setOption(QFileDialog::DontUseNativeDialog);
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
    auto *dialog = new QFileDialog(m_Window, options.Title, StartFolder());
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
    if (!chosen.isEmpty() && chosen.first().isLocalFile())
        SetLastFolder(QFileInfo(chosen.first().toLocalFile()).absolutePath());
    if (guard)
        guard->deleteLater();
    co_return chosen;
}

} // namespace Qv::Platform::Widgets
