#pragma once

#include "MessageDialogType.h"

#include <QCoro/QCoroTask>

#include <QString>

class QObject;

namespace Qv::DialogServices {

// The four ways the program opens a message dialog. Title and message are plain text; the owner
// is the window (a QWidget, passed as its QObject) the dialog is modal to. Called on the UI thread;
// a failure while showing ends the returned task with that error.
class IShowMessageDialogService
{
public:
    virtual ~IShowMessageDialogService() = default;

    // With an owner: modal over it, completing when closed. Without one: shown as a free window,
    // completing at once.
    virtual QCoro::Task<void> ShowErrorDialogAsync(QString title, QString message, QObject *owner)
        = 0;
    // An information dialog with Ok, modal over the owner (required).
    virtual QCoro::Task<void> ShowInfoDialogAsync(QString title, QString message, QObject *owner)
        = 0;
    // Yes (default) and No (cancel); closing it otherwise answers No.
    virtual QCoro::Task<MessageDialogResponse> ShowYesNoDialogAsync(QString title, QString message,
                                                                    QObject *owner)
        = 0;
    // Yes (default), No and Cancel (cancel); closing it otherwise answers Cancel.
    virtual QCoro::Task<MessageDialogResponse>
    ShowYesNoCancelDialogAsync(QString title, QString message, QObject *owner) = 0;
};

} // namespace Qv::DialogServices
