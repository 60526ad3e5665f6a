#pragma once

#include <Qv.Controls.Core/Dropdown.h>
#include <Qv.Controls.SwissEph/ViewModels/EnumChoiceFacetBase.h>
#include <Qv.Library/Interfaces/INamedItem.h>
#include <Qv.Platform/ObservableList.h>

namespace Orvane::Views::Internal {

// Binds a drop-down to an enumeration choice: its items, its selection both ways and its text
// (the choice's Name). The item list lives with the drop-down.
void BindEnumChoice(Qv::Controls::Core::Dropdown *dropdown,
                    Qv::Controls::SwissEph::ViewModels::EnumChoiceFacetBase *choice);

} // namespace Orvane::Views::Internal
