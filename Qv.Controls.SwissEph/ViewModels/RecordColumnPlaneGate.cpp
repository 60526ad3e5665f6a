#include "RecordColumnPlaneGate.h"

namespace Qv::Controls::SwissEph::ViewModels {

bool RecordColumnPlaneGate::ReadPreferredVisibility(const GridColumn &column)
{
    return column.OverriddenVisibility().value_or(column.IsVisible());
}

bool RecordColumnPlaneGate::Resolve(GridColumn &column, bool available, bool preferred, bool wanted)
{
    column.SetIsAvailable(available);
    const bool effective = available && wanted;
    column.SetOverriddenVisibility(preferred != effective ? std::optional<bool>(preferred)
                                                          : std::nullopt);
    return effective;
}

} // namespace Qv::Controls::SwissEph::ViewModels
