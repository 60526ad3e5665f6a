#include "ScriptedMessageDialogService.h"

#include <Qv.DialogServices/MessageDialogOwner.h>

#include <QCoro/QCoroSignal>

#include <gtest/gtest.h>

namespace Qv::TestSupport {

using Qv::DialogServices::MessageDialogResponse;
using Qv::DialogServices::MessageDialogType;

QCoro::Task<void> ScriptedMessageDialogService::ShowErrorDialogAsync(QString title, QString message,
                                                                     QObject *owner)
{
    Qv::DialogServices::RequireMessageDialogOwner(MessageDialogType::Error, owner);
    Shown.push_back({MessageDialogType::Error, title, message, owner});
    // An error without an owner never blocks its caller.
    if (owner)
        co_await StayOpen();
}

QCoro::Task<void> ScriptedMessageDialogService::ShowInfoDialogAsync(QString title, QString message,
                                                                    QObject *owner)
{
    Qv::DialogServices::RequireMessageDialogOwner(MessageDialogType::Ok, owner);
    Shown.push_back({MessageDialogType::Ok, title, message, owner});
    co_await StayOpen();
}

QCoro::Task<MessageDialogResponse>
ScriptedMessageDialogService::ShowYesNoDialogAsync(QString title, QString message, QObject *owner)
{
    Qv::DialogServices::RequireMessageDialogOwner(MessageDialogType::YesNo, owner);
    Shown.push_back({MessageDialogType::YesNo, title, message, owner});
    const MessageDialogResponse answer = NextAnswer(MessageDialogType::YesNo);
    co_await StayOpen();
    co_return answer;
}

QCoro::Task<MessageDialogResponse>
ScriptedMessageDialogService::ShowYesNoCancelDialogAsync(QString title, QString message,
                                                         QObject *owner)
{
    Qv::DialogServices::RequireMessageDialogOwner(MessageDialogType::YesNoCancel, owner);
    Shown.push_back({MessageDialogType::YesNoCancel, title, message, owner});
    const MessageDialogResponse answer = NextAnswer(MessageDialogType::YesNoCancel);
    co_await StayOpen();
    co_return answer;
}

void ScriptedMessageDialogService::CloseAll()
{
    emit Closed();
}

QStringList ScriptedMessageDialogService::Texts() const
{
    QStringList texts;
    for (const ShownMessageDialog &dialog : Shown)
        texts << dialog.Title + QStringLiteral(": ") + dialog.Message;
    return texts;
}

QCoro::Task<void> ScriptedMessageDialogService::StayOpen()
{
    if (!HoldOpen)
        co_return;
    ++m_Open;
    co_await qCoro(this, &ScriptedMessageDialogService::Closed);
    --m_Open;
}

MessageDialogResponse ScriptedMessageDialogService::NextAnswer(MessageDialogType type)
{
    if (Answers.empty()) {
        ADD_FAILURE() << "A question was asked that the test did not script an answer for: "
                      << Shown.back().Message.toStdString();
        return type == MessageDialogType::YesNo ? MessageDialogResponse::No
                                                : MessageDialogResponse::Cancel;
    }
    const MessageDialogResponse answer = Answers.front();
    Answers.pop_front();
    return answer;
}

} // namespace Qv::TestSupport
