#include "Messenger.h"

#include "Exceptions.h"

#include <algorithm>

namespace Qv::Platform {

Messenger &Messenger::Default()
{
    static Messenger instance;
    return instance;
}

void Messenger::SendErased(std::type_index type, const void *message)
{
    std::erase_if(m_Registrations,
                  [](const Registration &registration) { return registration.Recipient.isNull(); });
    // A handler may register or unregister; deliver to those registered when the message left.
    std::vector<Registration> recipients;
    for (const Registration &registration : m_Registrations) {
        if (registration.Type == type)
            recipients.push_back(registration);
    }
    for (const Registration &registration : recipients) {
        if (!registration.Recipient.isNull())
            registration.Handler(message);
    }
}

void Messenger::RegisterErased(std::type_index type, QObject *recipient,
                               std::function<void(const void *)> handler)
{
    if (!recipient)
        throw ArgumentNullError(QStringLiteral("recipient"));
    m_Registrations.push_back({type, QPointer<QObject>(recipient), std::move(handler)});
}

} // namespace Qv::Platform
