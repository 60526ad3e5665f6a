#include "SelectableEphemerisMetric.h"

namespace Qv::Controls::SwissEph::ViewModels {

using SwissEphemeris::EphemerisMetric;

SelectableEphemerisMetric::SelectableEphemerisMetric(EphemerisMetric metric, const QString &name,
                                                     QObject *parent)
    : ObservableObject(parent)
    , m_Metric(metric)
    , m_Name(name)
{ }

QString SelectableEphemerisMetric::GetDisplayName(EphemerisMetric metric, bool equatorial)
{
    switch (metric) {
    case EphemerisMetric::Longitude:
        return equatorial ? QStringLiteral("Right Asc") : QStringLiteral("Longitude");
    case EphemerisMetric::SignPosition:
        return QStringLiteral("Sign Position");
    case EphemerisMetric::Latitude:
        return equatorial ? QStringLiteral("Declination") : QStringLiteral("Latitude");
    case EphemerisMetric::Distance:
        return QStringLiteral("Distance");
    case EphemerisMetric::Speed:
        return QStringLiteral("Speed");
    }
    return Library::EnumExtensions::GetName(metric);
}

void SelectableEphemerisMetric::SetName(const QString &name)
{
    SetProperty(m_Name, name, NameProperty, &SelectableEphemerisMetric::NameChanged);
}

void SelectableEphemerisMetric::SetIsSelected(bool value)
{
    if (!m_IsAvailable)
        RequestUnderHold(value, false);
    else if (m_OverriddenSelection)
        RequestUnderHold(value, value);
    else
        SetShown(value);
}

void SelectableEphemerisMetric::SetIsAvailable(bool value)
{
    SetProperty(m_IsAvailable, value, IsAvailableProperty,
                &SelectableEphemerisMetric::IsAvailableChanged);
}

void SelectableEphemerisMetric::RequestUnderHold(bool requested, bool shown)
{
    const std::optional<bool> rememberedBefore = m_OverriddenSelection;
    SetOverriddenSelection(requested);
    const bool shownBefore = m_IsSelected;
    SetShown(shown);
    if (m_IsSelected == shownBefore && rememberedBefore != requested) {
        OnPropertyChanging(IsSelectedProperty);
        OnPropertyChanged(IsSelectedProperty, &SelectableEphemerisMetric::IsSelectedChanged);
    }
}

void SelectableEphemerisMetric::Hold(bool shown)
{
    if (m_OverriddenSelection)
        return;
    SetOverriddenSelection(m_IsSelected);
    SetShown(shown);
}

void SelectableEphemerisMetric::Release()
{
    if (!m_OverriddenSelection)
        return;
    const bool remembered = *m_OverriddenSelection;
    SetOverriddenSelection(std::nullopt);
    SetShown(remembered);
}

void SelectableEphemerisMetric::SetShown(bool value)
{
    SetProperty(m_IsSelected, value, IsSelectedProperty,
                &SelectableEphemerisMetric::IsSelectedChanged);
}

void SelectableEphemerisMetric::SetOverriddenSelection(std::optional<bool> value)
{
    SetProperty(m_OverriddenSelection, value, OverriddenSelectionProperty,
                &SelectableEphemerisMetric::OverriddenSelectionChanged);
}

} // namespace Qv::Controls::SwissEph::ViewModels
