#include "ItemViewStyles.h"
#include "StyleSetRegistrations.h"

namespace Qv::Controls::Core::Styles {

// Cell classes come from the model (ItemViewStyles::CellClassRole) and apply in any grid; the
// painter also draws the styled grids' rows. No cell ever shows a focus rectangle (the style
// draws none anywhere).
void RegisterDataGridCellStyles(StyleFamily &family)
{
    family.AddPainter(ItemViewStyles::MakeGridPainter());
}

} // namespace Qv::Controls::Core::Styles
