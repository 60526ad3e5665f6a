#include "ContextBindings.h"

#include <Qv.Platform.Widgets/DataContext.h>

#include <QWidget>

namespace Orvane::Views::Internal {

using Qv::Platform::Widgets::DataContext;

ContextBindings::ContextBindings(QWidget *view)
    : QObject(view)
    , m_View(view)
{
    connect(DataContext::Holder(view), &DataContext::Changed, this, &ContextBindings::Rebind);
}

void ContextBindings::Add(Binder binder)
{
    m_Binders.push_back(std::move(binder));
    if (m_Scope)
        m_Binders.back()(DataContext::Of(m_View), m_Scope);
}

void ContextBindings::Rebind()
{
    delete m_Scope.data();
    m_Scope = new QObject(this);
    QObject *context = DataContext::Of(m_View);
    for (const Binder &binder : m_Binders)
        binder(context, m_Scope);
}

} // namespace Orvane::Views::Internal
