#include "Binding.h"

#include "DataContext.h"

#include <Qv.Platform/ObservableObject.h>

#include <QWidget>

namespace Qv::Platform::Widgets {

Q_LOGGING_CATEGORY(BindingLog, "qv.binding", QtWarningMsg)

ChangeWatch ChangeWatch::Named(PropertyName propertyName)
{
    ChangeWatch watch;
    watch.m_Connect
        = [name = propertyName](QObject *source, QObject *context,
                                std::function<void()> changed) -> QMetaObject::Connection {
        auto *observable = qobject_cast<ObservableObject *>(source);
        if (!observable)
            return {};
        return QObject::connect(observable, &ObservableObject::PropertyChanged, context,
                                [name, changed = std::move(changed)](const QString &changedName) {
                                    if (changedName == name)
                                        changed();
                                });
    };
    return watch;
}

BindingBase::BindingBase(QWidget *target)
    : QObject(target)
    , m_Target(target)
{ }

void BindingBase::SetRoot(QObject *root)
{
    disconnect(m_RootDestroyed);
    m_Root = root;
    if (root)
        m_RootDestroyed = connect(root, &QObject::destroyed, this, [this](QObject *gone) {
            m_Root = nullptr;
            // A root that holds the target takes the target with it, and the root's own members
            // are already gone: there is nothing left to update.
            for (QObject *holder = m_Target; holder; holder = holder->parent())
                if (holder == gone) {
                    Disconnect();
                    return;
                }
            Refresh();
        });
    Refresh();
}

void BindingBase::FollowDataContext()
{
    InheritedDataContext *context = InheritedDataContext::Of(m_Target);
    connect(context, &InheritedDataContext::Changed, this,
            [this](QObject *root) { SetRoot(root); });
    SetRoot(context->Context());
}

void BindingBase::UpdateTarget()
{
    Refresh();
}

void BindingBase::Disconnect()
{
    for (const QMetaObject::Connection &connection : m_Watches)
        disconnect(connection);
    m_Watches.clear();
}

QObject *BindingBase::Resolve(const std::vector<BindingDetail::Hop> &hops,
                              const ChangeWatch &leafWatch)
{
    Disconnect();
    QObject *current = m_Root;
    // A change at any step resolves the whole path again, after the sender has finished.
    const auto changed = [this] {
        Refresh();
    };
    for (const BindingDetail::Hop &hop : hops) {
        if (!current)
            break;
        if (QMetaObject::Connection connection = hop.Watch.Watch(current, this, changed))
            m_Watches.push_back(connection);
        current = hop.Next(current);
    }
    if (current)
        if (QMetaObject::Connection connection = leafWatch.Watch(current, this, changed))
            m_Watches.push_back(connection);
    m_LeafSource = current;
    return current;
}

} // namespace Qv::Platform::Widgets
