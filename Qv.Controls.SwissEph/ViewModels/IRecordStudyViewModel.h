#pragma once

#include "IStudyViewModel.h"

namespace Qv::Controls::SwissEph::ViewModels {

// A study whose results are records or series; the workspace clears them through it when it
// copies or deletes a study.
class IRecordStudyViewModel : public virtual IStudyViewModel
{
public:
    // Empties the results of the view model and of its study model.
    virtual void ClearResults() = 0;
};

} // namespace Qv::Controls::SwissEph::ViewModels
