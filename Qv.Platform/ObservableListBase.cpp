#include "ObservableListBase.h"

#include "Exceptions.h"

namespace Qv::Platform {

ObservableListBase::ObservableListBase(QObject *parent)
    : QObject(parent)
{ }

void ObservableListBase::CheckReentrancy() const
{
    if (m_Notifying > 0
        && receivers(SIGNAL(Changed(Qv::Platform::ListChange))) - m_OwnReceivers > 1)
        throw InvalidOperationError(QStringLiteral(
            "Cannot change the list during a change notification of the same list."));
}

} // namespace Qv::Platform
