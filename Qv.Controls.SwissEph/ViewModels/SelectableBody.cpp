#include "SelectableBody.h"

namespace Qv::Controls::SwissEph::ViewModels {

SelectableBody::SelectableBody(const SwissEphemeris::Body &body, bool isSelected, QObject *parent)
    : ObservableObject(parent)
    , m_Body(body)
    , m_IsSelected(isSelected)
{ }

void SelectableBody::SetIsSelected(bool value)
{
    SetProperty(m_IsSelected, value, IsSelectedProperty, &SelectableBody::IsSelectedChanged);
}

} // namespace Qv::Controls::SwissEph::ViewModels
