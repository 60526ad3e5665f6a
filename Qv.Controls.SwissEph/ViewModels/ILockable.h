#pragma once

namespace Qv::Controls::SwissEph::ViewModels {

// Something whose settings can be locked against edits.
class ILockable
{
public:
    virtual ~ILockable() = default;
    virtual bool IsLocked() const = 0;
};

} // namespace Qv::Controls::SwissEph::ViewModels
