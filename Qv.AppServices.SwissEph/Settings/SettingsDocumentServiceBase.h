#pragma once

#include <Qv.Platform/Logger.h>

#include <QObject>
#include <QPointer>

#include <functional>
#include <memory>
#include <mutex>
#include <vector>

namespace Qv::AppServices::SwissEph::Settings {

// The Changed event of a settings document service: listeners are called one by one in the
// order they subscribed, always on the thread that created the service (the UI thread), and a
// listener that throws is logged while the others still run.
class SettingsDocumentServiceBase
{
public:
    using ChangedHandler = std::function<void(SettingsDocumentServiceBase &sender)>;

    virtual ~SettingsDocumentServiceBase();
    SettingsDocumentServiceBase(const SettingsDocumentServiceBase &) = delete;
    SettingsDocumentServiceBase &operator=(const SettingsDocumentServiceBase &) = delete;

    // Subscribes; the handler is dropped when the context object is destroyed (when given).
    // The returned id unsubscribes.
    int AddChangedHandler(ChangedHandler handler, QObject *context = nullptr);
    void RemoveChangedHandler(int id);

    // The text naming the document in log messages.
    virtual QString DocumentDescription() const = 0;

protected:
    explicit SettingsDocumentServiceBase(Platform::Logger logger);

    // Calls the listeners now when on the service's thread, else posts the call there.
    void RaiseChanged();

private:
    void CallListeners();

    struct Listener
    {
        int Id;
        ChangedHandler Handler;
        QPointer<QObject> Context;
        bool HasContext;
    };

    Platform::Logger m_Logger;
    std::unique_ptr<QObject> m_ThreadAnchor;
    std::mutex m_ListenersLock;
    std::vector<Listener> m_Listeners;
    int m_NextId = 1;
};

} // namespace Qv::AppServices::SwissEph::Settings
