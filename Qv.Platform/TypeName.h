#pragma once

#include <QString>

#include <typeinfo>

namespace Qv::Platform {

// The readable name of a type ("Qv::Platform::IOError"), for messages and logs.
QString DemangledName(const std::type_info &type);

template<typename T>
QString TypeName()
{
    return DemangledName(typeid(T));
}

} // namespace Qv::Platform
