#pragma once

#include "IEphemerisGeneratorStudyViewModel.h"

namespace Qv::Controls::SwissEph::ViewModels {

// Tags a study view model that holds generated results, for the views and the workspace.
class IGeneratorStudyViewModel : public virtual IEphemerisGeneratorStudyViewModel
{ };

} // namespace Qv::Controls::SwissEph::ViewModels
