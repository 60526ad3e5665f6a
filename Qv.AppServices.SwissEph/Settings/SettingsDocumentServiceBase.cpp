#include "SettingsDocumentServiceBase.h"

#include <Qv.Platform/Exceptions.h>

#include <QThread>

namespace Qv::AppServices::SwissEph::Settings {

SettingsDocumentServiceBase::SettingsDocumentServiceBase(Platform::Logger logger)
    : m_Logger(std::move(logger))
    , m_ThreadAnchor(std::make_unique<QObject>())
{ }

SettingsDocumentServiceBase::~SettingsDocumentServiceBase() = default;

int SettingsDocumentServiceBase::AddChangedHandler(ChangedHandler handler, QObject *context)
{
    if (!handler)
        throw Platform::ArgumentNullError(QStringLiteral("handler"));
    std::lock_guard lock(m_ListenersLock);
    const int id = m_NextId++;
    m_Listeners.push_back({id, std::move(handler), context, context != nullptr});
    return id;
}

void SettingsDocumentServiceBase::RemoveChangedHandler(int id)
{
    std::lock_guard lock(m_ListenersLock);
    std::erase_if(m_Listeners, [id](const Listener &l) { return l.Id == id; });
}

void SettingsDocumentServiceBase::RaiseChanged()
{
    if (QThread::currentThread() == m_ThreadAnchor->thread()) {
        CallListeners();
        return;
    }
    // The anchor dies with the service, and the posted call with it.
    QMetaObject::invokeMethod(
        m_ThreadAnchor.get(), [this] { CallListeners(); }, Qt::QueuedConnection);
}

void SettingsDocumentServiceBase::CallListeners()
{
    std::vector<Listener> listeners;
    {
        std::lock_guard lock(m_ListenersLock);
        listeners = m_Listeners;
    }
    for (const Listener &listener : listeners) {
        if (listener.HasContext && !listener.Context)
            continue;
        try {
            listener.Handler(*this);
        } catch (...) {
            m_Logger.LogError(QStringLiteral("A %1 Changed subscriber threw; the remaining "
                                             "subscribers still run")
                                  .arg(DocumentDescription()),
                              std::current_exception());
        }
    }
}

} // namespace Qv::AppServices::SwissEph::Settings
