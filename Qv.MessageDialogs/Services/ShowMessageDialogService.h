#pragma once

#include <Qv.DialogServices/IShowMessageDialogService.h>

#include <QPoint>

#include <functional>
#include <optional>

QT_BEGIN_NAMESPACE
class QWidget;
QT_END_NAMESPACE

namespace Qv::MessageDialogs {
class MessageDialog;
}

namespace Qv::MessageDialogs::Services {

// Where a dialog opens: centred on its owner (Qt's own placement for a dialog with a parent), on
// the owner's screen, or at a given point.
struct WindowStartupLocation
{
    enum Kind { CenterOwner, CenterScreen, Manual };
    Kind Where = CenterOwner;
    QPoint Position;
};

// Opens the message dialogs: modal over their owner window and awaited (never a nested event
// loop); an error without an owner is a free window and completes at once. The owner must be a
// widget (its window owns the dialog).
class ShowMessageDialogService : public DialogServices::IShowMessageDialogService
{
public:
    using Placement = std::function<WindowStartupLocation(QWidget *owner)>;

    // Without a placement every dialog stays centred on its owner.
    explicit ShowMessageDialogService(Placement placement = {});

    QCoro::Task<void> ShowErrorDialogAsync(QString title, QString message, QObject *owner) override;
    QCoro::Task<void> ShowInfoDialogAsync(QString title, QString message, QObject *owner) override;
    QCoro::Task<DialogServices::MessageDialogResponse>
    ShowYesNoDialogAsync(QString title, QString message, QObject *owner) override;
    QCoro::Task<DialogServices::MessageDialogResponse>
    ShowYesNoCancelDialogAsync(QString title, QString message, QObject *owner) override;

private:
    QCoro::Task<DialogServices::MessageDialogResponse>
    ShowModalAsync(QString title, QString message, DialogServices::MessageDialogType type,
                   QObject *owner);
    void Place(MessageDialog *dialog, QWidget *owner) const;

    Placement m_Placement;
};

} // namespace Qv::MessageDialogs::Services
