#pragma once

#include <QObject>
#include <QPointer>

#include <vector>

QT_BEGIN_NAMESPACE
class QWidget;
QT_END_NAMESPACE

namespace Qv::Platform::Widgets {

// The view model a window shows. A window sets it once it has built its view model; behaviours
// that act on the view model (close on request, key handling) read it and follow its changes.
class DataContext final : public QObject
{
    Q_OBJECT

public:
    // Sets the window's data context; Changed is emitted only on a real change.
    static void Set(QWidget *window, QObject *context);
    // The window's data context, or none.
    static QObject *Of(const QWidget *window);
    // The window's holder (made on first use): listen to its Changed signal.
    static DataContext *Holder(QWidget *window);
    // The context a widget inherits: its own, else the nearest ancestor's that has one.
    static QObject *Inherited(const QWidget *widget);

signals:
    void Changed(QObject *context);

private:
    template<typename T, typename Owner>
    friend T *EnsureAttached(Owner *owner);
    explicit DataContext(QWidget *window);

    QPointer<QObject> m_Context;
};

// Follows the context a widget inherits: announces it whenever the widget's own or an
// ancestor's context changes, or the widget or an ancestor moves to another parent.
class InheritedDataContext final : public QObject
{
    Q_OBJECT

public:
    // The widget's follower (made on first use).
    static InheritedDataContext *Of(QWidget *widget);

    QObject *Context() const { return m_Context; }

signals:
    void Changed(QObject *context);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    template<typename T, typename Owner>
    friend T *EnsureAttached(Owner *owner);
    explicit InheritedDataContext(QWidget *widget);
    void Rewire();
    void Update();

    QWidget *m_Widget;
    QPointer<QObject> m_Context;
    std::vector<QMetaObject::Connection> m_Connections;
    std::vector<QPointer<QWidget>> m_Chain;
};

} // namespace Qv::Platform::Widgets
