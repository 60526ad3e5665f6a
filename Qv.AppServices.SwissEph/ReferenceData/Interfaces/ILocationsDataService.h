#pragma once

#include "ICollectionDataService.h"

#include <Qv.SwissEphemeris/Location.h>

namespace Qv::AppServices::SwissEph::ReferenceData::Interfaces {

// The shared list of places, kept in "Locations.json" in the shared data folder.
class ILocationsDataService : public ICollectionDataService<SwissEphemeris::Location>
{ };

} // namespace Qv::AppServices::SwissEph::ReferenceData::Interfaces
