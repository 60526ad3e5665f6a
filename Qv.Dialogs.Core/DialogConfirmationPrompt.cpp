/*
 * Puts a question to the message dialog service and reduces the answer to a bool.
 */
#include "DialogConfirmationPrompt.h"

#include <Qv.Platform/Exceptions.h>

namespace Qv::Dialogs::Core {

using DialogServices::MessageDialogResponse;

DialogConfirmationPrompt::DialogConfirmationPrompt(
    std::shared_ptr<DialogServices::IShowMessageDialogService> dialogs, OwnerFunction owner)
    : m_Dialogs(std::move(dialogs))
    , m_Owner(std::move(owner))
{
    // Refused here, so that ConfirmAsync can use the service without a check.
    if (!m_Dialogs)
        throw Platform::ArgumentNullError(QStringLiteral("dialogService"));
}

QCoro::Task<bool> DialogConfirmationPrompt::ConfirmAsync(QString title, QString message)
{
    // Asked anew for each question, so the dialog gets the owner of that moment; without an owner
    // function it gets none.
    QObject *owner = m_Owner ? m_Owner() : nullptr;
    auto asking = m_Dialogs->ShowYesNoDialogAsync(std::move(title), std::move(message), owner);
    const MessageDialogResponse answer = co_await std::move(asking);
    co_return answer == MessageDialogResponse::Yes;
}

} // namespace Qv::Dialogs::Core
