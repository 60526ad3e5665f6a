#pragma once

#include "Exceptions.h"
#include "TypeName.h"

#include <QString>

#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <typeindex>
#include <vector>

namespace Qv::Platform {

// The program's dependency-injection container: services registered by the type they are asked
// for (usually an interface), as single instances (made once, on first request, and owned for
// the container's life) or per-request factories (a new object each time).
class ServiceContainer
{
public:
    template<typename T>
    using Factory = std::function<std::shared_ptr<T>(ServiceContainer &)>;

    ServiceContainer() = default;
    ~ServiceContainer();
    ServiceContainer(const ServiceContainer &) = delete;
    ServiceContainer &operator=(const ServiceContainer &) = delete;

    // A later registration of the same type replaces an earlier one.
    template<typename T>
    void AddSingleton(Factory<T> factory)
    {
        Add(typeid(T), TypeName<T>(), Wrap<T>(std::move(factory)), Lifetime::Singleton);
    }
    template<typename T>
    void AddInstance(std::shared_ptr<T> instance)
    {
        if (!instance)
            throw ArgumentNullError(QStringLiteral("instance"));
        AddSingleton<T>([instance](ServiceContainer &) { return instance; });
    }
    template<typename T>
    void AddTransient(Factory<T> factory)
    {
        Add(typeid(T), TypeName<T>(), Wrap<T>(std::move(factory)), Lifetime::Transient);
    }

    // The service, or nullptr when the type is not registered.
    template<typename T>
    std::shared_ptr<T> GetService()
    {
        return std::static_pointer_cast<T>(Resolve(typeid(T), TypeName<T>(), false));
    }
    // The single instance if it has been made already; never makes one (for tearing down).
    template<typename T>
    std::shared_ptr<T> GetCreatedService()
    {
        return std::static_pointer_cast<T>(Created(typeid(T)));
    }
    // The service; an unregistered type fails with InvalidOperationError.
    template<typename T>
    std::shared_ptr<T> GetRequiredService()
    {
        return std::static_pointer_cast<T>(Resolve(typeid(T), TypeName<T>(), true));
    }

private:
    enum class Lifetime { Singleton, Transient };
    using ErasedFactory = std::function<std::shared_ptr<void>(ServiceContainer &)>;

    template<typename T>
    static ErasedFactory Wrap(Factory<T> factory)
    {
        if (!factory)
            throw ArgumentNullError(QStringLiteral("factory"));
        return [factory = std::move(factory)](ServiceContainer &c) -> std::shared_ptr<void> {
            return factory(c);
        };
    }

    void Add(std::type_index type, QString name, ErasedFactory factory, Lifetime lifetime);
    std::shared_ptr<void> Resolve(std::type_index type, const QString &name, bool required);
    std::shared_ptr<void> Created(std::type_index type);

    struct Registration
    {
        QString Name;
        ErasedFactory Make;
        Lifetime Kind;
        std::shared_ptr<void> Instance;
        bool Building = false;
    };

    std::recursive_mutex m_Lock;
    std::map<std::type_index, Registration> m_Registrations;
    // Single instances in the order they were made, released in reverse.
    std::vector<std::shared_ptr<void>> m_Created;
};

} // namespace Qv::Platform
