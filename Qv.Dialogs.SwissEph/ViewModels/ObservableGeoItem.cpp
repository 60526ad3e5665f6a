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
    SetProperty(m_Name, name, QStringLiteral("Name"), &ObservableGeoItem::NameChanged);
}

void ObservableGeoItem::SetLatitude(double latitude)
{
    if (IsValidLatitude(latitude)
        && SetProperty(m_Latitude, latitude, QStringLiteral("Latitude"),
                       &ObservableGeoItem::LatitudeChanged))
        UpdateTimeZoneId();
}

void ObservableGeoItem::SetLongitude(double longitude)
{
    if (IsValidLongitude(longitude)
        && SetProperty(m_Longitude, longitude, QStringLiteral("Longitude"),
                       &ObservableGeoItem::LongitudeChanged))
        UpdateTimeZoneId();
}

void ObservableGeoItem::SetHeight(double height)
{
    if (std::isfinite(height))
        SetProperty(m_Height, height, QStringLiteral("Height"), &ObservableGeoItem::HeightChanged);
}

void ObservableGeoItem::UpdateTimeZoneId()
{
    SetProperty(m_TimeZoneId, m_TimeZoneLookup->TimeZoneIdAt(m_Latitude, m_Longitude),
                QStringLiteral("TimeZoneId"), &ObservableGeoItem::TimeZoneIdChanged);
}

} // namespace Qv::Dialogs::SwissEph::ViewModels
