#pragma once

#include <Qv.Platform/ServiceContainer.h>

#include <atomic>
#include <memory>

namespace Qv::PresentationServices {

// The service locator for objects that the UI creates itself (views, templates): the
// application assigns its container once, while it builds its services.
class AmbientServices
{
public:
    static Qv::Platform::ServiceContainer *Provider() { return s_Provider.load(); }
    // The container stays owned by the application; nullptr unassigns it.
    static void SetProvider(Qv::Platform::ServiceContainer *provider)
    {
        s_Provider.store(provider);
    }

    // The service, or nullptr when its type is not registered.
    template<typename T>
    static std::shared_ptr<T> GetService()
    {
        return RequireProvider().GetService<T>();
    }
    // The service; an unregistered type is the container's InvalidOperationError.
    template<typename T>
    static std::shared_ptr<T> GetRequiredService()
    {
        return RequireProvider().GetRequiredService<T>();
    }

private:
    static Qv::Platform::ServiceContainer &RequireProvider();

    static inline std::atomic<Qv::Platform::ServiceContainer *> s_Provider{nullptr};
};

} // namespace Qv::PresentationServices
