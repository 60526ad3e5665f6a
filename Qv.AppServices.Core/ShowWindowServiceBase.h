#pragma once

#include <Qv.Platform/StorageProvider.h>

#include <QCoro/QCoroTask>

#include <functional>
#include <memory>
#include <optional>

namespace Qv::AppServices::Core {

// The base of the application's window service: the open and save file dialogs of the main
// window. Without a main window (no storage provider) both give none without showing anything.
class ShowWindowServiceBase
{
public:
    using StorageProviderFactory = std::function<std::shared_ptr<Platform::IStorageProvider>()>;

    explicit ShowWindowServiceBase(StorageProviderFactory storageProviderFactory);
    virtual ~ShowWindowServiceBase() = default;

    // The chosen file's local path, or none when the user cancelled or it has no local path.
    QCoro::Task<std::optional<QString>>
    ShowSaveFileDialogAsync(QString title, QString suggestedFileName, QString defaultExtension,
                            QString fileTypeName, QStringList patterns, QStringList mimeTypes,
                            QStringList appleTypeIdentifiers);
    QCoro::Task<std::optional<QString>> ShowOpenFileDialogAsync(QString title, QString fileTypeName,
                                                                QStringList patterns,
                                                                QStringList mimeTypes,
                                                                QStringList appleTypeIdentifiers);

private:
    StorageProviderFactory m_StorageProviderFactory;
};

} // namespace Qv::AppServices::Core
