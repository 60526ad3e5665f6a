#pragma once

#include <Qv.AppServices.Core/IStudyDialogService.h>

#include <QStringList>

#include <deque>
#include <optional>

namespace Qv::TestSupport {

// One save-file dialog a ScriptedStudyDialogService was asked to show.
struct SaveFileRequest
{
    QString Title;
    QString SuggestedFileName;
    QString DefaultExtension;
    QString FileTypeName;
    QStringList Patterns;
    QStringList MimeTypes;
    QStringList AppleTypeIdentifiers;
};

// The study dialogs for view-model tests: answers name entries and save-file dialogs from
// scripts (an empty script cancels) and records what was asked.
class ScriptedStudyDialogService final : public Qv::AppServices::Core::IStudyDialogService
{
public:
    QCoro::Task<QString> ShowNameEntryDialogAsync() override;
    QCoro::Task<QString> ShowNameEntryDialogAsync(QString initialName) override;
    QCoro::Task<std::optional<QString>>
    ShowSaveFileDialogAsync(QString title, QString suggestedFileName, QString defaultExtension,
                            QString fileTypeName, QStringList patterns, QStringList mimeTypes,
                            QStringList appleTypeIdentifiers) override;

    // Answers of the name dialogs, in order.
    QStringList Names;
    QStringList InitialNames;
    // Answers of the save-file dialogs, in order; none is a cancelled dialog.
    std::deque<std::optional<QString>> SavePaths;
    std::vector<SaveFileRequest> SaveRequests;
};

} // namespace Qv::TestSupport
