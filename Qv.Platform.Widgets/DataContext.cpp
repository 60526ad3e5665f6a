#include "DataContext.h"

#include "AttachedState.h"

#include <QEvent>
#include <QWidget>

namespace Qv::Platform::Widgets {

DataContext::DataContext(QWidget *window)
    : QObject(window)
{ }

void DataContext::Set(QWidget *window, QObject *context)
{
    DataContext *holder = Holder(window);
    if (holder->m_Context == context)
        return;
    holder->m_Context = context;
    emit holder->Changed(context);
}

QObject *DataContext::Of(const QWidget *window)
{
    const auto *holder = FindAttached<DataContext>(window);
    return holder ? holder->m_Context.data() : nullptr;
}

DataContext *DataContext::Holder(QWidget *window)
{
    return EnsureAttached<DataContext>(window);
}

QObject *DataContext::Inherited(const QWidget *widget)
{
    for (const QWidget *w = widget; w; w = w->parentWidget())
        if (QObject *context = Of(w))
            return context;
    return nullptr;
}

InheritedDataContext::InheritedDataContext(QWidget *widget)
    : QObject(widget)
    , m_Widget(widget)
{
    Rewire();
}

InheritedDataContext *InheritedDataContext::Of(QWidget *widget)
{
    return EnsureAttached<InheritedDataContext>(widget);
}

bool InheritedDataContext::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::ParentChange)
        Rewire();
    return QObject::eventFilter(watched, event);
}

void InheritedDataContext::Rewire()
{
    for (const QMetaObject::Connection &connection : m_Connections)
        disconnect(connection);
    m_Connections.clear();
    for (const QPointer<QWidget> &w : m_Chain)
        if (w)
            w->removeEventFilter(this);
    m_Chain.clear();
    // Every widget up the chain may get a context later: follow each one's holder.
    for (QWidget *w = m_Widget; w; w = w->parentWidget()) {
        m_Chain.emplace_back(w);
        w->installEventFilter(this);
        m_Connections.push_back(
            connect(DataContext::Holder(w), &DataContext::Changed, this, [this] { Update(); }));
    }
    Update();
}

void InheritedDataContext::Update()
{
    QObject *context = DataContext::Inherited(m_Widget);
    if (m_Context == context)
        return;
    m_Context = context;
    emit Changed(context);
}

} // namespace Qv::Platform::Widgets
