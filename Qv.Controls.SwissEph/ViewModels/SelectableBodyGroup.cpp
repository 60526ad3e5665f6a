#include "SelectableBodyGroup.h"

namespace Qv::Controls::SwissEph::ViewModels {

SelectableBodyGroup::SelectableBodyGroup(std::int32_t groupType, const QString &name,
                                         bool isExpanded, QObject *parent)
    : ObservableObject(parent)
    , m_GroupType(groupType)
    , m_Name(name)
    , m_IsExpanded(isExpanded)
{ }

QString SelectableBodyGroup::AutomationId() const
{
    QString id = m_Name;
    id.remove(QLatin1Char(' '));
    return id + QStringLiteral("BodyGroup");
}

void SelectableBodyGroup::SetIsExpanded(bool value)
{
    SetProperty(m_IsExpanded, value, IsExpandedProperty, &SelectableBodyGroup::IsExpandedChanged);
}

} // namespace Qv::Controls::SwissEph::ViewModels
