/*
 * Hands the six settings it is given to the base class and leaves the time stepping to the initial
 * values at its fields.
 */
#include "DefaultSettingsModel.h"

namespace Orvane::Models {

// A null location is accepted and stays null, so readers of these settings must allow for it.
DefaultSettingsModel::DefaultSettingsModel(std::shared_ptr<Qv::SwissEphemeris::Location> location,
                                           Qv::SwissEphemeris::ZodiacSystem zodiacSystem,
                                           Qv::SwissEphemeris::CoordinateOrigin coordinateOrigin,
                                           Qv::SwissEphemeris::ReferencePlane referencePlane,
                                           const Qv::Platform::DateTime &startDateTime,
                                           const Qv::Platform::DateTime &endDateTime)
    : DefaultSettingsModelBase(std::move(location), zodiacSystem, coordinateOrigin, referencePlane,
                               startDateTime, endDateTime)
{ }

} // namespace Orvane::Models
