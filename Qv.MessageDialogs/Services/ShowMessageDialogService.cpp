#include "ShowMessageDialogService.h"

#include "../MessageDialog.h"

#include <Qv.DialogServices/MessageDialogOwner.h>
#include <Qv.Platform.Widgets/DialogOutcome.h>
#include <Qv.Platform/Exceptions.h>

#include <QCoro/QCoroSignal>

#include <QGuiApplication>
#include <QPointer>
#include <QScreen>
#include <QWidget>

namespace Qv::MessageDialogs::Services {

using DialogServices::MessageDialogResponse;
using DialogServices::MessageDialogType;

ShowMessageDialogService::ShowMessageDialogService(Placement placement)
    : m_Placement(std::move(placement))
{ }

QCoro::Task<void> ShowMessageDialogService::ShowErrorDialogAsync(QString title, QString message,
                                                                 QObject *owner)
{
    DialogServices::RequireMessageDialogOwner(MessageDialogType::Error, owner);
    if (owner) {
        co_await ShowModalAsync(std::move(title), std::move(message), MessageDialogType::Error,
                                owner);
        co_return;
    }
    // Without an owner nobody waits: the window lives on its own and cleans up after itself.
    auto *dialog = new MessageDialog(title, message, MessageDialogType::Error);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->setModal(false);
    dialog->show();
}

QCoro::Task<void> ShowMessageDialogService::ShowInfoDialogAsync(QString title, QString message,
                                                                QObject *owner)
{
    co_await ShowModalAsync(std::move(title), std::move(message), MessageDialogType::Ok, owner);
}

QCoro::Task<MessageDialogResponse>
ShowMessageDialogService::ShowYesNoDialogAsync(QString title, QString message, QObject *owner)
{
    co_return co_await ShowModalAsync(std::move(title), std::move(message),
                                      MessageDialogType::YesNo, owner);
}

QCoro::Task<MessageDialogResponse>
ShowMessageDialogService::ShowYesNoCancelDialogAsync(QString title, QString message, QObject *owner)
{
    co_return co_await ShowModalAsync(std::move(title), std::move(message),
                                      MessageDialogType::YesNoCancel, owner);
}

QCoro::Task<MessageDialogResponse> ShowMessageDialogService::ShowModalAsync(QString title,
                                                                            QString message,
                                                                            MessageDialogType type,
                                                                            QObject *owner)
{
    DialogServices::RequireMessageDialogOwner(type, owner);
    QWidget *window = static_cast<QWidget *>(owner)->window();
    auto *dialog = new MessageDialog(title, message, type, window);
    QPointer<MessageDialog> guard(dialog);
    Place(dialog, window);
    dialog->setWindowModality(Qt::WindowModal);
    Platform::Widgets::DialogOutcome outcome(dialog);
    dialog->open();
    co_await qCoro(&outcome, &Platform::Widgets::DialogOutcome::Done);
    // A dialog destroyed with its owner answers as any other close would.
    const MessageDialogResponse response
        = guard ? guard->Response()
                : (type == MessageDialogType::YesNo         ? MessageDialogResponse::No
                   : type == MessageDialogType::YesNoCancel ? MessageDialogResponse::Cancel
                                                            : MessageDialogResponse::Ok);
    if (guard)
        guard->deleteLater();
    co_return response;
}

void ShowMessageDialogService::Place(MessageDialog *dialog, QWidget *owner) const
{
    if (!m_Placement)
        return;
    const WindowStartupLocation location = m_Placement(owner);
    switch (location.Where) {
    case WindowStartupLocation::CenterOwner:
        break;
    case WindowStartupLocation::CenterScreen: {
        const QScreen *screen = owner ? owner->screen() : QGuiApplication::primaryScreen();
        if (!screen)
            break;
        dialog->adjustSize();
        QRect frame = dialog->frameGeometry();
        frame.moveCenter(screen->availableGeometry().center());
        dialog->move(frame.topLeft());
        break;
    }
    case WindowStartupLocation::Manual:
        dialog->move(location.Position);
        break;
    }
}

} // namespace Qv::MessageDialogs::Services
