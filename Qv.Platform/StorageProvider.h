#pragma once

#include <QCoro/QCoroTask>

#include <QList>
#include <QString>
#include <QStringList>
#include <QUrl>

#include <optional>

namespace Qv::Platform {

// One kind of file a picker offers. MIME types and Apple type identifiers are carried for
// platforms that want them; pickers that work from patterns ignore them.
struct FilePickerFileType
{
    QString Name;
    QStringList Patterns;
    QStringList MimeTypes;
    QStringList AppleUniformTypeIdentifiers;
};

struct FilePickerSaveOptions
{
    QString Title;
    QString SuggestedFileName;
    QString DefaultExtension;
    QList<FilePickerFileType> FileTypeChoices;
};

struct FilePickerOpenOptions
{
    QString Title;
    bool AllowMultiple = false;
    QList<FilePickerFileType> FileTypeFilter;
};

// The operating system's file pickers, owned by a window.
class IStorageProvider
{
public:
    virtual ~IStorageProvider() = default;
    // The chosen file, or none when the user cancelled.
    virtual QCoro::Task<std::optional<QUrl>> SaveFilePickerAsync(FilePickerSaveOptions options) = 0;
    // The chosen files; none when the user cancelled.
    virtual QCoro::Task<QList<QUrl>> OpenFilePickerAsync(FilePickerOpenOptions options) = 0;
};

} // namespace Qv::Platform
