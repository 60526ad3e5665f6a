#pragma once

#include <Qv.Library/DataGridLayout.h>
#include <Qv.RecordGenerators/Studies/GeneratorStudy.h>

#include <memory>

namespace Orvane::JsonConverters {

// A study view model in its file shape (an element of a legacy workspace's "StudyViewModels",
// and the text of a study copy): what a view model is rebuilt from. The kind is the model's.
struct StudyViewModelDto
{
    // Never null once read.
    std::shared_ptr<Qv::RecordGenerators::Studies::GeneratorStudy> Study;
    // The records-grid layout; null when the object held none (the view model keeps its own).
    std::shared_ptr<Qv::Library::DataGridLayout> DataGridLayout;
};

} // namespace Orvane::JsonConverters
