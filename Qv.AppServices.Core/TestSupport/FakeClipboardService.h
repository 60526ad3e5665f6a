#pragma once

#include <Qv.AppServices.Core/IClipboardService.h>

#include <QStringList>

#include <exception>

namespace Qv::TestSupport {

// A clipboard for view-model tests: keeps every text, or fails with the error set.
class FakeClipboardService final : public Qv::AppServices::Core::IClipboardService
{
public:
    QCoro::Task<void> SetTextAsync(QString text) override;

    QStringList Texts;
    std::exception_ptr Failure;
};

} // namespace Qv::TestSupport
