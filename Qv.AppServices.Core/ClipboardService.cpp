#include "ClipboardService.h"

#include <Qv.Platform/Exceptions.h>

#include <QClipboard>

namespace Qv::AppServices::Core {

ClipboardService::ClipboardService(ClipboardAccessor clipboardAccessor)
    : m_ClipboardAccessor(std::move(clipboardAccessor))
{
    if (!m_ClipboardAccessor)
        throw Platform::ArgumentNullError(QStringLiteral("clipboardAccessor"));
}

QCoro::Task<void> ClipboardService::SetTextAsync(QString text)
{
    if (QClipboard *clipboard = m_ClipboardAccessor())
        clipboard->setText(text, QClipboard::Clipboard);
    co_return;
}

} // namespace Qv::AppServices::Core
