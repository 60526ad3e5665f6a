#pragma once

#include <QObject>
#include <QPointer>

#include <functional>
#include <memory>
#include <typeindex>
#include <vector>

namespace Qv::Platform {

// Messages between objects that do not know each other: a sender publishes a message of some
// type, and every recipient registered for that type receives it. Recipients are held weakly: a
// deleted recipient simply stops receiving. UI thread only.
class Messenger final
{
public:
    // The process-wide messenger.
    static Messenger &Default();

    // Delivers the message to the live recipients of its type, in registration order.
    template<typename TMessage>
    void Send(const TMessage &message)
    {
        SendErased(typeid(TMessage), &message);
    }

    // The handler runs for every message of the type while the recipient lives.
    template<typename TMessage>
    void Register(QObject *recipient, std::function<void(const TMessage &)> handler)
    {
        RegisterErased(typeid(TMessage), recipient,
                       [handler = std::move(handler)](const void *message) {
                           handler(*static_cast<const TMessage *>(message));
                       });
    }

private:
    struct Registration
    {
        std::type_index Type;
        QPointer<QObject> Recipient;
        std::function<void(const void *)> Handler;
    };

    void SendErased(std::type_index type, const void *message);
    void RegisterErased(std::type_index type, QObject *recipient,
                        std::function<void(const void *)> handler);

    std::vector<Registration> m_Registrations;
};

} // namespace Qv::Platform
