#include "AmbientServices.h"

namespace Qv::PresentationServices {

Qv::Platform::ServiceContainer &AmbientServices::RequireProvider()
{
    auto *provider = s_Provider.load();
    if (!provider)
        throw Qv::Platform::InvalidOperationError(QStringLiteral(
            "AmbientServices.Provider has not been assigned. The hosting application's "
            "composition root must assign it when it builds the service container."));
    return *provider;
}

} // namespace Qv::PresentationServices
