#pragma once

#include "ILocation.h"

#include <Qv.Library/Interfaces/INamedItem.h>

#include <QString>

namespace Qv::SwissEphemeris {

// A named place shared by studies, presets and the locations list. Locations have no value
// equality: callers hold them by pointer and two objects are the same place only when they are
// the same object.
class Location final : public ILocation, public Library::Interfaces::INamedItem
{
public:
    // The time-zone id is stored as given; nothing is looked up or checked.
    Location(const QString &name, const QString &timeZoneId, double latitude, double longitude,
             double height);
    Location(const Location &other) = default;
    Location &operator=(const Location &other) = default;
    ~Location() override = default;

    QString Name() const override { return m_Name; }
    void SetName(const QString &name) { m_Name = name; }
    const QString &TimeZoneId() const { return m_TimeZoneId; }
    void SetTimeZoneId(const QString &timeZoneId) { m_TimeZoneId = timeZoneId; }
    double Latitude() const override { return m_Latitude; }
    void SetLatitude(double latitude) { m_Latitude = latitude; }
    double Longitude() const override { return m_Longitude; }
    void SetLongitude(double longitude) { m_Longitude = longitude; }
    double Height() const override { return m_Height; }
    void SetHeight(double height) { m_Height = height; }

    // Ordinal comparison of the names; no other location raises ArgumentNullError("other").
    int CompareTo(const Location *other) const;

    bool operator==(const Location &) const = delete;

private:
    QString m_Name;
    QString m_TimeZoneId;
    double m_Latitude = 0.0;
    double m_Longitude = 0.0;
    double m_Height = 0.0;
};

} // namespace Qv::SwissEphemeris
