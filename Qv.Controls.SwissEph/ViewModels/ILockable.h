#pragma once

#include <Qv.Platform/PropertyName.h>

namespace Qv::Controls::SwissEph::ViewModels {

// Something whose settings can be locked against edits.
class ILockable
{
public:
    static constexpr Platform::PropertyName IsLockedProperty{u"IsLocked"};

    virtual ~ILockable() = default;
    virtual bool IsLocked() const = 0;
};

} // namespace Qv::Controls::SwissEph::ViewModels
