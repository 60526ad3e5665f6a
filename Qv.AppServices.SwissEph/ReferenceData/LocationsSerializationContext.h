#pragma once

#include <Qv.Infrastructure/JsonContract.h>
#include <Qv.SwissEphemeris/Location.h>

#include <memory>
#include <vector>

namespace Qv::AppServices::SwissEph::ReferenceData {

// The JSON form of the locations file: a compact array of locations in their own JSON form
// (Name, TimeZoneId, Latitude, Longitude, Height).
class LocationsSerializationContext final
{
public:
    using LocationList = std::vector<std::shared_ptr<SwissEphemeris::Location>>;

    LocationsSerializationContext() = delete;

    // Compact, no line breaks. A null element of the array reads as a null pointer.
    static Infrastructure::JsonContract<LocationList> ListContract();
};

} // namespace Qv::AppServices::SwissEph::ReferenceData
