#include "ThreadNames.h"

#include <QtGlobal>

#if defined(Q_OS_LINUX)
#include <pthread.h>
#endif

namespace Qv::Platform {

namespace {

#if defined(Q_OS_LINUX)
// The kernel's limit on a thread name, without the terminating zero.
constexpr qsizetype LinuxThreadNameBytes = 15;
#endif

} // namespace

void SetOperatingSystemThreadName(const QString &name)
{
#if defined(Q_OS_LINUX)
    const QByteArray bytes = name.toUtf8().left(LinuxThreadNameBytes);
    pthread_setname_np(pthread_self(), bytes.constData());
#else
    Q_UNUSED(name);
#endif
}

QString OperatingSystemThreadName()
{
#if defined(Q_OS_LINUX)
    char buffer[LinuxThreadNameBytes + 1] = {};
    if (pthread_getname_np(pthread_self(), buffer, sizeof buffer) == 0)
        return QString::fromUtf8(buffer);
#endif
    return QString();
}

} // namespace Qv::Platform
