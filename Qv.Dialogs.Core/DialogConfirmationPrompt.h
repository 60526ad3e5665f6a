#pragma once

#include <Qv.AppServices.Core/Presets/IConfirmationPrompt.h>
#include <Qv.DialogServices/IShowMessageDialogService.h>

#include <functional>
#include <memory>

namespace Qv::Dialogs::Core {

// Asks a preset question as a Yes/No message dialog over the owner window: yes only for Yes;
// No, Escape and closing the window answer no. Called on the UI thread.
class DialogConfirmationPrompt final : public AppServices::Core::Presets::IConfirmationPrompt
{
public:
    using OwnerFunction = std::function<QObject *()>;

    DialogConfirmationPrompt(std::shared_ptr<DialogServices::IShowMessageDialogService> dialogs,
                             OwnerFunction owner);

    QCoro::Task<bool> ConfirmAsync(QString title, QString message) override;

private:
    std::shared_ptr<DialogServices::IShowMessageDialogService> m_Dialogs;
    OwnerFunction m_Owner;
};

} // namespace Qv::Dialogs::Core
