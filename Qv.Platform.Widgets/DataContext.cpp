#include "DataContext.h"

#include "AttachedState.h"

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

} // namespace Qv::Platform::Widgets
