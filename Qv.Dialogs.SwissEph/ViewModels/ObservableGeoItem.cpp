#include "ObservableGeoItem.h"

#include <Qv.Platform/Exceptions.h>

#include <cmath>

namespace Qv::Dialogs::SwissEph::ViewModels {

ObservableGeoItem::ObservableGeoItem(
    std::shared_ptr<const Platform::ITimeZoneLookup> timeZoneLookup, QObject *parent)
    : ObservableObject(parent)
    , m_TimeZoneLookup(std::move(timeZoneLookup))
{
    if (!m_TimeZoneLookup)
        throw Platform::ArgumentNullError(QStringLiteral("timeZoneLookup"));
}

void ObservableGeoItem::Assign(const QString &name, const QString &timeZoneId, double latitude,
                               double longitude, double height)
{
    m_Name = name;
    m_TimeZoneId = timeZoneId;
    m_Latitude = latitude;
    m_Longitude = longitude;
    m_Height = height;
}

void ObservableGeoItem::SetName(const QString &name)
{
    SetProperty(m_Name, name, NameProperty, &ObservableGeoItem::NameChanged);
}

void ObservableGeoItem::SetLatitude(double latitude)
{
    if (IsValidLatitude(latitude)
        && SetProperty(m_Latitude, latitude, LatitudeProperty, &ObservableGeoItem::LatitudeChanged))
        UpdateTimeZoneId();
}

void ObservableGeoItem::SetLongitude(double longitude)
{
    if (IsValidLongitude(longitude)
        && SetProperty(m_Longitude, longitude, LongitudeProperty,
                       &ObservableGeoItem::LongitudeChanged))
        UpdateTimeZoneId();
}

void ObservableGeoItem::SetHeight(double height)
{
    if (std::isfinite(height))
        SetProperty(m_Height, height, HeightProperty, &ObservableGeoItem::HeightChanged);
}

void ObservableGeoItem::UpdateTimeZoneId()
{
    // Only a real answer is worth saving; without one the place has no zone until it is found.
    SetProperty(m_TimeZoneId,
                m_TimeZoneLookup->FindTimeZoneId(m_Latitude, m_Longitude).value_or(QString()),
                TimeZoneIdProperty, &ObservableGeoItem::TimeZoneIdChanged);
}

} // namespace Qv::Dialogs::SwissEph::ViewModels
