#pragma once

#include "ILockable.h"

namespace Qv::Controls::SwissEph::ViewModels {

// A study as the workspace sees it: locked or not, and whether it has unsaved changes.
class IStudyViewModel : public virtual ILockable
{
public:
    virtual bool IsDirty() const = 0;
};

} // namespace Qv::Controls::SwissEph::ViewModels
