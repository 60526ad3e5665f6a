#include "FakeClipboardService.h"

namespace Qv::TestSupport {

QCoro::Task<void> FakeClipboardService::SetTextAsync(QString text)
{
    if (Failure)
        std::rethrow_exception(Failure);
    Texts << text;
    co_return;
}

} // namespace Qv::TestSupport
