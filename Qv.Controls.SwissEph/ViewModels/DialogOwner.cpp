#include "DialogOwner.h"

#include <mutex>

namespace Qv::Controls::SwissEph::ViewModels {

namespace {

std::mutex s_Lock;
DialogOwner::Provider s_Provider;

} // namespace

QObject *DialogOwner::MainWindow()
{
    Provider provider;
    {
        const std::lock_guard lock(s_Lock);
        provider = s_Provider;
    }
    return provider ? provider() : nullptr;
}

void DialogOwner::SetProvider(Provider provider)
{
    const std::lock_guard lock(s_Lock);
    s_Provider = std::move(provider);
}

} // namespace Qv::Controls::SwissEph::ViewModels
