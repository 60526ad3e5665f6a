#pragma once

#include "IDataGridLayoutHolder.h"
#include "IEphemerisPresetTarget.h"
#include "IStudyViewModel.h"

#include <Qv.Platform/Command.h>

namespace Qv::Controls::SwissEph::ViewModels {

// A study that generates results from ephemeris settings: every study kind is one, and only
// such studies are copied.
class IEphemerisGeneratorStudyViewModel :
    public virtual IStudyViewModel,
    public virtual IDataGridLayoutHolder,
    public virtual IEphemerisPresetTarget
{
public:
    // Takes the columns to export as its parameter: a QVariant holding a
    // std::vector<ExportColumn>.
    virtual Platform::AsyncCommand *ExportToCsvCmd() const = 0;
    // A generation run is under way.
    virtual bool IsRunning() const = 0;
    // The last run completed and its results are held; a copied study is given false.
    virtual void SetIsRunComplete(bool value) = 0;
};

} // namespace Qv::Controls::SwissEph::ViewModels
