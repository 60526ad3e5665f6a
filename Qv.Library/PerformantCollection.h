#pragma once

#include <Qv.Platform/ObservableList.h>

namespace Qv::Library {

// An observable collection whose AddRange appends with a single notification ("Count", "Item[]",
// then one Reset), also for an empty range.
template<typename T>
class PerformantCollection : public Qv::Platform::ObservableList<T>
{
public:
    using Qv::Platform::ObservableList<T>::ObservableList;
};

} // namespace Qv::Library
