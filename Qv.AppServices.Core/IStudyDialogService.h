#pragma once

#include <QCoro/QCoroTask>

#include <QString>
#include <QStringList>

#include <optional>

namespace Qv::AppServices::Core {

// The dialogs that study and preset commands open, modal over the main window.
class IStudyDialogService
{
public:
    virtual ~IStudyDialogService() = default;

    // The name-entry dialog "Enter Name", empty: the trimmed name when the user saves, the
    // empty text when the user cancels or closes it.
    virtual QCoro::Task<QString> ShowNameEntryDialogAsync() = 0;
    // The same with the text box filled with the initial name.
    virtual QCoro::Task<QString> ShowNameEntryDialogAsync(QString initialName) = 0;
    // The save-file dialog: the chosen local path, or none when the user cancels or there is no
    // main window.
    virtual QCoro::Task<std::optional<QString>>
    ShowSaveFileDialogAsync(QString title, QString suggestedFileName, QString defaultExtension,
                            QString fileTypeName, QStringList patterns, QStringList mimeTypes,
                            QStringList appleTypeIdentifiers)
        = 0;
};

} // namespace Qv::AppServices::Core
