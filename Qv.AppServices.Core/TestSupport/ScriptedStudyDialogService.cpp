#include "ScriptedStudyDialogService.h"

namespace Qv::TestSupport {

QCoro::Task<QString> ScriptedStudyDialogService::ShowNameEntryDialogAsync()
{
    InitialNames.push_back(QString());
    co_return Names.isEmpty() ? QString() : Names.takeFirst();
}

QCoro::Task<QString> ScriptedStudyDialogService::ShowNameEntryDialogAsync(QString initialName)
{
    InitialNames.push_back(initialName);
    co_return Names.isEmpty() ? QString() : Names.takeFirst();
}

QCoro::Task<std::optional<QString>> ScriptedStudyDialogService::ShowSaveFileDialogAsync(
    QString title, QString suggestedFileName, QString defaultExtension, QString fileTypeName,
    QStringList patterns, QStringList mimeTypes, QStringList appleTypeIdentifiers)
{
    SaveRequests.push_back({title, suggestedFileName, defaultExtension, fileTypeName, patterns,
                            mimeTypes, appleTypeIdentifiers});
    if (SavePaths.empty())
        co_return std::nullopt;
    std::optional<QString> path = SavePaths.front();
    SavePaths.pop_front();
    co_return path;
}

} // namespace Qv::TestSupport
