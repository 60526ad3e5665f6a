/*
 * Ties a window to the close requests of its current data context, and closes the window or runs
 * its action when one arrives. The state sits in one object attached to the window, which the
 * static functions find or create. Wiring leads to Follow, which runs again at each context change
 * and swaps the subscription. Unwiring, or a close or hide that sticks, ends in Detach.
 */
#include "CloseOnRequest.h"

#include <Qv.DialogServices/ICloseRequester.h>
#include <Qv.Platform.Widgets/AttachedState.h>
#include <Qv.Platform.Widgets/DataContext.h>

#include <QEvent>
#include <QPointer>
#include <QTimer>
#include <QWidget>

namespace Qv::DialogServices {

using Platform::Widgets::DataContext;

namespace Internal {

// A window's action and, while enabled, its live wiring to the requester it follows.
class CloseOnRequestWiring final : public QObject
{
    Q_OBJECT

public:
    explicit CloseOnRequestWiring(QWidget *window)
        : QObject(window)
        , m_Window(window)
    { }

    static CloseOnRequestWiring *Of(const QWidget *window)
    {
        return Platform::Widgets::FindAttached<CloseOnRequestWiring>(window);
    }
    static CloseOnRequestWiring *Ensure(QWidget *window)
    {
        return Platform::Widgets::EnsureAttached<CloseOnRequestWiring>(window);
    }

    CloseOnRequest::Action Action;

    bool IsWired() const { return m_Wired; }
    bool IsFollowing() const { return static_cast<bool>(m_Subscription); }

    void Wire()
    {
        if (m_Wired)
            return;
        m_Wired = true;
        m_ContextChanged = connect(DataContext::Holder(m_Window), &DataContext::Changed, this,
                                   [this](QObject *context) { Follow(context); });
        m_Window->installEventFilter(this);
        // The signal tells only of later changes, so the context already present is taken up here.
        Follow(DataContext::Of(m_Window));
    }

    void Unwire()
    {
        if (!m_Wired)
            return;
        m_Wired = false;
        disconnect(m_ContextChanged);
        m_Window->removeEventFilter(this);
        Detach();
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        // The close may still be refused by the window, and a dialog that ends is hidden without a
        // close event: look once it has been decided.
        const bool closing = event->type() == QEvent::Close
                             || (event->type() == QEvent::Hide && !event->spontaneous());
        if (watched == m_Window && closing)
            QTimer::singleShot(0, this, [this] {
                // Both are asked again because time has passed: Unwire may have run since the
                // event, and a refused close leaves the window visible with its subscription
                // intact.
                if (m_Wired && !m_Window->isVisible())
                    Detach();
            });
        return false;
    }

private:
    void Follow(QObject *context)
    {
        // The same context announced again keeps its live subscription. m_Followed turns null when
        // its object is destroyed, so a new object at the same address is not mistaken for the old
        // one.
        if (context && context == m_Followed && IsFollowing())
            return;
        Detach();
        // A null context, or one that is no requester, casts to null. The old subscription is gone
        // by then, so a former context can no longer close the window.
        auto *requester = dynamic_cast<ICloseRequester *>(context);
        if (!requester)
            return;
        m_Followed = context;
        m_Subscription = requester->ConnectCloseRequested(this, [this] { OnCloseRequested(); });
    }

    void Detach()
    {
        // Disconnecting an empty connection does nothing, so this may run when nothing is
        // followed.
        disconnect(m_Subscription);
        m_Subscription = {};
        m_Followed = nullptr;
    }

    // An action replaces the close: the window then stays open unless the action itself closes it.
    void OnCloseRequested()
    {
        if (Action)
            Action();
        else
            m_Window->close();
    }

    QWidget *m_Window;
    bool m_Wired = false;
    QPointer<QObject> m_Followed;
    QMetaObject::Connection m_Subscription;
    QMetaObject::Connection m_ContextChanged;
};

} // namespace Internal

using Internal::CloseOnRequestWiring;

void CloseOnRequest::SetAction(QWidget *window, Action action)
{
    // Stored before the wiring, so that the first request already finds it. An empty action still
    // enables the behaviour, with the plain close.
    CloseOnRequestWiring::Ensure(window)->Action = std::move(action);
    SetIsEnabled(window, true);
}

void CloseOnRequest::SetIsEnabled(QWidget *window, bool enabled)
{
    // Only enabling creates the state; disabling a window that has none leaves it without.
    if (enabled)
        CloseOnRequestWiring::Ensure(window)->Wire();
    else if (CloseOnRequestWiring *wiring = CloseOnRequestWiring::Of(window))
        wiring->Unwire();
}

bool CloseOnRequest::IsEnabled(const QWidget *window)
{
    const CloseOnRequestWiring *wiring = CloseOnRequestWiring::Of(window);
    return wiring && wiring->IsWired();
}

bool CloseOnRequest::IsFollowing(const QWidget *window)
{
    const CloseOnRequestWiring *wiring = CloseOnRequestWiring::Of(window);
    return wiring && wiring->IsFollowing();
}

} // namespace Qv::DialogServices

#include "CloseOnRequest.moc"
