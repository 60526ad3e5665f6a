#pragma once

#include <QObject>
#include <QPointer>

#include <functional>
#include <vector>

QT_BEGIN_NAMESPACE
class QWidget;
QT_END_NAMESPACE

namespace Orvane::Views::Internal {

// The bindings of a view to its data context. Each binder connects its controls to the context
// (or, without one, puts them back to their defaults); every connection it makes has the given
// scope as its context object. A new data context drops the scope, and with it every connection
// to the old view model, before the binders run again.
class ContextBindings final : public QObject
{
    Q_OBJECT

public:
    // context may be none; scope lives until the context changes.
    using Binder = std::function<void(QObject *context, QObject *scope)>;

    explicit ContextBindings(QWidget *view);

    // A binder added once the binders have run (a view built in parts) runs at once.
    void Add(Binder binder);
    // Runs every binder over the view's current data context.
    void Rebind();

private:
    QWidget *m_View;
    std::vector<Binder> m_Binders;
    QPointer<QObject> m_Scope;
};

} // namespace Orvane::Views::Internal
