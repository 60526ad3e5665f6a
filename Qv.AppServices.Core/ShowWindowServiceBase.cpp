#include "ShowWindowServiceBase.h"

#include <Qv.Platform/Exceptions.h>

namespace Qv::AppServices::Core {

namespace {

std::optional<QString> LocalPathOf(const QUrl &url)
{
    if (!url.isLocalFile())
        return std::nullopt;
    return url.toLocalFile();
}

} // namespace

ShowWindowServiceBase::ShowWindowServiceBase(StorageProviderFactory storageProviderFactory)
    : m_StorageProviderFactory(std::move(storageProviderFactory))
{
    if (!m_StorageProviderFactory)
        throw Platform::ArgumentNullError(QStringLiteral("storageProviderFactory"));
}

QCoro::Task<std::optional<QString>> ShowWindowServiceBase::ShowSaveFileDialogAsync(
    QString title, QString suggestedFileName, QString defaultExtension, QString fileTypeName,
    QStringList patterns, QStringList mimeTypes, QStringList appleTypeIdentifiers)
{
    const auto provider = m_StorageProviderFactory();
    if (!provider)
        co_return std::nullopt;
    Platform::FilePickerSaveOptions options;
    options.Title = title;
    options.SuggestedFileName = suggestedFileName;
    options.DefaultExtension = defaultExtension;
    options.FileTypeChoices = {{fileTypeName.isNull() ? QString(QLatin1String("")) : fileTypeName,
                                patterns, mimeTypes, appleTypeIdentifiers}};
    const std::optional<QUrl> chosen = co_await provider->SaveFilePickerAsync(std::move(options));
    if (!chosen)
        co_return std::nullopt;
    co_return LocalPathOf(*chosen);
}

QCoro::Task<std::optional<QString>>
ShowWindowServiceBase::ShowOpenFileDialogAsync(QString title, QString fileTypeName,
                                               QStringList patterns, QStringList mimeTypes,
                                               QStringList appleTypeIdentifiers)
{
    const auto provider = m_StorageProviderFactory();
    if (!provider)
        co_return std::nullopt;
    Platform::FilePickerOpenOptions options;
    options.Title = title;
    options.AllowMultiple = false;
    options.FileTypeFilter = {{fileTypeName.isNull() ? QString(QLatin1String("")) : fileTypeName,
                               patterns, mimeTypes, appleTypeIdentifiers}};
    const QList<QUrl> chosen = co_await provider->OpenFilePickerAsync(std::move(options));
    if (chosen.isEmpty())
        co_return std::nullopt;
    co_return LocalPathOf(chosen.first());
}

} // namespace Qv::AppServices::Core
