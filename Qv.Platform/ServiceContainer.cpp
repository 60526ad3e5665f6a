#include "ServiceContainer.h"

namespace Qv::Platform {

ServiceContainer::~ServiceContainer()
{
    for (auto &registration : m_Registrations)
        registration.second.Instance.reset();
    while (!m_Created.empty())
        m_Created.pop_back();
}

void ServiceContainer::Add(std::type_index type, QString name, ErasedFactory factory,
                           Lifetime lifetime)
{
    std::lock_guard lock(m_Lock);
    m_Registrations.insert_or_assign(
        type, Registration{std::move(name), std::move(factory), lifetime, {}});
}

std::shared_ptr<void> ServiceContainer::Created(std::type_index type)
{
    std::lock_guard lock(m_Lock);
    auto it = m_Registrations.find(type);
    return it == m_Registrations.end() ? nullptr : it->second.Instance;
}

std::shared_ptr<void> ServiceContainer::Resolve(std::type_index type, const QString &name,
                                                bool required)
{
    std::lock_guard lock(m_Lock);
    auto it = m_Registrations.find(type);
    if (it == m_Registrations.end()) {
        if (required)
            throw InvalidOperationError(
                QStringLiteral("No service for type '%1' has been registered.").arg(name));
        return nullptr;
    }
    auto &registration = it->second;
    if (registration.Kind == Lifetime::Transient)
        return registration.Make(*this);
    if (registration.Instance)
        return registration.Instance;
    if (registration.Building)
        throw InvalidOperationError(
            QStringLiteral("A circular dependency was detected for the service of type '%1'.")
                .arg(name));
    registration.Building = true;
    std::shared_ptr<void> instance;
    try {
        instance = registration.Make(*this);
    } catch (...) {
        m_Registrations.at(type).Building = false;
        throw;
    }
    // The map node is stable; re-find only for clarity after re-entrant resolves.
    auto &settled = m_Registrations.at(type);
    settled.Building = false;
    if (!instance)
        throw InvalidOperationError(
            QStringLiteral("The factory of the service of type '%1' returned nothing.").arg(name));
    settled.Instance = instance;
    m_Created.push_back(instance);
    return instance;
}

} // namespace Qv::Platform
