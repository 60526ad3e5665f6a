#include "ObservableLocation.h"

namespace Qv::Dialogs::SwissEph::ViewModels {

ObservableLocation::ObservableLocation(
    std::shared_ptr<const Platform::ITimeZoneLookup> timeZoneLookup, QObject *parent)
    : ObservableGeoItem(timeZoneLookup, parent)
{
    Assign({}, timeZoneLookup->TimeZoneIdAt(0.0, 0.0), 0.0, 0.0, 0.0);
}

ObservableLocation::ObservableLocation(
    const SwissEphemeris::Location &location,
    std::shared_ptr<const Platform::ITimeZoneLookup> timeZoneLookup, QObject *parent)
    : ObservableGeoItem(std::move(timeZoneLookup), parent)
{
    Assign(location.Name(), location.TimeZoneId(), location.Latitude(), location.Longitude(),
           location.Height());
}

} // namespace Qv::Dialogs::SwissEph::ViewModels
