#pragma once

#include "Exceptions.h"

namespace Qv::Platform {

// The argument as given, for a constructor's member list; ArgumentNullError naming the
// parameter when it is empty (a null pointer, an empty function).
template<typename T>
T Required(T value, const char *paramName)
{
    if (!value)
        throw ArgumentNullError(QString::fromLatin1(paramName));
    return value;
}

} // namespace Qv::Platform
