#pragma once

#include <QObject>
#include <QPointer>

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

signals:
    void Changed(QObject *context);

private:
    template<typename T, typename Owner>
    friend T *EnsureAttached(Owner *owner);
    explicit DataContext(QWidget *window);

    QPointer<QObject> m_Context;
};

} // namespace Qv::Platform::Widgets
