#pragma once

#include <QCoro/QCoroTask>

#include <QString>

namespace Qv::AppServices::Core::Presets {

// Asks the user a yes-or-no question; yes means go ahead.
class IConfirmationPrompt
{
public:
    virtual ~IConfirmationPrompt() = default;
    virtual QCoro::Task<bool> ConfirmAsync(QString title, QString message) = 0;
};

} // namespace Qv::AppServices::Core::Presets
