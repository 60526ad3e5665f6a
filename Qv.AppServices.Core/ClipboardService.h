#pragma once

#include "IClipboardService.h"

#include <functional>

QT_BEGIN_NAMESPACE
class QClipboard;
QT_END_NAMESPACE

namespace Qv::AppServices::Core {

// The clipboard of the application's window, reached through an accessor that may give none.
class ClipboardService final : public IClipboardService
{
public:
    using ClipboardAccessor = std::function<QClipboard *()>;

    explicit ClipboardService(ClipboardAccessor clipboardAccessor);

    QCoro::Task<void> SetTextAsync(QString text) override;

private:
    ClipboardAccessor m_ClipboardAccessor;
};

} // namespace Qv::AppServices::Core
