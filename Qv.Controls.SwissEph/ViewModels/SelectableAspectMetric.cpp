#include "SelectableAspectMetric.h"

namespace Qv::Controls::SwissEph::ViewModels {

using SwissEphemeris::AspectMetric;

SelectableAspectMetric::SelectableAspectMetric(AspectMetric metric, const QString &name,
                                               QObject *parent)
    : ObservableObject(parent)
    , m_Metric(metric)
    , m_Name(name)
{ }

QString SelectableAspectMetric::GetDisplayName(AspectMetric metric)
{
    switch (metric) {
    case AspectMetric::CycleAngle:
        return QStringLiteral("Cycle Angle");
    case AspectMetric::Phase:
        return QStringLiteral("Phase");
    case AspectMetric::Separation:
        return QStringLiteral("Separation");
    }
    return Library::EnumExtensions::GetName(metric);
}

void SelectableAspectMetric::SetIsSelected(bool value)
{
    SetProperty(m_IsSelected, value, IsSelectedProperty,
                &SelectableAspectMetric::IsSelectedChanged);
}

} // namespace Qv::Controls::SwissEph::ViewModels
