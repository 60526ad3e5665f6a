#pragma once

#include "SelectableBody.h"

#include <Qv.Library/ObservantCollection.h>

#include <cstdint>
#include <vector>

namespace Qv::Controls::SwissEph::ViewModels {

using SelectableBodyList = Library::ObservantCollection<SelectableBody>;

// Builds a body checklist and reads it back into a study model's body list.
class SelectableBodiesManager final
{
public:
    SelectableBodiesManager() = delete;

    // The Sun and the Earth stand in for each other when only one of them is offered.
    static constexpr std::int32_t SunNbr = 0;
    static constexpr std::int32_t EarthNbr = 14;

    // Rebuilds the checklist for the bodies, keeping the ticks of bodies still offered; a ticked
    // Sun ticks the Earth, else a ticked Earth ticks the Sun, when that one is offered.
    static void PopulateSelectableBodies(SelectableBodyList &items,
                                         const std::vector<SwissEphemeris::Body> &bodies);
    // Ticks the first item of each body of the model's list; other items are left as they are.
    static void AssignBodySelections(const std::vector<SwissEphemeris::Body> &modelBodies,
                                     SelectableBodyList &items);
    // The model's list becomes the bodies of the ticked items, in item order.
    static void UpdateSelectedBodies(const SelectableBodyList &items,
                                     std::vector<SwissEphemeris::Body> &modelBodies);
    // The numbers of the ticked items, in item order.
    static std::vector<std::int32_t> SelectedNumbers(const SelectableBodyList &items);
};

} // namespace Qv::Controls::SwissEph::ViewModels
