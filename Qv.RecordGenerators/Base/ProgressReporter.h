#pragma once

#include <functional>

namespace Qv::RecordGenerators::Base {

// Told whole percentages of a run; called on the thread that runs the generation, so a UI-side
// reporter posts to its own thread.
using ProgressReporter = std::function<void(int)>;

} // namespace Qv::RecordGenerators::Base
