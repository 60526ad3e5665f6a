#pragma once

#include "GridColumns.h"

namespace Qv::Controls::SwissEph::ViewModels {

// Flags each records-grid column as available or not in the study's reference plane, and keeps
// the visibility the user wants for a column while availability overrides it.
class RecordColumnPlaneGate final
{
public:
    RecordColumnPlaneGate() = delete;

    // The visibility the user wants: the overridden one while there is one, else the shown one.
    static bool ReadPreferredVisibility(const GridColumn &column);
    // Records availability and gives the visibility to show: available and wanted. The
    // preference is kept as the override only while it differs from what is shown.
    static bool Resolve(GridColumn &column, bool available, bool preferred, bool wanted);
};

} // namespace Qv::Controls::SwissEph::ViewModels
