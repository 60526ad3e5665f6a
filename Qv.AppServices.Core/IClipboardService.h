#pragma once

#include <QCoro/QCoroTask>

#include <QString>

namespace Qv::AppServices::Core {

class IClipboardService
{
public:
    virtual ~IClipboardService() = default;
    // Puts the text on the clipboard as plain text; does nothing when there is no clipboard.
    virtual QCoro::Task<void> SetTextAsync(QString text) = 0;
};

} // namespace Qv::AppServices::Core
