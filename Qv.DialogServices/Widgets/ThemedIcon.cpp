/*
 * Keeps a window's icon in step with the theme. Key, padding and handlers live in one state object
 * attached to the window, which the setters create and the getters only look up. Setting the key
 * draws the icon and installs an event filter. Each later show draws again and connects to theme
 * changes, and a close or hide that sticks disconnects until the next show.
 */
#include "ThemedIcon.h"

#include "IconHelper.h"

#include <Qv.Platform.Widgets/AttachedState.h>
#include <Qv.Platform.Widgets/ThemeRegistry.h>

#include <QEvent>
#include <QWidget>

namespace Qv::DialogServices {

using Platform::Widgets::ThemeRegistry;

namespace Internal {

// A window's geometry key and padding, and its show and close handlers once wired.
class ThemedIconState final : public QObject
{
    Q_OBJECT

public:
    explicit ThemedIconState(QWidget *window)
        : QObject(window)
        , m_Window(window)
    { }

    static ThemedIconState *Of(const QWidget *window)
    {
        return Platform::Widgets::FindAttached<ThemedIconState>(window);
    }
    static ThemedIconState *Ensure(QWidget *window)
    {
        return Platform::Widgets::EnsureAttached<ThemedIconState>(window);
    }

    // The theme key of the drawing. While it is empty Apply does nothing, so clearing the key
    // leaves the last icon in place.
    QString Geometry;
    double PaddingFactor = ThemedIcon::DefaultPaddingFactor;
    bool IsWired = false;

    bool FollowsTheme() const { return static_cast<bool>(m_ThemeHandler); }

    void Apply()
    {
        if (Geometry.isEmpty())
            return;
        // A key that cannot be drawn sets a null icon, which removes the one drawn before.
        m_Window->setWindowIcon(
            IconHelper::CreateWindowIconFromStreamGeometry(Geometry, PaddingFactor, m_Window)
                .value_or(QIcon()));
    }

    void Wire()
    {
        if (IsWired)
            return;
        IsWired = true;
        m_Window->installEventFilter(this);
    }

protected:
    // Spontaneous show and hide events come from the window system, for instance when the window
    // is minimised and restored, and count neither as opening nor as closing. The result is false
    // throughout, so the window still handles its events.
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched != m_Window)
            return false;
        if (event->type() == QEvent::Show && !event->spontaneous())
            OnOpened();
        else if (event->type() == QEvent::Close
                 || (event->type() == QEvent::Hide && !event->spontaneous()))
            // A refused close leaves the window open (and a dialog that ends is hidden without a
            // close event): look once it is decided.
            QMetaObject::invokeMethod(
                this,
                [this] {
                    // A window shown again before this call runs is visible here and keeps
                    // following the theme.
                    if (!m_Window->isVisible())
                        OnClosed();
                },
                Qt::QueuedConnection);
        return false;
    }

private:
    void OnOpened()
    {
        // The variant may have switched while the window was hidden and not connected, so the icon
        // is drawn afresh.
        Apply();
        // A second show without a completed close in between must not connect twice, or each
        // switch would draw the icon twice.
        if (!m_ThemeHandler)
            m_ThemeHandler = connect(&ThemeRegistry::Current(), &ThemeRegistry::ThemeChanged, this,
                                     [this] { Apply(); });
    }

    void OnClosed()
    {
        disconnect(m_ThemeHandler);
        m_ThemeHandler = {};
    }

    QWidget *m_Window;
    QMetaObject::Connection m_ThemeHandler;
};

} // namespace Internal

using Internal::ThemedIconState;

QString ThemedIcon::Geometry(const QWidget *window)
{
    const ThemedIconState *state = ThemedIconState::Of(window);
    return state ? state->Geometry : QString();
}

void ThemedIcon::SetGeometry(QWidget *window, const QString &key)
{
    ThemedIconState *state = ThemedIconState::Ensure(window);
    state->Geometry = key;
    state->Apply();
    state->Wire();
}

double ThemedIcon::PaddingFactor(const QWidget *window)
{
    // Asking creates no state: a window never given a geometry or padding answers with the
    // default.
    const ThemedIconState *state = ThemedIconState::Of(window);
    return state ? state->PaddingFactor : DefaultPaddingFactor;
}

void ThemedIcon::SetPaddingFactor(QWidget *window, double paddingFactor)
{
    ThemedIconState *state = ThemedIconState::Ensure(window);
    state->PaddingFactor = paddingFactor;
    // Before a geometry is set this draws nothing; the value is kept for the first drawing. The
    // padding alone does not wire the window.
    state->Apply();
}

bool ThemedIcon::IsWired(const QWidget *window)
{
    const ThemedIconState *state = ThemedIconState::Of(window);
    return state && state->IsWired;
}

bool ThemedIcon::FollowsTheme(const QWidget *window)
{
    const ThemedIconState *state = ThemedIconState::Of(window);
    return state && state->FollowsTheme();
}

} // namespace Qv::DialogServices

#include "ThemedIcon.moc"
